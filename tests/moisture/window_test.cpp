// The moisture-content window with real widgets: its controls, the emptying of the other input
// boxes on the user's typing, Enter, the Edit menu, and the printed page read back from its PDF.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <memory>

#include "calculators/moisture/moisture_window.h"
#include "tests/support/fixture_tables.h"
#include "tests/support/pdf_reader.h"
#include "tests/support/widget_driver.h"
#include "ui/twips.h"

namespace hygro::moisture {
namespace {

using test::Find;
using Messages = std::vector<std::string>;

// Fixture that gives each test its own shown window. Tests drive it through simulated clicks and
// keys and read the widgets back by object name; box, list and button differ only in the widget
// type they look up. Messages, the Edit menu state and the printed file are observed through the
// harness, not on the screen.
class MoistureWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The tables go into the harness state before the window is created from the harness
        // context, so a calculation has them from the first GO.
        harness.state.tables = test::ShippedTables();
        child = CreateWindow(harness.context);
        // child.content is a plain pointer, and from here the unique_ptr owns the widget. child
        // stays a member because a test also reads its traits; nothing may delete child.content a
        // second time.
        window.reset(child.content);
        test::ShowWindow(window.get());
    }
    QLineEdit* box(const char* name) {
        return Find<QLineEdit>(window.get(), QString::fromLatin1(name));
    }
    QComboBox* list(const char* name) {
        return Find<QComboBox>(window.get(), QString::fromLatin1(name));
    }
    QPushButton* button(const char* name) {
        return Find<QPushButton>(window.get(), QString::fromLatin1(name));
    }
    // Chooses an entry of a list as the user does, with the keyboard.
    void choose(QComboBox* combo, int index) {
        // One key press moves one entry, so going from entry 0 to entry 3 takes three Downs, and
        // the current entry takes none. The index must exist in the list: past the last entry Down
        // changes nothing and the loop would not end.
        test::ClickFocus(combo);
        while (combo->currentIndex() < index) QTest::keyClick(combo, Qt::Key_Down);
        while (combo->currentIndex() > index) QTest::keyClick(combo, Qt::Key_Up);
    }
    // The order is fixed and tests index into it: 0 to 2 are dewpoint, PPMV and PPMW over water, 3
    // to 5 the same over ice. So shown[0] is DpWater and shown[2] is PpmwWater.
    QStringList results() {
        QStringList texts;
        for (const char* name :
             {"DpWater", "PpmvWater", "PpmwWater", "DpIce", "PpmvIce", "PpmwIce"}) {
            texts << box(name)->text();
        }
        return texts;
    }

    // Members are destroyed in reverse order, so the window goes before the harness whose context
    // it was created with. Moving harness below window would turn that round.
    test::WindowHarness harness;
    ui::ChildWindow child;
    std::unique_ptr<QWidget> window;
};

