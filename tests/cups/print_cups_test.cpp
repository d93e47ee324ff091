// The print button of a real relative-humidity window on the system's default printer.
// HYGRO_TEST_CUPS_SERVER names a private print server (with_private_cups.sh), whose default
// printer writes PDF files into HYGRO_TEST_CUPS_PDF_DIR; the test main points the program's
// printing at that server. Without it, the program sees no printer at all.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "calculators/rh/rh_window.h"
#include "tests/support/fixture_tables.h"
#include "tests/support/pdf_reader.h"
#include "tests/support/widget_driver.h"
#include "ui/printing.h"

namespace hygro::rh {
namespace {

using test::Find;

bool HavePrintServer() {
    return !qEnvironmentVariableIsEmpty("HYGRO_TEST_CUPS_SERVER");
}

class DefaultPrinterTest : public ::testing::Test {
  protected:
    void open() {
        h.state.tables = test::ShippedTables();
        context = std::make_unique<ui::WindowContext>(
            ui::WindowContext{h.state, h.messenger, h.editMenu, h.opener, printer});
        window.reset(CreateWindow(*context).content);
        test::ShowWindow(window.get());
    }
    QLineEdit* box(const char* name) { return Find<QLineEdit>(window.get(), name); }
    void click(const char* name) {
        QTest::mouseClick(Find<QPushButton>(window.get(), name), Qt::LeftButton);
    }

    test::WindowHarness h;
    ui::DefaultPrinterProvider printer;
    std::unique_ptr<ui::WindowContext> context;
    std::unique_ptr<QWidget> window;
};

// The PDF files of a folder with their modification times.
QMap<QString, QDateTime> PdfFiles(const QString& folder) {
    QMap<QString, QDateTime> files;
    for (const QFileInfo& info :
         QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files)) {
        files.insert(info.absoluteFilePath(), info.lastModified());
    }
    return files;
}

// Waits (bounded) for a PDF that was not in `before`, or has changed since, to be complete:
// readable and no longer growing; with HYGRO_TEST_CUPS_JOB_TAG set, one whose name carries that
// job's tag. Returns its path, or an empty string.
QString WaitForNewPdf(const QString& folder, const QMap<QString, QDateTime>& before, int ms) {
    const QString jobTag = qEnvironmentVariable("HYGRO_TEST_CUPS_JOB_TAG");
    QDeadlineTimer deadline(ms);
    QMap<QString, qint64> sizes;
    while (!deadline.hasExpired()) {
        const QMap<QString, QDateTime> now = PdfFiles(folder);
        for (auto it = now.begin(); it != now.end(); ++it) {
            if (before.contains(it.key()) && before.value(it.key()) >= it.value()) continue;
            // Another run may print into the same folder at the same time: its files carry the
            // numbers of its own server's jobs.
            if (!jobTag.isEmpty() && !QFileInfo(it.key()).fileName().contains(jobTag)) continue;
            const qint64 size = QFileInfo(it.key()).size();
            if (size > 0 && sizes.value(it.key(), -1) == size && test::PdfPageCount(it.key()) > 0) {
                return it.key();
            }
            sizes[it.key()] = size;
        }
        QTest::qWait(250);
    }
    return {};
}

TEST_F(DefaultPrinterTest, PrintsThePageOnThePrivateServer) {
    if (!HavePrintServer()) GTEST_SKIP() << "needs the private print server (with_private_cups.sh)";
    if (!test::HavePdfTools()) GTEST_SKIP() << "poppler-utils are not installed";
    const QString folder = qEnvironmentVariable("HYGRO_TEST_CUPS_PDF_DIR");
    ASSERT_FALSE(folder.isEmpty());
    const QMap<QString, QDateTime> before = PdfFiles(folder);

    open();
    box("DpInput")->setText(QStringLiteral("50"));
    box("TempInput")->setText(QStringLiteral("68"));
    click("Calculate");
    ASSERT_FALSE(box("DpWater")->text().isEmpty());
    click("PrintCommand");
    EXPECT_TRUE(h.messenger.messages().empty()) << h.messenger.texts().front();

    const QString pdf = WaitForNewPdf(folder, before, 60000);
    ASSERT_FALSE(pdf.isEmpty()) << "no page arrived in " << folder.toStdString();
    const QStringList lines = test::PdfTextLines(pdf);
    QFile::remove(pdf);  // this job's own page

    const QStringList expected{"OMBRIX Instruments Inc",
                               "Dewpoint    : 50",
                               "Temperature : 68",
                               "Pressure    : 14.7",
                               "Temperature : degF",
                               "Input values at atmospheric pressure",
                               "Calculated Values Over Water",
                               "Dewpoint    : " + box("DpWater")->text(),
                               "SWVP        : " + box("SwvpWater")->text(),
                               "Calculated Values Over Ice",
                               "SWVP        : " + box("SwvpIce")->text()};
    // The expected lines appear in this order among the page's lines.
    qsizetype next = 0;
    for (const QString& line : lines) {
        if (next < expected.size() && line.trimmed() == expected[next]) ++next;
    }
    EXPECT_EQ(next, expected.size())
        << "missing \"" << expected.value(next).toStdString() << "\" in:\n"
        << lines.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DefaultPrinterTest, NoPrinterIsReportedAndTheWindowGoesOn) {
    if (HavePrintServer()) GTEST_SKIP() << "a print server is configured";
    open();
    click("PrintCommand");
    EXPECT_EQ(h.messenger.textsAndTitles(), std::vector<std::string>{"Error in printing|Error"});

    box("DpInput")->setText(QStringLiteral("50"));
    box("TempInput")->setText(QStringLiteral("68"));
    click("Calculate");
    EXPECT_EQ(box("DpWater")->text(), "50.00");
    EXPECT_EQ(h.messenger.messages().size(), 1u);
}

}  // namespace
}  // namespace hygro::rh
