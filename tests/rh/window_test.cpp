// The relative-humidity window with real widgets: layout, focus, Enter, the unit controls and
// the Edit menu. The vapour tables are small linear fixtures (water 1000 + 10 k Pa, ice
// 600 + 8 k Pa in slot k), so expected results are known by hand.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "calculators/rh/rh_window.h"
#include "tests/support/fixture_tables.h"
#include "tests/support/widget_driver.h"
#include "ui/twips.h"

namespace hygro::rh {
namespace {

using test::Find;

const QStringList kInputs{"DpInput", "TempInput", "RhInput", "PressInput"};
// Six boxes over water, then the same six over ice. The order matters: the layout test derives
// frame and row from the index, results() lists the texts in it, and index 4 is taken as WvpWater.
const QStringList kResults{"DpWater", "TempWater", "RhWater", "PpmvWater", "WvpWater", "SwvpWater",
                           "DpIce",   "TempIce",   "RhIce",   "PpmvIce",   "WvpIce",   "SwvpIce"};

// Builds and shows a new window for each test, on a harness that records messages and Edit menu
// changes, so units, texts and state start afresh.
class RhWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Slot 1000 is 0 degC and a slot is 0.1 degree, so 10 degC reads slot 1100: 12000 Pa over
        // water and 9400 Pa over ice.
        h.state.tables.WaterSvp = test::LinearTable(1000, 10);
        h.state.tables.IceSvp = test::LinearTable(600, 8);
        child = CreateWindow(h.context);
        // The unique_ptr takes over the content widget; child keeps a plain pointer to it and the
        // traits, which the layout test reads.
        window.reset(child.content);
        test::ShowWindow(window.get());
    }

    QLineEdit* box(const QString& name) { return Find<QLineEdit>(window.get(), name); }
    QString text(const QString& name) { return box(name)->text(); }
    // Sets a box's text as the program would, without focusing it.
    void set(const QString& name, const QString& value) { box(name)->setText(value); }
    QStringList results() {
        QStringList out;
        for (const QString& name : kResults) out << text(name);
        return out;
    }
    void clickGo() {
        QTest::mouseClick(Find<QPushButton>(window.get(), "Calculate"), Qt::LeftButton);
    }

    // The window is declared last so that it is destroyed first, while the harness it was created
    // with still exists.
    test::WindowHarness h;
    ui::ChildWindow child;
    std::unique_ptr<QWidget> window;
};

// One control of the layout table. Positions and sizes are in twips, 1440 to the inch, measured
// from the parent named in container.
struct ControlRow {
    const char* name;
    const char* container;
    int left, top, width, height;
    int maxLength = 0;  // text boxes only
};