TEST_F(MoistureWindowTest, ControlsWhereTheLayoutPutsThem) {
    EXPECT_EQ(window->objectName(), "ppm");
    EXPECT_EQ(window->windowTitle(), "Moisture Content");
    // Sizes are written in twips, 1/1440 inch, and pass through the ui helpers, so the
    // expectations stay in layout units and not in pixels.
    EXPECT_EQ(window->size(), ui::TwipsSize(7155, 3735));
    EXPECT_TRUE(child.traits.minimisable);

    // One expected widget. container is the direct parent, and twips is the rectangle relative to
    // that parent, not to the window.
    struct Control {
        const char* name;
        const char* container;
        QRect twips;
        int maxLength = 0;  // text boxes only; 0: no limit of its own
    };
    // Frames nest, so offsets add up: DpWater lies in Frame4, in Frame3, in the window, and its
    // left edge is 960 + 120 + 2760 = 3840 twips from the window's. Moving a frame therefore
    // changes one row here and leaves its children's rows alone.
    const Control controls[] = {
        {"Frame1", "ppm", {150, 225, 2445, 3375}},
        {"DpIn", "Frame1", {960, 225, 1212, 288}, 6},
        {"PpmvIn", "Frame1", {960, 600, 1212, 288}},
        {"PpmwIn", "Frame1", {945, 960, 1212, 288}},
        {"GasIn", "Frame1", {960, 1305, 1212, 315}},
        {"Frame6", "Frame1", {150, 1650, 1995, 1590}},
        {"PressIn", "Frame6", {1065, 300, 840, 285}, 7},
        {"IpAtAtmosphere", "Frame6", {375, 675, 1515, 255}},
        {"IpAtPressure", "Frame6", {375, 975, 1332, 252}},
        {"Frame2", "ppm", {2775, 2625, 1890, 975}},
        {"TempUnits", "Frame2", {1050, 225, 765, 315}},
        {"PressUnits", "Frame2", {1050, 600, 765, 315}},
        {"Frame3", "ppm", {2760, 225, 4212, 2172}},
        {"Frame4", "Frame3", {120, 360, 1932, 1452}},
        {"DpWater", "Frame4", {960, 240, 852, 288}},
        {"PpmvWater", "Frame4", {960, 600, 852, 288}},
        {"PpmwWater", "Frame4", {960, 960, 852, 288}},
        {"Frame5", "Frame3", {2160, 360, 1932, 1452}},
        {"DpIce", "Frame5", {960, 240, 852, 288}},
        {"PpmvIce", "Frame5", {960, 600, 852, 288}},
        {"PpmwIce", "Frame5", {960, 960, 852, 288}},
        {"Calculate", "ppm", {5400, 3000, 1572, 612}},
        {"PrintButton", "ppm", {4800, 3000, 495, 615}},
    };
    // findChild searches the descendants at any depth but not the widget it is called on, so the
    // window's own name needs the first branch. An unknown name gives null.
    const auto named = [&](const char* name) -> QWidget* {
        if (QString::fromLatin1(name) == "ppm") return window.get();
        return window->findChild<QWidget*>(QString::fromLatin1(name));
    };
    for (const Control& c : controls) {
        // Adds the control's name to a failure inside the loop, which otherwise would show only
        // the shared line.
        SCOPED_TRACE(c.name);
        QWidget* widget = named(c.name);
        // ASSERT ends the test here, because the checks below dereference the widget.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget(), named(c.container));
        EXPECT_EQ(widget->geometry(),
                  ui::TwipsRect(c.twips.x(), c.twips.y(), c.twips.width(), c.twips.height()));
        // The cast gives null for the frames, lists and buttons of the table, so the length and
        // background checks run for text boxes only.
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            // 32767 is QLineEdit's default limit. DpIn must report its own 6 and PressIn its own
            // 7, while a row with 0, such as PpmvIn, must report the default.
            EXPECT_EQ(edit->maxLength(), c.maxLength ? c.maxLength : 32767);
            EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(192, 192, 192));
        }
    }

    // Reads the entries in list order. The order matters as much as the texts, since other tests
    // choose by index: 1 is C in TempUnits and psig in PressUnits, 3 is C Dioxide in GasIn.
    const auto items = [](QComboBox* combo) {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
        return texts;
    };
    EXPECT_EQ(items(list("GasIn")),
              (QStringList{"Air", "Hydrogen", "Nitrogen", "C Dioxide", "Nat Gas"}));
    EXPECT_EQ(items(list("TempUnits")), (QStringList{"F", "C"}));
    EXPECT_EQ(items(list("PressUnits")),
              (QStringList{"psia", "psig", "bara", "barg", "MPa", "KPa"}));
    EXPECT_EQ(list("GasIn")->palette().color(QPalette::Base), QColor(192, 192, 192));

    const auto frame = [&](const char* name) {
        return Find<QGroupBox>(window.get(), QString::fromLatin1(name));
    };
    // The caption colour is read from the palette's WindowText role, not from painted pixels.
    const auto captionColour = [](QGroupBox* f) {
        return f->palette().color(QPalette::WindowText);
    };
    EXPECT_EQ(frame("Frame1")->title(), "Input Values @ Atmosphere");
    EXPECT_EQ(captionColour(frame("Frame1")), QColor(255, 0, 0));
    EXPECT_EQ(frame("Frame3")->title(), "Calculated Values @ Pressure");
    EXPECT_EQ(captionColour(frame("Frame3")), QColor(255, 0, 255));
    EXPECT_EQ(frame("Frame2")->title(), "Units");
    EXPECT_EQ(captionColour(frame("Frame2")), QColor(0, 0, 192));
    EXPECT_EQ(frame("Frame4")->title(), "Over Water");
    EXPECT_EQ(captionColour(frame("Frame4")), QColor(0, 128, 0));
    EXPECT_EQ(frame("Frame5")->title(), "Over Ice");
    EXPECT_EQ(captionColour(frame("Frame5")), QColor(0, 0, 255));
    EXPECT_EQ(frame("Frame6")->title(), "Input Pressure");

    EXPECT_EQ(button("Calculate")->text(), "GO");
    // QFont::family returns the family that was asked for, so this holds even where the font is
    // not installed and another one is drawn.
    EXPECT_EQ(button("Calculate")->font().family(), "Century Gothic");
    EXPECT_EQ(button("Calculate")->font().pointSize(), 12);
    EXPECT_EQ(button("Calculate")->font().weight(), 600);
    EXPECT_TRUE(button("PrintButton")->text().isEmpty());
    EXPECT_FALSE(button("PrintButton")->icon().isNull());

    // The two result frames hold the same three quantities, so the accessible name adds the frame
    // to tell them apart. Over ice the dewpoint box is announced as Frostpoint, and the input box
    // has no frame suffix.
    EXPECT_EQ(box("PpmvIce")->accessibleName(), "PPMV, Over Ice");
    EXPECT_EQ(box("DpWater")->accessibleName(), "Dewpoint, Over Water");
    EXPECT_EQ(box("DpIce")->accessibleName(), "Frostpoint, Over Ice");
    EXPECT_EQ(box("DpIn")->accessibleName(), "Dewpoint");
}

