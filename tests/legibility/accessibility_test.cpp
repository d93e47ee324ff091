// What the windows tell screen readers, read through the accessible interfaces the bridge to the
// accessibility bus reads: the lists' and frames' own names, the units in the fields'
// descriptions as the selections change, and child windows partly out of view still showing.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "calculators/moisture/moisture_window.h"
#include "calculators/natgas/natgas_window.h"
#include "calculators/rh/rh_window.h"
#include "tests/support/fixture_tables.h"
#include "tests/support/widget_driver.h"

namespace hygro {
namespace {

// Opens calculator windows one at a time, drives them as a user would and compares the text from
// Qt's accessible interface with the widgets' own properties or with fixed strings. Read is the
// shared probe: it queries the interface anew on each call, and an object without one gives
// "(none)", so a comparison fails instead of dereferencing null. In the fixture, open must come
// before description, choose, type and go, because these search the window it stored. The last
// test needs no calculator and places a bare child window in a QMdiArea.
QString Read(QObject* object, QAccessible::Text text) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(text) : QStringLiteral("(none)");
}

class CalculatorAccessTest : public ::testing::Test {
  protected:
    void SetUp() override { h_.state.tables = test::ShippedTables(); }
    // The new window is built before reset deletes the old one, so both exist for a moment. The
    // returned pointer stays owned by window_ and dangles after the next open.
    QWidget* open(const ui::ChildFactory& create) {
        window_.reset(create(h_.context).content);
        test::ShowWindow(window_.get());
        return window_.get();
    }
    QString description(const char* name) const {
        return Read(test::Find<QWidget>(window_.get(), QLatin1String(name)),
                    QAccessible::Description);
    }
    void choose(const char* list, int index) {
        auto* box = test::Find<QComboBox>(window_.get(), QLatin1String(list));
        box->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so it is emitted by hand, after the index has changed.
        Q_EMIT box->activated(index);
    }
    void type(const char* box, const char* text) {
        test::TypeInto(test::Find<QLineEdit>(window_.get(), QLatin1String(box)),
                       QLatin1String(text));
    }
    // The click is delivered before the call returns, so tests read the results straight after it
    // without waiting.
    void go() {
        QTest::mouseClick(test::Find<QPushButton>(window_.get(), QStringLiteral("Calculate")),
                          Qt::LeftButton);
    }

