// The relative-humidity window's printed page, read back from the PDF that the print button
// produced, and the printing failures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPageLayout>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <memory>

#include "calculators/rh/rh_window.h"
#include "tests/support/fixture_tables.h"
#include "tests/support/pdf_reader.h"
#include "tests/support/widget_driver.h"

namespace hygro::rh {
namespace {

using test::Find;

struct Word {
    QString text;
    double left = 0, top = 0, right = 0;  // points
};

// The words of the first page with their boxes in points (`pdftotext -bbox`).
QList<Word> PdfWords(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                   QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    // If pdftotext fails or is not there, the output is empty and so is the list; the caller
    // asserts that it holds words.
    process.waitForFinished(30000);
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // yMax is matched but not captured, so the groups are left, top, right and then the text. The
    // text is taken as it stands in the HTML, with entities not decoded.
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
    QList<Word> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.push_back({m.captured(4), m.captured(1).toDouble(), m.captured(2).toDouble(),
                         m.captured(3).toDouble()});
    }
    return words;
}

// Each test calls open() first, with the printer it wants to try; until then there is no window
// for click() and set() to search.
class RhWindowPrintTest : public ::testing::Test {
  protected:
    void open(ui::PrinterProvider& printer) {
        // Slot k holds 1000 + 10 k Pa over water and 600 + 8 k Pa over ice; slot 1000 is 0 degC
        // and ten slots make one degree.
        h.state.tables.WaterSvp = test::LinearTable(1000, 10);
        h.state.tables.IceSvp = test::LinearTable(600, 8);
        context = std::make_unique<ui::WindowContext>(
            ui::WindowContext{h.state, h.messenger, h.editMenu, h.opener, printer});
        window.reset(CreateWindow(*context).content);
        test::ShowWindow(window.get());
    }
    // QAbstractButton covers both the push buttons and the radio buttons.
    void click(const char* name) {
        QTest::mouseClick(Find<QAbstractButton>(window.get(), name), Qt::LeftButton);
    }
    // Writes the text without moving the focus, since a user's focus would empty an input box.
    void set(const char* name, const char* text) {
        Find<QLineEdit>(window.get(), name)->setText(QString::fromLatin1(text));
    }

    // Members are destroyed in reverse order, so the window goes before the context it was created
    // with, and both go before the harness that the context was built from.
    test::WindowHarness h;
    std::unique_ptr<ui::WindowContext> context;
    std::unique_ptr<QWidget> window;
};

TEST_F(RhWindowPrintTest, PageAsTheBoxesHoldIt) {
    if (!test::HavePdfTools()) GTEST_SKIP() << "poppler-utils are not installed";
    open(h.printer);
    set("DpInput", "50");
    set("TempInput", "68");
    // 50 and 68 degF fall on slots 1100 and 1200. Over water that is 1000 + 10 * 1100 = 12000 Pa
    // and 13000 Pa, hence 92.31 %RH, and 12000 / (101325 - 12000) gives 134340.89 PPMV. Over ice
    // the pair is 9400 and 10200 Pa.
    click("Calculate");
    click("IpAtPressure");   // shown on the page, not recalculated
    set("WvpIce", "typed");  // the page prints the boxes' texts
    click("PrintCommand");
    ASSERT_TRUE(h.messenger.messages().empty());
    // No override cursor may be left behind once printing has ended.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_EQ(test::PdfPageCount(h.pdfPath()), 1);

    // pdftotext drops the blanks at the ends of lines and the common indent.
    const QStringList expected{"OMBRIX Instruments Inc",
                               "",
                               "Input Values",
                               "",
                               "Dewpoint    : 50",
                               "Temperature : 68",
                               "%RH         :",
                               "Pressure    : 14.7",
                               "",
                               "",
                               "Units",
                               "",
                               "Temperature : degF",
                               "Pressure    : psia",
                               "",
                               "",
                               "Input Pressure",
                               "",
                               "Input values at pressure",
                               "",
                               "",
                               "Calculated Values Over Water",
                               "",
                               "Dewpoint    : 50.00",
                               "Temperature : 68.00",
                               "%RH         : 92.31",
                               "PPMV        : 134340.89",
                               "WVP         : 12000",
                               "SWVP        : 13000",
                               "",
                               "",
                               "Calculated Values Over Ice",
                               "",
                               "Dewpoint    : 50.00",
                               "Temperature : 68.00",
                               "%RH         : 92.16",
                               "PPMV        : 102257.27",
                               "WVP         : typed",
                               "SWVP        : 10200"};
    // The humidity box was left empty, so its input line ends at the colon, and the ice WVP shows
    // the typed word in place of the calculated 9400.
    EXPECT_EQ(test::PdfTextLines(h.pdfPath()), expected);

    QStringList bold;
    for (const test::PdfTextRun& run : test::PdfTextRuns(h.pdfPath())) {
        if (run.bold) bold << run.text.trimmed();
    }
    // Comparing the whole list also catches a value line that comes out bold.
    EXPECT_EQ(bold,
              (QStringList{"OMBRIX Instruments Inc", "Input Values", "Units", "Input Pressure",
                           "Calculated Values Over Water", "Calculated Values Over Ice"}));

    // Every line starts at character column 20 of the printable area (column 1 at its left
    // edge), in the page font's own pitch; the first line 1000 twips (50 pt) below its top.
    const QRectF area = h.printer.open()->page().pageLayout().paintRect(QPageLayout::Point);
    const QList<Word> words = PdfWords(h.pdfPath());
    ASSERT_FALSE(words.isEmpty());
    ASSERT_EQ(words[0].text, "OMBRIX");
    // The heading's first word has six letters, so a sixth of its width is one character of the
    // fixed-pitch page font.
    const double pitch = (words[0].right - words[0].left) / 6;
    EXPECT_NEAR(words[0].top, area.top() + 50, 1.0);
    // No word on the page has a negative top, so the first one counts as the start of a line.
    double lastTop = -1;
    for (const Word& w : words) {
        if (w.top == lastTop) continue;  // not the first word of its line
        lastTop = w.top;
        // Column 20 lies 19 pitches to the right of the edge, hence the + 1; a tenth of a
        // character is allowed for rounding.
        EXPECT_NEAR((w.left - area.left()) / pitch + 1, 20, 0.1) << w.text.toStdString();
    }
}

TEST_F(RhWindowPrintTest, NoPrinterReportsOnceAndGoesOn) {
    test::NoPrinter none;
    open(none);
    click("PrintCommand");
    ASSERT_EQ(h.messenger.textsAndTitles(), std::vector<std::string>{"Error in printing|Error"});
    EXPECT_EQ(h.messenger.messages()[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    set("DpInput", "50");
    set("TempInput", "68");
    // The failure must not stop the window from working: the calculation still runs and adds no
    // second message.
    click("Calculate");
    EXPECT_EQ(Find<QLineEdit>(window.get(), "WvpWater")->text(), "12000");
    EXPECT_EQ(h.messenger.messages().size(), 1u);
}

// A document that cannot start (here a PDF file that cannot be created) is one failure too.
TEST_F(RhWindowPrintTest, DocumentThatCannotStartReportsOnce) {
    // The folders in this path are not created by the test, so there is a printer to open but
    // nowhere to write its file.
    ui::PdfPrinterProvider unwritable(h.dir.filePath(QStringLiteral("missing/folder/page.pdf")));
    open(unwritable);
    click("PrintCommand");
    EXPECT_EQ(h.messenger.textsAndTitles(), std::vector<std::string>{"Error in printing|Error"});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace hygro::rh