TEST_F(MoistureWindowTest, TabOrder) {
    // The three controls of Frame6 come last, after the buttons and in the order pressure option,
    // atmosphere option, pressure box, although that frame sits inside Frame1 with the first
    // boxes.
    const QStringList expected{
        "DpIn",      "PpmvIn",      "PpmwIn",       "GasIn",          "TempUnits", "PressUnits",
        "DpWater",   "PpmvWater",   "PpmwWater",    "DpIce",          "PpmvIce",   "PpmwIce",
        "Calculate", "PrintButton", "IpAtPressure", "IpAtAtmosphere", "PressIn"};
    QStringList order;
    QWidget* widget = box("DpIn");
    // The focus chain is a ring that also passes through widgets not listed here, which are
    // skipped. The test comes after the body because the walk starts on the very widget that ends
    // it. Collecting as many names as expected ends it too.
    do {
        if (expected.contains(widget->objectName())) order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != box("DpIn") && order.size() < expected.size());
    EXPECT_EQ(order, expected);
}

TEST_F(MoistureWindowTest, StartsAsLoaded) {
    for (const char* name : {"DpIn", "PpmvIn", "PpmwIn"}) EXPECT_EQ(box(name)->text(), "") << name;
    EXPECT_EQ(box("PressIn")->text(), "14.7");
    // Before the first calculation a result box holds one blank, which is not the same as empty: a
    // failed calculation leaves empty texts, and the printed page shows the blank.
    EXPECT_EQ(results(), QStringList(6, " "));
    EXPECT_EQ(list("GasIn")->currentText(), "Air");
    EXPECT_EQ(list("TempUnits")->currentText(), "F");
    EXPECT_EQ(list("PressUnits")->currentText(), "psia");
    // IpAtAtmosphere is the starting reference, which the printed page words as input values at
    // atmospheric pressure.
    EXPECT_TRUE(Find<QRadioButton>(window.get(), "IpAtAtmosphere")->isChecked());
    EXPECT_TRUE(harness.messenger.messages().empty());
}

// Goes round the three boxes, so that each one is typed into while another holds a value: DpIn
// gives way to PpmvIn, that to PpmwIn, and that to DpIn again. At most one of them keeps a user's
// text.
TEST_F(MoistureWindowTest, TypingEmptiesTheOtherInputBoxes) {
    test::TypeInto(box("DpIn"), "10");
    test::TypeInto(box("PpmvIn"), "5");
    EXPECT_EQ(box("DpIn")->text(), "");
    EXPECT_EQ(box("PpmvIn")->text(), "5");
    EXPECT_EQ(box("PpmwIn")->text(), "");

    test::TypeInto(box("PpmwIn"), "7");
    EXPECT_EQ(box("PpmvIn")->text(), "");
    EXPECT_EQ(box("PpmwIn")->text(), "7");

    test::TypeInto(box("DpIn"), "3");
    EXPECT_EQ(box("DpIn")->text(), "3");
    EXPECT_EQ(box("PpmwIn")->text(), "");

    // Text the program writes is not the user's edit.
    box("PpmvIn")->setText("9");
    // QLineEdit emits textEdited for the user's typing but not for setText, so a write by the
    // program can be told from an edit. Without that distinction the 9 would have emptied DpIn.
    EXPECT_EQ(box("DpIn")->text(), "3");
}

