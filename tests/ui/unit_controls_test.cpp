// The unit selectors bound to a unit state: the load steps, and the pressure-unit prompt that
// only the user's own choice of a unit raises.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

#include "tests/support/recording_messenger.h"
#include "ui/unit_controls.h"

namespace hygro::ui {
namespace {

// Builds bare widgets in an unshown window, binds them to a unit state and a recording messenger,
// then drives them and checks state, texts and messages together. Binding happens in SetUp, so
// each test starts from the loaded values. The messenger stands in for the user at the prompt: a
// test sets the answer first, then picks a unit.
class UnitControlsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* input = new QGroupBox(&window);
        auto* result = new QGroupBox(&window);
        // The fields are filled by position, and the two lists share a type, as do the two
        // options, so a swapped pair would still compile. Both options have `input` as parent,
        // which makes them exclude each other.
        widgets = {new QComboBox(&window),
                   new QComboBox(&window),
                   new QLineEdit(&window),
                   new QRadioButton(input),
                   new QRadioButton(input),
                   input,
                   result};
        BindUnitControls(widgets, state, messenger);
    }
    // Picks the list entry at `index` as the user does.
    void pickPressureUnit(int index) {
        widgets.pressUnits->setCurrentIndex(index);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is sent by
        // hand. It also goes out when the index is unchanged, as when 3 is picked twice.
        Q_EMIT widgets.pressUnits->activated(index);
    }

    QWidget window;
    UnitWidgets widgets{};
    UnitState state;
    test::RecordingMessenger messenger;
};

TEST_F(UnitControlsTest, LoadsInFahrenheitAndPsiaAtAtmosphereWithoutAsking) {
    // Checked after the binding has written its starting values, so a prompt raised by those
    // writes would show here.
    EXPECT_TRUE(messenger.messages().empty());
    EXPECT_EQ(state.Temperature, TempUnit::Fahrenheit);
    EXPECT_EQ(state.Pressure, PressureUnit::Psia);
    EXPECT_EQ(state.Reference, PressureReference::InputsAtAtmosphere);
    EXPECT_TRUE(state.ReferenceArmed);
    EXPECT_EQ(widgets.pressure->text(), QStringLiteral("14.7"));
    EXPECT_EQ(widgets.tempUnits->currentText(), QStringLiteral("F"));
    EXPECT_EQ(widgets.pressUnits->currentText(), QStringLiteral("psia"));
    EXPECT_TRUE(widgets.atAtmosphere->isChecked());
    EXPECT_EQ(widgets.inputFrame->title(), QStringLiteral("Input Values @ Atmosphere"));
    EXPECT_EQ(widgets.resultFrame->title(), QStringLiteral("Calculated Values @ Pressure"));
}

TEST_F(UnitControlsTest, AsksOnlyWhenArmedAndWritesTheAtmosphereOnYes) {
    state.ReferenceArmed = false;
    pickPressureUnit(3);
    EXPECT_TRUE(messenger.messages().empty());
    // A disarmed pick leaves the state's unit alone too, not just the prompt.
    EXPECT_EQ(state.Pressure, PressureUnit::Psia);

    state.ReferenceArmed = true;
    messenger.answer(MessageAnswer::Yes);
    pickPressureUnit(3);
    EXPECT_EQ(state.Pressure, PressureUnit::Barg);
    EXPECT_EQ(widgets.pressure->text(), QStringLiteral("0"));
    ASSERT_EQ(messenger.messages().size(), 1u);
    EXPECT_EQ(messenger.messages()[0],
              (Message{"Set Pressure to Atmospheric", "Resetting Pressure Units",
                       MessageIcon::Question, MessageButtons::YesNo, MessageAnswer::No}));

    messenger.answer(MessageAnswer::No);
    pickPressureUnit(5);
    // No still changes the unit; it only keeps the "0" where Yes would have written "100".
    EXPECT_EQ(state.Pressure, PressureUnit::KPa);
    EXPECT_EQ(widgets.pressure->text(), QStringLiteral("0")) << "No leaves the text";

    // Indexed by list position, which must equal the enum's value: 3 is Barg with "0", 5 is KPa
    // with "100". Neighbouring entries differ, so a pick that failed to write its text would be
    // noticed.
    const char* expected[] = {"14.7", "0", "1", "0", "0.1", "100"};
    for (int unit = 0; unit < 6; ++unit) {
        messenger.answer(MessageAnswer::Yes);
        pickPressureUnit(unit);
        EXPECT_EQ(static_cast<int>(state.Pressure), unit);
        EXPECT_EQ(widgets.pressure->text(), QLatin1String(expected[unit]));
    }
}

TEST_F(UnitControlsTest, TemperatureListAndOptionsSetTheState) {
    widgets.tempUnits->setCurrentIndex(1);
    Q_EMIT widgets.tempUnits->activated(1);
    EXPECT_EQ(state.Temperature, TempUnit::Celsius);

    // click() sends the button's own signals, so none is emitted by hand here.
    widgets.atPressure->click();
    EXPECT_EQ(state.Reference, PressureReference::InputsAtPressure);
    EXPECT_EQ(widgets.inputFrame->title(), QStringLiteral("Input Values @ Pressure"));
    EXPECT_EQ(widgets.resultFrame->title(), QStringLiteral("Calculated Values @ Atmosphere"));
    widgets.atAtmosphere->click();
    EXPECT_EQ(state.Reference, PressureReference::InputsAtAtmosphere);
    EXPECT_TRUE(messenger.messages().empty());
}

}  // namespace
}  // namespace hygro::ui
