/*
 * Drives the natural gas moisture window through real key presses and mouse clicks and checks its
 * layout, its calculations, its messages and its printed page. For each test the fixture builds a
 * fresh window on a harness that records messages, edit menu state and the printed PDF, so no text
 * or result carries over. Input goes in through the two input boxes and the two lists, GO or Enter
 * starts the calculation, and the four result boxes are read back as one list. The parameterised
 * suite follows that path once for each row of its table, while the remaining tests look at focus,
 * emptying of inputs and printing.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <memory>

#include "calculators/natgas/natgas_window.h"
#include "tests/support/pdf_reader.h"
#include "tests/support/widget_driver.h"
#include "ui/twips.h"

// GoogleTest finds this overload by argument-dependent lookup, so it has to stand in the global
// namespace, where QString lives. The quotation marks let a failure report tell a field holding
// one blank from an empty one, a difference several tests here depend on.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace hygro::natgas {
namespace {

using Messages = std::vector<std::string>;

// The helpers look widgets up by object name at each call, so a test names a field as the window
// does and keeps no pointers of its own.
class NatGasWindowTest : public ::testing::Test {
  protected:
    // CreateWindow hands back a raw pointer in child_.content; window_ takes ownership at once, so
    // the window is deleted even when a test stops early. The window is shown here because the
    // tests need focus and key events to reach its fields.
    void SetUp() override {
        child_ = CreateWindow(harness_.context);
        window_.reset(child_.content);
        test::ShowWindow(window());
    }

    QWidget* window() { return window_.get(); }
    QLineEdit* box(const char* name) { return test::Find<QLineEdit>(window(), name); }
    QComboBox* list(const char* name) { return test::Find<QComboBox>(window(), name); }
    QPushButton* button(const char* name) { return test::Find<QPushButton>(window(), name); }

    // Chooses an entry of a list as a user does, with the arrow keys.
    void choose(const char* name, int index) {
        QComboBox* combo = list(name);
        // The list needs the focus before it can receive the arrow keys. Only one of the two loops
        // below runs, depending on which side of the current entry the target lies. The index must
        // be an existing entry, since a key press at either end of the list moves nothing and the
        // loop would not finish.
        test::ClickFocus(combo);
        while (combo->currentIndex() > index) QTest::keyClick(combo, Qt::Key_Up);
        while (combo->currentIndex() < index) QTest::keyClick(combo, Qt::Key_Down);
    }

    // The order is dewpoint, water content, ppm(mol), mg/m3, and each expected list in this file
    // follows it.
    QStringList results() {
        return {box("DpOut")->text(), box("LbOut")->text(), box("ppmmol")->text(),
                box("mgm3")->text()};
    }

    // Declared before window_ because members are destroyed in reverse order: the window goes
    // first, while the context it was created with still exists.
    test::WindowHarness harness_;
    // Kept for its traits. After SetUp its content pointer refers to the widget that window_ owns
    // and must not be deleted through it.
    ui::ChildWindow child_;
    std::unique_ptr<QWidget> window_;
};

TEST_F(NatGasWindowTest, OpensLaidOutAsDesigned) {
    EXPECT_EQ(window()->objectName(), "Nat_Gas");
    EXPECT_EQ(window()->windowTitle(), "Natural Gas");
    EXPECT_EQ(window()->size(), ui::TwipsSize(5505, 3660));
    EXPECT_FALSE(window()->windowIcon().isNull());
    EXPECT_TRUE(child_.traits.minimisable);
    EXPECT_EQ(child_.traits.positionTwips, QPoint(1350, 1635));

    // Positions are in twips and relative to the parent, not to the window. DpOut at 1200, 360
    // inside CalcFrame at 2640, 240 therefore lies at 3840, 600 in the window.
    struct Place {
        const char* name;
        const char* parent;
        int left, top, width, height;
    };
    const Place places[] = {
        {"Frame1", "Nat_Gas", 120, 240, 2292, 1932},
        {"DpLabel", "Frame1", 120, 360, 852, 252},
        {"DpInput", "Frame1", 1200, 360, 972, 288},
        {"LbmmLabel", "Frame1", 120, 840, 852, 252},
        {"LbInput", "Frame1", 1200, 810, 972, 288},
        {"PressLabel", "Frame1", 120, 1320, 852, 252},
        {"PressureIp", "Frame1", 1185, 1320, 972, 315},
        {"UnitsFrame", "Nat_Gas", 120, 2265, 2292, 1212},
        {"TempLabel", "UnitsFrame", 120, 240, 972, 252},
        {"TempUnits", "UnitsFrame", 1200, 240, 972, 315},
        {"PressUnitsLabel", "UnitsFrame", 120, 720, 972, 252},
        {"PressureUnits", "UnitsFrame", 1215, 750, 972, 288},
        {"CalcFrame", "Nat_Gas", 2640, 240, 2652, 1932},
        {"DpOutLabel", "CalcFrame", 120, 360, 852, 252},
        {"DpOut", "CalcFrame", 1200, 360, 972, 288},
        {"LbOutLabel", "CalcFrame", 120, 720, 852, 252},
        {"LbOut", "CalcFrame", 1200, 720, 972, 288},
        {"GKgLabel", "CalcFrame", 120, 1080, 852, 252},
        {"ppmmol", "CalcFrame", 1200, 1080, 972, 288},
        {"GM3Label", "CalcFrame", 120, 1440, 465, 255},
        {"Label1", "CalcFrame", 540, 1380, 165, 255},
        {"mgm3", "CalcFrame", 1200, 1425, 972, 288},
        {"Calculate", "Nat_Gas", 3360, 2880, 1932, 612},
        {"PrintButton", "Nat_Gas", 2640, 2880, 492, 612},
    };
    for (const Place& p : places) {
        QWidget* widget = test::Find<QWidget>(window(), p.name);
        // A missing widget skips only its own row, so the places of the others are still compared.
        if (!widget) continue;
        EXPECT_EQ(widget->parentWidget()->objectName(), p.parent) << p.name;
        const QRect designed = ui::TwipsRect(p.left, p.top, p.width, p.height);
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            // A label keeps its line; it widens, and the raised "3" moves on, where the
            // substitute font runs wider than the layout's.
            EXPECT_EQ(label->y(), designed.y()) << p.name;
            EXPECT_EQ(label->height(), designed.height()) << p.name;
            EXPECT_GE(label->x(), designed.x()) << p.name;
            // The width is checked against the font actually in use, so the test holds with a
            // wider substitute font as long as the caption is not cut off.
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
                << p.name;
        } else {
            EXPECT_EQ(widget->geometry(), designed) << p.name;
        }
    }

    // Returns the title and its colour as a pair, so that one comparison per frame covers both.
    const auto caption = [&](const char* name) {
        auto* frame = test::Find<QGroupBox>(window(), name);
        return std::pair(frame->title(), frame->palette().color(QPalette::WindowText));
    };
    EXPECT_EQ(caption("Frame1"), std::pair(QString("Input Values"), QColor(255, 0, 0)));
    EXPECT_EQ(caption("UnitsFrame"), std::pair(QString("Units"), QColor(0, 0, 192)));
    EXPECT_EQ(caption("CalcFrame"), std::pair(QString("Calculated Values"), QColor(255, 0, 255)));
    EXPECT_EQ(test::Find<QLabel>(window(), "GM3Label")->text(), "mg/M");
    EXPECT_EQ(test::Find<QLabel>(window(), "Label1")->text(), "3");
    // The unit is drawn by two labels, "mg/M" and a raised "3". The second must start at or after
    // the point where the text of the first ends, or the two would overlap.
    EXPECT_GE(
        test::Find<QLabel>(window(), "Label1")->x(),
        test::Find<QLabel>(window(), "GM3Label")->x() +
            test::Find<QLabel>(window(), "GM3Label")->fontMetrics().horizontalAdvance("mg/M"));

    QPushButton* go = button("Calculate");
    EXPECT_EQ(go->text(), "GO");
    EXPECT_EQ(go->font().family(), "Century Gothic");
    EXPECT_EQ(go->font().pointSizeF(), 12);
    EXPECT_EQ(go->font().weight(), 600);
    EXPECT_TRUE(button("PrintButton")->text().isEmpty());
    EXPECT_FALSE(button("PrintButton")->icon().isNull());

    // PressureUnits is in this list because it is a line edit showing a fixed unit, not a combo
    // box like TempUnits.
    for (const char* name :
         {"DpInput", "LbInput", "PressureUnits", "DpOut", "LbOut", "ppmmol", "mgm3"}) {
        EXPECT_EQ(box(name)->palette().color(QPalette::Base), QColor(192, 192, 192)) << name;
    }
    EXPECT_EQ(box("DpInput")->maxLength(), 6);
    EXPECT_EQ(box("LbInput")->maxLength(), 6);
    // QLineEdit applies maxLength to text set by the program as well as to typing, so the limit
    // must leave room for the longest result: "1102.00" takes seven of the eight characters.
    EXPECT_EQ(box("DpOut")->maxLength(), 8);
    EXPECT_EQ(box("LbOut")->maxLength(), 8);
    EXPECT_EQ(box("DpInput")->accessibleName(), "Dewpoint");
    // On screen the unit is split over two labels, so the accessible name carries it whole,
    // followed by the caption of its frame.
    EXPECT_EQ(box("mgm3")->accessibleName(), "mg/m³, Calculated Values");
    EXPECT_EQ(list("PressureIp")->accessibleName(), "Pressure");
}

TEST_F(NatGasWindowTest, LoadsAt0psigInFahrenheitWithBlankResults) {
    QStringList pressures;
    for (int i = 0; i < list("PressureIp")->count(); ++i)
        pressures << list("PressureIp")->itemText(i);
    // The positions matter to other tests, which choose by index: entry 1 is 10 psig and entry 26,
    // the last, is 1500 psig.
    EXPECT_EQ(pressures, QString("0 10 20 30 40 50 75 100 125 150 175 200 225 250 275 300 350 400 "
                                 "450 500 600 700 800 900 1000 1200 1500")
                             .split(' '));
    EXPECT_EQ(list("PressureIp")->currentText(), "0");
    EXPECT_EQ(list("TempUnits")->count(), 2);
    EXPECT_EQ(list("TempUnits")->itemText(1), "C");
    EXPECT_EQ(list("TempUnits")->currentText(), "F");
    EXPECT_EQ(box("PressureUnits")->text(), "psig");
    EXPECT_TRUE(box("DpInput")->text().isEmpty());
    EXPECT_TRUE(box("LbInput")->text().isEmpty());
    // Before the first calculation the result boxes hold one blank each, whereas the input boxes
    // are truly empty.
    EXPECT_EQ(results(), QStringList({" ", " ", " ", " "}));
    EXPECT_EQ(QApplication::focusWidget(), box("DpInput"));
    EXPECT_TRUE(harness_.messenger.messages().empty());
}

// Reads the focus chain instead of pressing Tab, so no focus event runs and no box is emptied on
// the way. DpInput stands at both ends of the list, which proves that the chain closes into a
// ring.
TEST_F(NatGasWindowTest, TabMovesThroughTheListedOrder) {
    const QStringList order{"DpInput",     "LbInput",   "TempUnits",     "DpOut",
                            "LbOut",       "Calculate", "PressureUnits", "PressureIp",
                            "PrintButton", "ppmmol",    "mgm3",          "DpInput"};
    QWidget* at = box("DpInput");
    for (qsizetype i = 1; i < order.size(); ++i) {
        // The chain also contains labels, frames and other widgets that Tab does not stop at. One
        // step is taken first to leave the current widget, then those without the TabFocus bit are
        // passed over.
        at = at->nextInFocusChain();
        while (!(at->focusPolicy() & Qt::TabFocus)) at = at->nextInFocusChain();
        EXPECT_EQ(at->objectName(), order[i]);
    }
}

// An empty dp or lb means that nothing is typed into that box. Messages are written as
// "text|title", and an empty list requires that no message appears.
struct WindowCase {
    const char* name;
    const char* dp;
    const char* lb;
    int unit;      // entry of TempUnits
    int pressure;  // entry of PressureIp
    Messages messages;
    // Expected rows can be checked against each other. A content of 100.00 gives -13.94 in Celsius
    // and 6.91 in Fahrenheit, and -13.94 x 1.8 + 32 = 6.908. The ppm value is about 21.4 times the
    // content, 289 x 21.4 = 6184.60, but 1102.00 x 21.4 = 23582.80 against the expected 23582.77,
    // so the last digits cannot be worked out from the displayed content.
    QStringList results;
    friend void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }
};

// Inherits the fixture and adds the parameter, so a row of the table runs against its own new
// window. The rows at 68 and 69 degF lie on either side of the upper limit: 68 degF is exactly 20
// degC, 69 degF about 20.6.
class NatGasWindowGo : public NatGasWindowTest, public ::testing::WithParamInterface<WindowCase> {};

// Typed with real key presses; a water content is typed last, which empties the dewpoint.
TEST_P(NatGasWindowGo, EnterInTheInputRunsGo) {
    const WindowCase& c = GetParam();
    choose("TempUnits", c.unit);
    choose("PressureIp", c.pressure);
    // Enter goes to the box typed in last. With nothing typed it goes to DpInput, which is how the
    // "No input values entered" case is reached.
    QLineEdit* last = box("DpInput");
    if (*c.dp) test::TypeInto(box("DpInput"), c.dp);
    if (*c.lb) test::TypeInto(last = box("LbInput"), c.lb);
    test::PressEnter(last);
    EXPECT_EQ(harness_.messenger.textsAndTitles(), c.messages);
    EXPECT_EQ(results(), c.results);
}

// The same blanks that the window loads with, so a refused input is expected to leave the result
// boxes untouched.
const QStringList kBlank{" ", " ", " ", " "};
constexpr int kF = 0;  // entries of TempUnits
constexpr int kC = 1;
const std::string kDewpointLimits = "Dewpoint value outside +20.0 / -40.0 limits|Input Error";
const std::string kLbLimits = "Lbmmscf input outside +20.0 / -40.0 limits|Input Error";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Inputs, NatGasWindowGo,
    ::testing::Values(
        WindowCase{"DewpointZeroCelsius", "0", "", kC, 0, {}, {"0.00", "289.00", "6184.60", "4710.70"}},
        WindowCase{"WaterContent100Celsius", "", "100", kC, 0, {}, {"-13.94", "100.00", "2140.00", "1630.00"}},
        WindowCase{"WaterContent100Fahrenheit", "", "100", kF, 0, {}, {"6.91", "100.00", "2140.00", "1630.00"}},
        WindowCase{"Fahrenheit68Passes", "68", "", kF, 0, {}, {"68.00", "1102.00", "23582.77", "17962.58"}},
        WindowCase{"Fahrenheit69Refused", "69", "", kF, 0, {kDewpointLimits}, kBlank},
        WindowCase{"WaterContentAt10psig", "", "5.5", kC, 1, {}, {"-40.00", "5.50", "117.70", "89.65"}},
        WindowCase{"WaterContentAbove10psigTable", "", "651.1", kC, 1, {kLbLimits}, kBlank},
        WindowCase{"NothingTyped", "", "", kF, 0, {"No input values entered|Input Error"}, kBlank},
        WindowCase{"DewpointNotANumber", "abc", "", kF, 0, {"Invalide input character|Error"}, kBlank}),
    [](const auto& info) { return info.param.name; });
// clang-format on

TEST_F(NatGasWindowTest, GoShowsTheHourglassAndResultsChangeOnlyOnSuccess) {
    // Gets one entry per message, true when the wait cursor was set at that moment. The callback
    // has to sample it then, because the cursor is gone again once the click has been handled.
    std::vector<bool> busy;
    harness_.messenger.onShow = [&](const Message&) {
        busy.push_back(QApplication::overrideCursor() &&
                       QApplication::overrideCursor()->shape() == Qt::WaitCursor);
    };
    choose("TempUnits", 1);
    test::TypeInto(box("DpInput"), "0");
    QTest::mouseClick(button("Calculate"), Qt::LeftButton);
    const QStringList first{"0.00", "289.00", "6184.60", "4710.70"};
    EXPECT_EQ(results(), first);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Another pressure and unit: nothing recalculates until GO.
    choose("PressureIp", 26);
    choose("TempUnits", 0);
    EXPECT_EQ(results(), first);

    // The box still holds "0", but gaining the focus empties a box with text, so the input becomes
    // "99" and not "099". At 99 degF, about 37.2 degC, it lies above the limit and is refused.
    test::TypeInto(box("DpInput"), "99");
    QTest::mouseClick(button("Calculate"), Qt::LeftButton);
    EXPECT_EQ(results(), first);
    // Exactly one entry: the first GO gave no message, and the refused one gave its message under
    // the wait cursor.
    EXPECT_EQ(busy, std::vector<bool>{true});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // 32 degF at 1500 psig.
    test::TypeInto(box("DpInput"), "32");
    QTest::mouseClick(button("Calculate"), Qt::LeftButton);
    // 32 degF is the same dewpoint as the 0 degC used first. The content falls from 289.00 at 0
    // psig to 5.50, which shows that GO reads the pressure and unit chosen since.
    EXPECT_EQ(results(), QStringList({"32.00", "5.50", "117.70", "89.65"}));
}

TEST_F(NatGasWindowTest, EnterInAResultFieldDoesNothing) {
    // A valid input, so an Enter that did start the calculation would fill the results and be
    // noticed.
    test::TypeInto(box("DpInput"), "32");
    for (const char* name : {"DpOut", "LbOut", "ppmmol", "mgm3"}) {
        test::ClickFocus(box(name));
        test::PressEnter(box(name));
    }
    EXPECT_TRUE(harness_.messenger.messages().empty());
    EXPECT_EQ(results(), kBlank);
    EXPECT_EQ(box("DpInput")->text(), "32");
}

TEST_F(NatGasWindowTest, ChangingOneInputEmptiesTheOther) {
    QLineEdit* dp = box("DpInput");
    QLineEdit* lb = box("LbInput");
    test::TypeInto(dp, "12");
    test::TypeInto(lb, "5");  // focusing the empty box changes nothing; the key press does
    EXPECT_EQ(dp->text(), "");
    EXPECT_EQ(lb->text(), "5");

    test::TypeInto(dp, "7");
    EXPECT_EQ(dp->text(), "7");
    EXPECT_EQ(lb->text(), "");

    // The limit of six characters.
    test::TypeInto(lb, "1234567");
    EXPECT_EQ(lb->text(), "123456");

    // Focusing a box while it is empty changes nothing, so the other keeps its text; focusing a
    // box that holds text empties it.
    test::ClickFocus(dp);
    EXPECT_EQ(lb->text(), "123456");
    test::TypeInto(dp, "3");
    EXPECT_EQ(lb->text(), "");
    // The focus has to leave the box first; clicking a box that already has it brings no new focus
    // event, and nothing would be emptied.
    test::ClickFocus(list("TempUnits"));
    test::ClickFocus(dp);
    EXPECT_EQ(dp->text(), "");
}

TEST_F(NatGasWindowTest, FocusComingBackWithTheWindowKeepsTheText) {
    test::TypeInto(box("DpInput"), "abc");
    test::PressEnter(box("DpInput"));  // the message box closes, the focus returns
    box("DpInput")->clearFocus();
    // This focus reason is the one Qt gives when a window becomes active again, as opposed to a
    // click or Tab. Only the latter kind may empty the box.
    box("DpInput")->setFocus(Qt::ActiveWindowFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(box("DpInput")->text(), "abc");
    test::PressEnter(box("DpInput"));
    // The second message proves that the text was still there: an emptied box would have given "No
    // input values entered" instead.
    EXPECT_EQ(harness_.messenger.texts(),
              (std::vector<std::string>{"Invalide input character", "Invalide input character"}));
}

TEST_F(NatGasWindowTest, FieldsTheUserFocusesEnableTheEditMenu) {
    for (const char* name : {"DpInput", "LbInput", "DpOut", "LbOut", "ppmmol", "mgm3"}) {
        test::ClickFocus(list("TempUnits"));
        // Switched off before each click, so that a state left by the previous field cannot pass
        // for this one's.
        harness_.editMenu.setEditEnabled(false);
        test::ClickFocus(box(name));
        EXPECT_TRUE(harness_.editMenu.enabled()) << name;
    }
    // Three steps share the single check at the end: a click on the fixed unit box, one on a list,
    // and a focus return through window activation. None of them may switch the menu on.
    harness_.editMenu.setEditEnabled(false);
    test::ClickFocus(box("PressureUnits"));
    test::ClickFocus(list("TempUnits"));
    box("DpInput")->setFocus(Qt::ActiveWindowFocusReason);
    EXPECT_FALSE(harness_.editMenu.enabled());
}

TEST_F(NatGasWindowTest, PrintButtonPrintsTheFieldsAsTheyStand) {
    if (!test::HavePdfTools()) GTEST_SKIP() << "poppler-utils not installed";
    choose("TempUnits", 1);
    test::TypeInto(box("DpInput"), "0");
    test::PressEnter(box("DpInput"));
    QTest::mouseClick(button("PrintButton"), Qt::LeftButton);
    EXPECT_TRUE(harness_.messenger.messages().empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The texts exactly, blanks included, all from one column; bold for the headings only.
    QStringList texts;
    QStringList bold;
    // Collects the distinct left edges of the text runs; a size of one means that they all start
    // in the same column.
    QSet<int> lefts;
    for (const test::PdfTextRun& run : test::PdfTextRuns(harness_.pdfPath())) {
        texts << run.text;
        if (run.bold) bold << run.text;
        lefts << run.left;
    }
    EXPECT_EQ(
        texts,
        QStringList({"OMBRIX Instruments Inc", "Input Values ", "Dewpoint    : 0",
                     "Lbmmscf     : ", "Pressure    : 0", "Units ", "Temperature : degC",
                     "Pressure      : psig", "Calculated Values  ", "Dewpoint    : 0.00",
                     "Lbmmscf     : 289.00", "ppm(mol)    : 6184.60", "mg/M        : 4710.70"}));
    EXPECT_EQ(bold, QStringList({"OMBRIX Instruments Inc", "Input Values ", "Units ",
                                 "Calculated Values  "}));
    EXPECT_EQ(lefts.size(), 1);

    // One empty line below each heading, two in each gap.
    QStringList lines = test::PdfTextLines(harness_.pdfPath());
    while (!lines.isEmpty() && lines.front().trimmed().isEmpty()) lines.removeFirst();
    // Text extraction pads lines with blanks to imitate the layout. They are reduced to single
    // ones here because the exact blanks were already compared run by run above; this pass is
    // about the empty lines.
    for (QString& line : lines) line = line.simplified();
    EXPECT_EQ(lines, QStringList({"OMBRIX Instruments Inc",
                                  "",
                                  "Input Values",
                                  "",
                                  "Dewpoint : 0",
                                  "Lbmmscf :",
                                  "Pressure : 0",
                                  "",
                                  "",
                                  "Units",
                                  "",
                                  "Temperature : degC",
                                  "Pressure : psig",
                                  "",
                                  "",
                                  "Calculated Values",
                                  "",
                                  "Dewpoint : 0.00",
                                  "Lbmmscf : 289.00",
                                  "ppm(mol) : 6184.60",
                                  "mg/M : 4710.70"}));
    EXPECT_EQ(test::PdfPageCount(harness_.pdfPath()), 1);
    EXPECT_EQ(results(), QStringList({"0.00", "289.00", "6184.60", "4710.70"}));
}

TEST_F(NatGasWindowTest, FailedPrintingSaysSoWithAFullStop) {
    // The folder does not exist, so the PDF file cannot be created and printing fails.
    ui::PdfPrinterProvider nowhere(QStringLiteral("/nonexistent/folder/page.pdf"));
    ui::WindowContext context{harness_.state, harness_.messenger, harness_.editMenu,
                              harness_.opener, nowhere};
    // A second window beside the fixture's, built on the same harness but with the failing
    // printer. As a local declared after the context and the printer, it is destroyed before them.
    std::unique_ptr<QWidget> other(CreateWindow(context).content);
    test::ShowWindow(other.get());
    QTest::mouseClick(test::Find<QPushButton>(other.get(), "PrintButton"), Qt::LeftButton);
    EXPECT_EQ(harness_.messenger.textsAndTitles(), Messages{"Error in printing.|Error"});
}

}  // namespace
}  // namespace hygro::natgas