// The emptied boxes' stored values go too: a dewpoint rejected before does not come back when
// the user then enters a PPMV.
TEST_F(MoistureWindowTest, EditingPpmvResetsTheStoredDewpoint) {
    // Entry 1 is C, so the 150 typed next is in degC and breaks the limit of 100.
    choose(list("TempUnits"), 1);
    test::TypeInto(box("DpIn"), "150");
    test::PressEnter(box("DpIn"));
    // Three Backspaces remove the three digits of 150. The box is now empty, yet the second Enter
    // repeats the limits message and does not report missing input: the stored dewpoint outlives
    // its text.
    for (int i = 0; i < 3; ++i) QTest::keyClick(box("DpIn"), Qt::Key_Backspace);
    test::PressEnter(box("DpIn"));
    const std::string limits = "Dewpoint value outside +/- 100 degC limits|Input Error";
    EXPECT_EQ(harness.messenger.textsAndTitles(), (Messages{limits, limits}));

    harness.messenger.clear();
    // Typing here must reset the stored 150 as well as the text. If it stayed, this Enter would
    // bring the limits message a third time.
    test::TypeInto(box("PpmvIn"), "1000");
    test::PressEnter(box("PpmvIn"));
    EXPECT_TRUE(harness.messenger.messages().empty());
    EXPECT_EQ(box("PpmvWater")->text(), "1000.000");
    // By weight in air the 1000 ppmv become 1000 x 0.62199 = 621.990.
    EXPECT_EQ(box("PpmwIce")->text(), "621.990");
}

TEST_F(MoistureWindowTest, EnterInTheInputBoxesRunsGo) {
    // PressIn holds 14.7 from the start and still gets the message, so a pressure alone does not
    // count as an input value.
    for (const char* name : {"DpIn", "PpmvIn", "PpmwIn", "PressIn"}) {
        // Clearing in each round makes the comparison below see the one message of this Enter and
        // not those of the boxes before.
        harness.messenger.clear();
        test::ClickFocus(box(name));
        test::PressEnter(box(name));
        EXPECT_EQ(harness.messenger.textsAndTitles(),
                  Messages{"No input values entered|Input Error"})
            << name;
    }

    harness.messenger.clear();
    // The unit is still F, so this is 50 degF, or 10 degC. With input and result both at 14.7 psia
    // the dewpoint comes back unchanged.
    test::TypeInto(box("DpIn"), "50");
    test::PressEnter(box("DpIn"));
    EXPECT_TRUE(harness.messenger.messages().empty());
    EXPECT_EQ(box("DpWater")->text(), "50.00");
    EXPECT_EQ(box("DpIce")->text(), "50.00");
}

TEST_F(MoistureWindowTest, FailedCalculationEmptiesTheResultsAndInvalidInputsKeepThem) {
    test::TypeInto(box("DpIn"), "50");
    QTest::mouseClick(button("Calculate"), Qt::LeftButton);
    // A snapshot of the good results, which the invalid input below has to leave as they are.
    const QStringList shown = results();
    EXPECT_EQ(shown[0], "50.00");

    // Typing x empties DpIn, so x is the only input when GO is pressed. Input refused this early
    // leaves the earlier results standing.
    test::TypeInto(box("PpmvIn"), "x");
    QTest::mouseClick(button("Calculate"), Qt::LeftButton);
    EXPECT_EQ(results(), shown);

    // A negative absolute pressure (-29.4 psig) turns the vapour pressures negative, below the
    // tables.
    harness.messenger.clear();
    // The answer has to be waiting before the steps that raise the question about atmospheric
    // pressure. No leaves the pressure to the test, which sets it below.
    harness.messenger.answer(MessageAnswer::No);
    choose(list("PressUnits"), 1);
    // In absolute terms -29.4 psig is -29.4 + 14.7 = -14.7 psia.
    box("PressIn")->setText("-29.4");
    test::TypeInto(box("DpIn"), "50");
    QTest::mouseClick(button("Calculate"), Qt::LeftButton);
    // Both messages since the clear, in order: the question answered No, then the failed
    // calculation.
    EXPECT_EQ(
        harness.messenger.textsAndTitles(),
        (Messages{"Set Pressure to Atmospheric|Resetting Pressure Units", "Invalid input |Error"}));
    // Here the input was accepted and the calculation itself failed, so the six texts become
    // empty; neither the earlier results nor the starting blanks remain.
    EXPECT_EQ(results(), QStringList(6, ""));
}