    test::WindowHarness h_;
    // Declared after h_, so it is destroyed first, while the harness whose context built the
    // window still exists.
    std::unique_ptr<QWidget> window_;
};

// Every list reads the name its window gave it and shows its entry as its value; every frame
// reads its own caption, nested frames included.
TEST_F(CalculatorAccessTest, ListsAndFramesReadTheirOwnNames) {
    for (const ui::ChildFactory& create :
         {ui::ChildFactory(rh::CreateWindow), ui::ChildFactory(moisture::CreateWindow),
          ui::ChildFactory(natgas::CreateWindow)}) {
        QWidget* window = open(create);
        for (QComboBox* list : window->findChildren<QComboBox*>()) {
            // Stops the test on an empty name; otherwise the next comparison could pass with both
            // sides empty.
            ASSERT_FALSE(list->accessibleName().isEmpty()) << list->objectName().toStdString();
            EXPECT_EQ(Read(list, QAccessible::Name), list->accessibleName());
            EXPECT_EQ(Read(list, QAccessible::Value), list->currentText());
        }
        for (QGroupBox* frame : window->findChildren<QGroupBox*>()) {
            EXPECT_EQ(Read(frame, QAccessible::Name), frame->title())
                << frame->objectName().toStdString();
        }
    }
    // The loop left the natgas window open, so rh is opened again. The loop compares widgets with
    // themselves; the literals here pin the actual wording.
    QWidget* rh = open(rh::CreateWindow);
    EXPECT_EQ(Read(test::Find<QComboBox>(rh, QStringLiteral("TempUnits")), QAccessible::Name),
              QStringLiteral("Temperature, Units"));
    EXPECT_EQ(Read(test::Find<QGroupBox>(rh, QStringLiteral("Frame4")), QAccessible::Name),
              QStringLiteral("Over Water"));
    // The frames' captions swap with the pressure reference; so do their names.
    test::Find<QRadioButton>(rh, QStringLiteral("IpAtPressure"))->click();
    EXPECT_EQ(Read(test::Find<QGroupBox>(rh, QStringLiteral("Frame3")), QAccessible::Name),
              QStringLiteral("Calculated Values @ Atmosphere"));
}

// One row of a table: the object name to look up and the description expected from it.
struct Described {
    const char* field;
    const char* unit;
};

// No selection or calculation is made here, so these are the units of freshly opened windows;
// result fields must describe theirs before the first calculation too.
TEST_F(CalculatorAccessTest, FieldsDescribeTheirUnits) {
    open(rh::CreateWindow);
    for (const Described& d : std::initializer_list<Described>{{"DpInput", "degF"},
                                                               {"TempInput", "degF"},
                                                               {"RhInput", "%RH"},
                                                               {"PressInput", "psia"},
                                                               {"DpWater", "degF"},
                                                               {"TempIce", "degF"},
                                                               {"RhWater", "%RH"},
                                                               {"PpmvIce", "ppmv"},
                                                               {"WvpWater", "Pa"},
                                                               {"SwvpIce", "Pa"}}) {
        // The message names the window and field, as the rows share this one line and the loop
        // goes on after a mismatch.
        EXPECT_EQ(description(d.field), QLatin1String(d.unit)) << "ideal_gas " << d.field;
    }
    open(moisture::CreateWindow);
    for (const Described& d : std::initializer_list<Described>{{"DpIn", "degF"},
                                                               {"PpmvIn", "ppmv"},
                                                               {"PpmwIn", "ppmw"},
                                                               {"PressIn", "psia"},
                                                               {"DpIce", "degF"},
                                                               {"PpmvWater", "ppmv"},
                                                               {"PpmwIce", "ppmw"}}) {
        EXPECT_EQ(description(d.field), QLatin1String(d.unit)) << "ppm " << d.field;
    }
    open(natgas::CreateWindow);
    // The pressure field here expects psig, where the two windows above expect psia.
    for (const Described& d : std::initializer_list<Described>{{"DpInput", "degF"},
                                                               {"LbInput", "lb/MMscf"},
                                                               {"PressureIp", "psig"},
                                                               {"DpOut", "degF"},
                                                               {"LbOut", "lb/MMscf"},
                                                               {"ppmmol", "ppmv"},
                                                               {"mgm3", "mg/m3"}}) {
        EXPECT_EQ(description(d.field), QLatin1String(d.unit)) << "Nat_Gas " << d.field;
    }
}

// The inputs' units follow the selection at once; the results keep the unit they were
// calculated in until the next GO.
TEST_F(CalculatorAccessTest, UnitsFollowTheSelectionAndTheCalculation) {
    open(rh::CreateWindow);
    choose("TempUnits", 1);
    EXPECT_EQ(description("DpInput"), QStringLiteral("degC"));
    EXPECT_EQ(description("DpWater"), QStringLiteral("degF"));
    // Set before the pressure unit changes, so a question asked during the change finds its
    // answer.
    h_.messenger.answer(MessageAnswer::No);
    choose("PressUnits", 5);
    EXPECT_EQ(description("PressInput"), QStringLiteral("KPa"));
    type("DpInput", "10");
    type("TempInput", "20");
    // Typed explicitly, so the calculation does not depend on what the box holds after the unit
    // change.
    type("PressInput", "100");
    go();
    EXPECT_EQ(description("DpWater"), QStringLiteral("degC"));
    EXPECT_EQ(description("TempIce"), QStringLiteral("degC"));

    // Same harness, new window: DpOut starts in degF although the rh results above ended in degC.
    open(natgas::CreateWindow);
    choose("TempUnits", 1);
    EXPECT_EQ(description("DpInput"), QStringLiteral("degC"));
    EXPECT_EQ(description("DpOut"), QStringLiteral("degF"));
    type("DpInput", "0");
    go();
    EXPECT_EQ(description("DpOut"), QStringLiteral("degC"));
}

// A child window is showing while any part of it is in the client area, as the notes that
// open past its lower edge are; one wholly outside it is not.
TEST(ChildWindowAccessTest, ShowingWhilePartlyInView) {
    QMdiArea area;
    area.resize(400, 300);
    test::ShowWindow(&area);
    // addSubWindow reparents the content, so the area's destruction on leaving the test deletes it
    // along with its subwindow.
    auto* content = new QWidget;
    content->setFixedSize(278, 142);
    QMdiSubWindow* window = area.addSubWindow(content);
    // A subwindow added to an area already on screen stays hidden until it is shown.
    window->show();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window);
    ASSERT_NE(accessible, nullptr);

    // With content 278 by 142, the window reaches at least x 448 and y 361 in an area of 400 by
    // 300, so it is cut at the right as well, leaving about 230 by 81 pixels in view.
    window->move(170, 219);  // its lower part below the area's edge
    EXPECT_FALSE(accessible->state().invisible);
    EXPECT_FALSE(accessible->state().offscreen);
    EXPECT_EQ(accessible->text(QAccessible::Name), window->windowTitle());
    // Guards the child(0) call below, which is dereferenced at once.
    ASSERT_EQ(accessible->childCount(), 1);
    EXPECT_EQ(accessible->child(0)->object(), content);

    // The top left corner is now past both the right edge at 400 and the lower edge at 300, so no
    // part remains in view.
    window->move(420, 320);
    EXPECT_TRUE(accessible->state().offscreen);
    // Hiding is reported through invisible, a separate flag from the offscreen one that position
    // sets.
    window->hide();
    EXPECT_TRUE(accessible->state().invisible);
}

}  // namespace
}  // namespace hygro