TEST_F(RhWindowTest, LayoutFollowsTheTable) {
    EXPECT_EQ(window->objectName(), "ideal_gas");
    EXPECT_EQ(window->windowTitle(), "Relative Humidity");
    EXPECT_EQ(window->size(), ui::TwipsSize(7890, 4335));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_TRUE(child.traits.minimisable);

    const std::vector<ControlRow> rows{
        {"Frame1", "ideal_gas", 120, 120, 2655, 4020},
        {"DpInput", "Frame1", 1320, 360, 852, 288, 6},
        {"TempInput", "Frame1", 1320, 840, 852, 288, 6},
        {"RhInput", "Frame1", 1320, 1320, 852, 288, 4},
        {"Frame6", "Frame1", 150, 1725, 2370, 1875},
        {"PressInput", "Frame6", 1200, 450, 852, 288, 7},
        {"IpAtAtmosphere", "Frame6", 225, 975, 1485, 255},
        {"IpAtPressure", "Frame6", 225, 1350, 1212, 252},
        {"Frame2", "ideal_gas", 3000, 3075, 1905, 1065},
        {"TempUnits", "Frame2", 1050, 225, 765, 315},
        {"PressUnits", "Frame2", 1050, 600, 765, 315},
        {"Frame3", "ideal_gas", 3000, 120, 4692, 2892},
        {"Frame4", "Frame3", 150, 255, 2172, 2532},
        {"Frame5", "Frame3", 2400, 240, 2172, 2532},
        {"Calculate", "ideal_gas", 5640, 3525, 2052, 612},
        {"PrintCommand", "ideal_gas", 5025, 3525, 495, 615},
    };
    for (const ControlRow& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget* control = Find<QWidget>(window.get(), row.name);
        ASSERT_NE(control, nullptr);
        // Geometry is relative to the parent, so the right numbers in the wrong frame would still
        // put the control in the wrong place.
        EXPECT_EQ(control->parentWidget()->objectName(), row.container);
        EXPECT_EQ(control->geometry(), ui::TwipsRect(row.left, row.top, row.width, row.height));
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            EXPECT_EQ(edit->maxLength(), row.maxLength);
        }
    }
    // The index gives the place: 7 is TempIce, in Frame5 on the second row, so its top is 240 +
    // 360 * 1 = 600 twips.
    for (int i = 0; i < kResults.size(); ++i) {
        SCOPED_TRACE(kResults[i].toStdString());
        QLineEdit* result = box(kResults[i]);
        EXPECT_EQ(result->parentWidget()->objectName(), i < 6 ? "Frame4" : "Frame5");
        EXPECT_EQ(result->geometry(), ui::TwipsRect(1200, 240 + 360 * (i % 6), 852, 288));
        EXPECT_TRUE(result->text().isEmpty());
    }

    // Captions, colours, labels and the accessible names that come from them.
    const auto caption = [&](const char* frame) {
        return Find<QGroupBox>(window.get(), frame)->title();
    };
    const auto colour = [&](const char* name) {
        return Find<QWidget>(window.get(), name)->palette().color(QPalette::WindowText);
    };
    EXPECT_EQ(caption("Frame1"), "Input Values @ Atmosphere");
    EXPECT_EQ(colour("Frame1"), QColor(255, 0, 0));
    EXPECT_EQ(caption("Frame6"), "Input Pressure");
    EXPECT_EQ(caption("Frame2"), "Units");
    EXPECT_EQ(colour("Frame2"), QColor(0, 0, 128));
    EXPECT_EQ(caption("Frame3"), "Calculated Values @ Pressure");
    EXPECT_EQ(colour("Frame3"), QColor(255, 0, 255));
    EXPECT_EQ(caption("Frame4"), "Over Water");
    EXPECT_EQ(colour("Frame4"), QColor(0, 128, 0));
    EXPECT_EQ(caption("Frame5"), "Over Ice");
    EXPECT_EQ(colour("Frame5"), QColor(0, 0, 255));
    EXPECT_EQ(Find<QRadioButton>(window.get(), "IpAtAtmosphere")->text(), "@ atmospheric");
    EXPECT_EQ(Find<QRadioButton>(window.get(), "IpAtPressure")->text(), "@ pressure");
    EXPECT_TRUE(Find<QRadioButton>(window.get(), "IpAtAtmosphere")->isChecked());

    const std::vector<std::pair<const char*, const char*>> labels{
        {"DpInput", "Dewpoint"}, {"TempInput", "Temperature"}, {"RhInput", "% RH"},
        {"PressInput", "Value"}, {"TempUnits", "Temperature"}, {"PressUnits", "Pressure"},
        {"DpWater", "Dewpoint"}, {"RhWater", "%RH"},           {"SwvpWater", "SWVP"},
        {"DpIce", "Frostpoint"}, {"PpmvIce", "PPMV"},          {"WvpIce", "WVP"}};
    for (const auto& [name, label] : labels) {
        SCOPED_TRACE(name);
        QWidget* control = Find<QWidget>(window.get(), name);
        // The label is found through its buddy link, so the test also proves that the link to the
        // control exists.
        const QList<QLabel*> all = window->findChildren<QLabel*>();
        const auto buddy =
            std::find_if(all.begin(), all.end(), [&](QLabel* l) { return l->buddy() == control; });
        ASSERT_NE(buddy, all.end());
        EXPECT_EQ((*buddy)->text(), label);
        EXPECT_TRUE(control->accessibleName().startsWith(QString::fromLatin1(label)));
    }
    // Result boxes add their frame's caption, which tells a screen reader user which of two
    // similar boxes has the focus.
    EXPECT_EQ(box("DpWater")->accessibleName(), "Dewpoint, Over Water");
    EXPECT_EQ(box("DpIce")->accessibleName(), "Frostpoint, Over Ice");

    for (const QString& name : kInputs + kResults + QStringList{"TempUnits", "PressUnits"}) {
        EXPECT_EQ(Find<QWidget>(window.get(), name)->palette().color(QPalette::Base),
                  QColor(192, 192, 192))
            << name.toStdString();
    }
    const QFont go = Find<QPushButton>(window.get(), "Calculate")->font();
    EXPECT_EQ(Find<QPushButton>(window.get(), "Calculate")->text(), "GO");
    EXPECT_EQ(go.family(), "Century Gothic");
    EXPECT_EQ(go.pointSizeF(), 12.0);
    EXPECT_EQ(go.weight(), 600);
    EXPECT_TRUE(Find<QPushButton>(window.get(), "PrintCommand")->text().isEmpty());
    EXPECT_FALSE(Find<QPushButton>(window.get(), "PrintCommand")->icon().isNull());

    EXPECT_EQ(Find<QComboBox>(window.get(), "TempUnits")->currentText(), "F");
    EXPECT_EQ(Find<QComboBox>(window.get(), "PressUnits")->currentText(), "psia");
    EXPECT_EQ(Find<QComboBox>(window.get(), "PressUnits")->count(), 6);
    EXPECT_EQ(text("PressInput"), "14.7");
    EXPECT_TRUE(h.messenger.messages().empty()) << "no prompt while the window loads";
}