TEST_F(MoistureWindowTest, FocusEnablesTheEditMenuAndKeepsTheText) {
    box("DpIn")->setText("12");
    for (const char* name : {"DpIn", "PressIn", "PpmwIce"}) {
        // Focus goes elsewhere and the menu is switched off in each round, so the enabled state
        // checked below can only come from this box gaining the focus. The three names cover an
        // input box, the pressure box and a result box.
        test::ClickFocus(list("GasIn"));
        harness.editMenu.setEditEnabled(false);
        test::ClickFocus(box(name));
        EXPECT_TRUE(harness.editMenu.enabled()) << name;
    }
    EXPECT_EQ(box("DpIn")->text(), "12");
}

TEST_F(MoistureWindowTest, GasUnitsAndReferenceWaitForGo) {
    test::TypeInto(box("PpmvIn"), "1000");
    test::PressEnter(box("PpmvIn"));
    // Results for air at the atmospheric reference, kept to show that the next three changes do
    // not recalculate.
    const QStringList shown = results();
    EXPECT_EQ(shown[2], "621.990");

    choose(list("GasIn"), 1);
    choose(list("TempUnits"), 1);
    QTest::mouseClick(Find<QRadioButton>(window.get(), "IpAtPressure"), Qt::LeftButton);
    EXPECT_EQ(results(), shown);
    // The frame's caption follows the option at once, while the results wait for GO.
    EXPECT_EQ(Find<QGroupBox>(window.get(), "Frame1")->title(), "Input Values @ Pressure");

    QTest::mouseClick(button("Calculate"), Qt::LeftButton);
    // The same 1000 ppmv, now in hydrogen, give 1000 x 8.93699 by weight against 621.990 in air.
    EXPECT_EQ(box("PpmwWater")->text(), "8936.990");
    EXPECT_NE(box("DpWater")->text(), shown[0]);  // now in degC
}

// Converts to std::string, which gtest prints as readable text when a comparison fails.
std::vector<std::string> Std(const QStringList& list) {
    std::vector<std::string> out;
    for (const QString& s : list) out.push_back(s.toStdString());
    return out;
}

// The page's text runs exactly as printed, blanks included.
QStringList PrintedTexts(const QString& pdf) {
    // One entry per text run, with no entry for an empty line; the tests below rely on these
    // positions.
    QStringList texts;
    for (const test::PdfTextRun& run : test::PdfTextRuns(pdf)) texts << run.text;
    return texts;
}

TEST_F(MoistureWindowTest, PrintsThePageAsLoaded) {
    // The page can only be read back with the poppler tools, so without them the test is skipped
    // and not failed.
    if (!test::HavePdfTools()) GTEST_SKIP() << "poppler tools missing";
    QTest::mouseClick(button("PrintButton"), Qt::LeftButton);
    // The checks below read this file, so its absence ends the test here.
    ASSERT_TRUE(QFileInfo::exists(harness.pdfPath()));
    EXPECT_TRUE(harness.messenger.messages().empty());
    EXPECT_EQ(test::PdfPageCount(harness.pdfPath()), 1);

    // The result boxes hold a single blank each.
    EXPECT_EQ(Std(PrintedTexts(harness.pdfPath())), Std({"OMBRIX Instruments Inc",
                                                         "Input Values ",
                                                         "Dewpoint    : ",
                                                         "PPMV         : ",
                                                         "PPMW        : ",
                                                         "Pressure      : 14.7",
                                                         "Gas Type    : Air",
                                                         "Units ",
                                                         "Temperature : degF",
                                                         "Pressure      : psia",
                                                         "Input Pressure ",
                                                         "Input values at atmospheric pressure ",
                                                         "Calculated Values Over Water ",
                                                         "Dewpoint    :  ",
                                                         "PPMV         :  ",
                                                         "PPMW         :  ",
                                                         "Calculated Values Over Ice ",
                                                         "Dewpoint    :  ",
                                                         "PPMV         :  ",
                                                         "PPMW         :  "}));

    // One empty line after each heading, two in each gap, every line at the same column.
    QStringList layout;
    // simplified() trims each line and shrinks inner blanks to one, so "PPMV         :  " becomes
    // "PPMV :". Empty lines stay as empty entries, which is what lets this list check the spacing:
    // 34 lines for the 20 text runs above.
    for (const QString& line : test::PdfTextLines(harness.pdfPath())) layout << line.simplified();
    EXPECT_EQ(Std(layout), Std({"OMBRIX Instruments Inc",
                                "",
                                "Input Values",
                                "",
                                "Dewpoint :",
                                "PPMV :",
                                "PPMW :",
                                "Pressure : 14.7",
                                "Gas Type : Air",
                                "",
                                "",
                                "Units",
                                "",
                                "Temperature : degF",
                                "Pressure : psia",
                                "",
                                "",
                                "Input Pressure",
                                "",
                                "Input values at atmospheric pressure",
                                "",
                                "",
                                "Calculated Values Over Water",
                                "",
                                "Dewpoint :",
                                "PPMV :",
                                "PPMW :",
                                "",
                                "",
                                "Calculated Values Over Ice",
                                "",
                                "Dewpoint :",
                                "PPMV :",
                                "PPMW :"}));
    QStringList bold;
    // A set keeps each left edge once, so a size of 1 means the runs all start at the same
    // position.
    QSet<int> lefts;
    for (const test::PdfTextRun& run : test::PdfTextRuns(harness.pdfPath())) {
        if (run.bold) bold << run.text;
        lefts << run.left;
    }
    // Only the company line and the five section headings are bold; the value lines are not.
    EXPECT_EQ(Std(bold),
              Std({"OMBRIX Instruments Inc", "Input Values ", "Units ", "Input Pressure ",
                   "Calculated Values Over Water ", "Calculated Values Over Ice "}));
    EXPECT_EQ(lefts.size(), 1);
}

TEST_F(MoistureWindowTest, PrintsWhatTheBoxesHold) {
    if (!test::HavePdfTools()) GTEST_SKIP() << "poppler tools missing";
    choose(list("GasIn"), 3);
    QTest::mouseClick(Find<QRadioButton>(window.get(), "IpAtPressure"), Qt::LeftButton);
    // The weight-based input goes in with carbon dioxide and the pressure reference, so that the
    // page must differ from the one printed at the start.
    test::TypeInto(box("PpmwIn"), "1000");
    QTest::mouseClick(button("Calculate"), Qt::LeftButton);
    QTest::mouseClick(button("PrintButton"), Qt::LeftButton);

    const QStringList texts = PrintedTexts(harness.pdfPath());
    // Positions 2 to 6 are the five input lines after the two headings. The two boxes left empty
    // print only their labels.
    EXPECT_EQ(texts.mid(2, 5),
              (QStringList{"Dewpoint    : ", "PPMV         : ", "PPMW        : 1000",
                           "Pressure      : 14.7", "Gas Type    : C Dioxide"}));
    // This wording ends in two blanks, the atmospheric one in a single blank.
    EXPECT_EQ(texts.value(11), "Input values at pressure  ");
    // Positions 17 to 19 are the block over ice. value() gives an empty string past the end, so a
    // shorter page fails the comparison and does not read out of range.
    EXPECT_EQ(texts.value(17), "Dewpoint    : " + box("DpIce")->text());
    EXPECT_EQ(texts.value(19), "PPMW         : 1000.000");
}

// Uses no fixture, because the fixture's window is created from the harness context with its own
// printer. Here the context is put together by hand from the harness parts and a printer that is
// missing.
TEST(MoistureWindowPrinting, NoPrinterShowsErrorInPrinting) {
    test::WindowHarness harness;
    test::NoPrinter none;
    // The context, the harness and the missing printer are declared before the window, so they are
    // destroyed after it.
    const ui::WindowContext context{harness.state, harness.messenger, harness.editMenu,
                                    harness.opener, none};
    std::unique_ptr<QWidget> window(CreateWindow(context).content);
    // click() works on a window that was never shown, so no mouse event is needed.
    Find<QPushButton>(window.get(), "PrintButton")->click();
    EXPECT_EQ(harness.messenger.textsAndTitles(), Messages{"Error in printing|Error"});
}

}  // namespace
}  // namespace hygro::moisture