// The focus chain; of the two options, Tab stops only at the checked one.
TEST_F(RhWindowTest, TabOrder) {
    QStringList order;
    QWidget* start = Find<QWidget>(window.get(), "Calculate");
    QWidget* w = start;
    // The focus chain is a ring, so following it from GO ends back at GO. It also holds widgets
    // that take no focus, which the condition leaves out together with the window itself.
    do {
        if (w->focusPolicy() != Qt::NoFocus && w->isVisibleTo(window.get()) && w != window.get()) {
            order << w->objectName();
        }
        w = w->nextInFocusChain();
    } while (w != start);
    // Calculate comes first only because the walk starts there; what the test fixes is the cyclic
    // order.
    const QStringList expected =
        QStringList{"Calculate", "DpInput", "TempInput", "RhInput", "TempUnits", "PressUnits"} +
        kResults + QStringList{"PrintCommand", "IpAtPressure", "IpAtAtmosphere", "PressInput"};
    EXPECT_EQ(order, expected);
}

TEST_F(RhWindowTest, UserFocusEmptiesInputBoxesAndEnablesEdit) {
    for (const QString& name : kInputs) {
        SCOPED_TRACE(name.toStdString());
        set(name, "12");
        // Disabled first, so that the focus change is what explains the menu being enabled
        // afterwards.
        h.editMenu.setEditEnabled(false);
        test::ClickFocus(box(name));
        EXPECT_TRUE(text(name).isEmpty());
        EXPECT_TRUE(h.editMenu.enabled());
    }
    // Focus enables the Edit menu here as well, but it must not empty a calculated value.
    for (const QString& name : kResults) {
        SCOPED_TRACE(name.toStdString());
        set(name, "7.00");
        h.editMenu.setEditEnabled(false);
        test::ClickFocus(box(name));
        EXPECT_EQ(text(name), "7.00");
        EXPECT_TRUE(h.editMenu.enabled());
    }
    // Tab counts as the user's move.
    set("TempInput", "20");
    test::ClickFocus(box("DpInput"));
    QTest::keyClick(box("DpInput"), Qt::Key_Tab);
    EXPECT_TRUE(box("TempInput")->hasFocus());
    EXPECT_TRUE(text("TempInput").isEmpty());
}

// A message box takes the focus away; when it closes the focus comes back to the box, which
// keeps its text, so pressing GO again reads the same entry.
TEST_F(RhWindowTest, FocusReturningAfterAMessageKeepsTheText) {
    test::TypeInto(box("DpInput"), "1a");
    set("TempInput", "68");
    int focusBack = 0;
    // Runs while the window shows its message, in place of a user closing a message box. A real
    // modal dialog takes the activation away and gives it back, so the input box goes through a
    // true loss and return of focus.
    h.messenger.onShow = [&](const Message&) {
        // Hides the fixture's box() inside this lambda.
        QDialog box(window.get());
        box.setModal(true);
        box.show();
        box.activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return box.isActiveWindow(); }));
        box.close();
        // The window manager's part: the window under the closed box becomes active again.
        const std::size_t before = h.editMenu.changes.size();
        // The number of menu changes was read before this call because the focus may return at
        // once; a later change is the sign that a box received it.
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->isActiveWindow(); }));
        // The box received the focus again.
        EXPECT_TRUE(QTest::qWaitFor([&] { return h.editMenu.changes.size() > before; }));
        ++focusBack;
    };
    test::PressEnter(box("DpInput"));
    EXPECT_EQ(h.messenger.textsAndTitles(),
              std::vector<std::string>{"Invalid input character|Error"});
    // Without this count the test could pass with the handler never run to its end.
    EXPECT_EQ(focusBack, 1);
    EXPECT_TRUE(box("DpInput")->hasFocus());
    // Focus by a click or Tab would have emptied the box; this return must not.
    EXPECT_EQ(text("DpInput"), "1a");
}

TEST_F(RhWindowTest, GoAndEnterCalculate) {
    // degF, as the window starts: 50 and 68 degF fall on the slots of 10 and 20 degC.
    const QStringList expected{"50.00", "68.00", "92.31", "134340.89", "12000", "13000",
                               "50.00", "68.00", "92.16", "102257.27", "9400",  "10200"};
    // Click presses GO with the mouse; the other entries name the widget in which Enter is
    // pressed, GO itself included.
    for (const QString& where : QStringList{"Click", "Calculate"} + kInputs) {
        SCOPED_TRACE(where.toStdString());
        // Emptied before each round, so numbers left by the previous one cannot pass for new ones.
        for (const QString& name : kResults) set(name, "");
        set("DpInput", "50");
        set("TempInput", "68");
        set("RhInput", "");
        set("PressInput", "14.7");
        if (where == "Click") {
            clickGo();
        } else {
            test::PressEnter(Find<QWidget>(window.get(), where));
        }
        // Over water 12000 / 13000 is 92.31 % and 12000 / (101325 - 12000) is 134340.89 PPMV; over
        // ice 9400 / 10200 is 92.16 % and 9400 / (101325 - 9400) is 102257.27 PPMV.
        EXPECT_EQ(results(), expected);
    }
    EXPECT_TRUE(h.messenger.messages().empty());

    // Other keys do nothing special.
    for (const QString& name : kResults) set(name, "");
    QTest::keyClick(box("DpInput"), Qt::Key_Escape);
    QTest::keyClick(box("TempInput"), Qt::Key_A);
    QTest::keyClick(Find<QWidget>(window.get(), "Calculate"), Qt::Key_Tab);
    // Twelve empty texts: none of the three keys started a calculation.
    EXPECT_EQ(results(), QStringList(12, QString()));
}

TEST_F(RhWindowTest, ResultsStayUntilTheNextCalculation) {
    set("DpInput", "50");
    set("TempInput", "68");
    clickGo();
    const QStringList calculated = results();
    // Makes sure there are results to preserve; comparing empty lists later would prove nothing.
    ASSERT_EQ(calculated[4], "12000");

    // Rejected inputs leave the results as they are.
    set("RhInput", "50");
    // Dewpoint, temperature and humidity are now all filled, one more than a calculation takes.
    clickGo();
    EXPECT_EQ(h.messenger.texts(), std::vector<std::string>{"Too many inputs have been entered"});
    EXPECT_EQ(results(), calculated);

    // So do the unit lists and the pressure reference.
    QTest::keyClick(Find<QComboBox>(window.get(), "TempUnits"), Qt::Key_Down);
    EXPECT_EQ(Find<QComboBox>(window.get(), "TempUnits")->currentText(), "C");
    QTest::mouseClick(Find<QRadioButton>(window.get(), "IpAtPressure"), Qt::LeftButton);
    EXPECT_EQ(results(), calculated);
    // Still the one message from before: changing the temperature unit asks nothing, unlike
    // changing the pressure unit.
    EXPECT_EQ(h.messenger.messages().size(), 1u);

    // A failed calculation empties all twelve.
    set("DpInput", "5");
    set("TempInput", "");
    set("RhInput", "0");
    h.messenger.clear();
    // A humidity of 0 is within range, so the failure comes from the calculation itself: air with
    // a dewpoint of 5 degC cannot have 0 %RH. The trailing blank belongs to the message text.
    clickGo();
    EXPECT_EQ(h.messenger.textsAndTitles(), std::vector<std::string>{"Invalid input |Error"});
    EXPECT_EQ(results(), QStringList(12, QString()));
}

// Both corrected vapour pressures lie above their tables at 5000 psia: one message per press.
TEST_F(RhWindowTest, OutOfRangeIsReportedOncePerPress) {
    QTest::keyClick(Find<QComboBox>(window.get(), "TempUnits"), Qt::Key_Down);  // C
    set("DpInput", "20");
    set("TempInput", "30");
    set("PressInput", "5000");
    // 5000 / 14.7 is about 340, so the 13000 Pa at 20 degC grows to some 4.4 million Pa. The
    // second press shows that the report is made again for a new press, not just once per window.
    for (int press = 0; press < 2; ++press) {
        h.messenger.clear();
        clickGo();
        EXPECT_EQ(h.messenger.textsAndTitles(),
                  std::vector<std::string>{"Value out of range|Input Error"});
        EXPECT_EQ(results(), QStringList(12, QString()));
    }
}

// Red stands for atmosphere and magenta for pressure. The frames exchange colours along with their
// captions, while the option buttons keep their own colour whichever is checked.
TEST_F(RhWindowTest, OptionsSwapTheFrameCaptions) {
    auto* frame1 = Find<QGroupBox>(window.get(), "Frame1");
    auto* frame3 = Find<QGroupBox>(window.get(), "Frame3");
    auto* atPressure = Find<QRadioButton>(window.get(), "IpAtPressure");
    auto* atAtmosphere = Find<QRadioButton>(window.get(), "IpAtAtmosphere");
    const auto colour = [](QWidget* w) { return w->palette().color(QPalette::WindowText); };
    const QColor red(255, 0, 0), magenta(255, 0, 255);

    QTest::mouseClick(atPressure, Qt::LeftButton);
    EXPECT_TRUE(atPressure->isChecked());
    EXPECT_EQ(frame1->title(), "Input Values @ Pressure");
    EXPECT_EQ(colour(frame1), magenta);
    EXPECT_EQ(frame3->title(), "Calculated Values @ Atmosphere");
    EXPECT_EQ(colour(frame3), red);
    EXPECT_EQ(colour(atAtmosphere), red);
    EXPECT_EQ(colour(atPressure), magenta);

    QTest::mouseClick(atAtmosphere, Qt::LeftButton);
    EXPECT_EQ(frame1->title(), "Input Values @ Atmosphere");
    EXPECT_EQ(colour(frame1), red);
    EXPECT_EQ(frame3->title(), "Calculated Values @ Pressure");
    EXPECT_EQ(colour(frame3), magenta);
    EXPECT_EQ(colour(atAtmosphere), red);
    EXPECT_EQ(colour(atPressure), magenta);
    EXPECT_TRUE(h.messenger.messages().empty());
}

TEST_F(RhWindowTest, PressureUnitPrompt) {
    auto* units = Find<QComboBox>(window.get(), "PressUnits");

    // No: the text stays and is read in the new unit, 14.7 psig being two atmospheres.
    h.messenger.answer(MessageAnswer::No);
    // The prompt comes up during this key press, so the answer has to be set beforehand.
    QTest::keyClick(units, Qt::Key_Down);
    ASSERT_EQ(h.messenger.messages().size(), 1u);
    // Refers into the messenger's list, so it is read before the next prompt adds to that list.
    const Message& prompt = h.messenger.messages()[0];
    EXPECT_EQ(prompt.text, "Set Pressure to Atmospheric");
    EXPECT_EQ(prompt.title, "Resetting Pressure Units");
    EXPECT_EQ(prompt.icon, MessageIcon::Question);
    EXPECT_EQ(prompt.buttons, MessageButtons::YesNo);
    // With No as the default, pressing Enter at the prompt leaves the pressure text alone.
    EXPECT_EQ(prompt.defaultAnswer, MessageAnswer::No);
    EXPECT_EQ(units->currentText(), "psig");
    EXPECT_EQ(text("PressInput"), "14.7");
    set("DpInput", "-58");  // -50 degC: slot 500, 6000 Pa over water
    set("TempInput", "68");
    clickGo();
    // (14.7 + 14.7) / 14.7 = 2, and the vapour pressure scales with that ratio: 2 * 6000 Pa.
    EXPECT_EQ(text("WvpWater"), "12000");

    // Yes: the unit's atmospheric value.
    h.messenger.answer(MessageAnswer::Yes);
    // End jumps to the last of the six units in a single change, so just one more prompt appears.
    QTest::keyClick(units, Qt::Key_End);
    EXPECT_EQ(units->currentText(), "KPa");
    EXPECT_EQ(text("PressInput"), "100");
    EXPECT_EQ(h.messenger.messages().size(), 2u);
    clickGo();
    // 100 KPa counts as one atmosphere here, so the ratio is 1 and the 6000 Pa come back unscaled.
    EXPECT_EQ(text("WvpWater"), "6000");
}

}  // namespace
}  // namespace hygro::rh
