#include <gtest/gtest.h>

#include <cmath>

#include "core/units.h"
#include "tests/support/recording_messenger.h"

namespace hygro {
namespace {

struct PressureCase {
    const char* name;
    const char* text;
    int unit;
    int atPressure;
    double pa;
    double ratio;
};

class ConvertPressureTest : public ::testing::TestWithParam<PressureCase> {};

TEST_P(ConvertPressureTest, PaAndRatio) {
    const PressureCase& c = GetParam();
    UnitState state;
    state.PressUnit = c.unit;
    state.InputsAtPressure = c.atPressure;
    ASSERT_TRUE(ConvertPressure(c.text, state));
    EXPECT_NEAR(state.PressurePa, c.pa, 1e-9 * std::fabs(c.pa));
    EXPECT_NEAR(state.PressureRatio, c.ratio, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Units, ConvertPressureTest,
    ::testing::Values(PressureCase{"Psia14_7", "14.7", 0, 0, 101325, 1.0},
                      PressureCase{"Psig0", "0", 1, 0, 101325, 1.0},
                      PressureCase{"Bara1", "1", 2, 0, 101325, 1.0},
                      PressureCase{"Barg0", "0", 3, 0, 101325, 1.0},
                      PressureCase{"MPa0_1", "0.1", 4, 0, 101325, 1.0},
                      PressureCase{"KPa100", "100", 5, 0, 101325, 1.0},
                      PressureCase{"Bara2AtAtmosphere", "2", 2, 0, 202650, 2.0},
                      PressureCase{"Bara2AtPressure", "2", 2, 1, 202650, 0.5},
                      PressureCase{"Psia29_4AtPressure", "29.4", 0, 1, 202650, 0.5},
                      PressureCase{"NegativeGaugePassesThrough", "-29.4", 1, 0, -101325, -1.0},
                      PressureCase{"BlanksAround", "  14.7 ", 0, 0, 101325, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConvertPressure, EvaluatesLeftToRightAsWritten) {
    UnitState state;
    state.PressUnit = 0;
    ASSERT_TRUE(ConvertPressure("14.7", state));
    EXPECT_EQ(state.PressurePa, 14.7 / 14.7 * 101325);
    EXPECT_EQ(state.PressureRatio, 1.0);
}

TEST(ConvertPressure, Failures) {
    UnitState state;
    state.PressurePa = 5.0;
    state.PressureRatio = 7.0;
    EXPECT_FALSE(ConvertPressure("abc", state));
    EXPECT_FALSE(ConvertPressure("", state));
    EXPECT_EQ(state.PressurePa, 5.0);
    EXPECT_EQ(state.PressureRatio, 7.0);

    // A vacuum with the inputs at pressure: no reciprocal; the vacuum shows in PressurePa.
    state.InputsAtPressure = 1;
    EXPECT_FALSE(ConvertPressure("0", state));
    EXPECT_EQ(state.PressurePa, 0.0);
    EXPECT_EQ(state.PressureRatio, 7.0);

    // At atmosphere a vacuum converts; the validation reports it.
    state.InputsAtPressure = 0;
    EXPECT_TRUE(ConvertPressure("0", state));
    EXPECT_EQ(state.PressureRatio, 0.0);
}

TEST(Fahrenheit, TheTwoConstantsStayApart) {
    EXPECT_DOUBLE_EQ(FahrenheitToCelsius(212), (212 - 32) * 0.5555555);
    EXPECT_LT(FahrenheitToCelsius(212), 100.0);
    EXPECT_DOUBLE_EQ(FahrenheitToCelsius(212, kFahrenheitFactorShort), 180 * 0.555555);
    EXPECT_DOUBLE_EQ(CelsiusToFahrenheit(10), 10 / 0.5555555 + 32);
    EXPECT_DOUBLE_EQ(CelsiusToFahrenheit(10, kFahrenheitFactorShort), 10 / 0.555555 + 32);
}

TEST(SelectPressureUnit, AsksOnlyWhenArmedAndWritesTheAtmosphereOnYes) {
    test::RecordingMessenger messenger;
    UnitState state;
    EXPECT_EQ(SelectPressureUnit(state, 3, messenger), std::nullopt);
    EXPECT_TRUE(messenger.messages().empty());
    EXPECT_EQ(state.PressUnit, 0);

    state.ReferenceArmed = true;
    messenger.answer(MessageAnswer::Yes);
    EXPECT_EQ(SelectPressureUnit(state, 3, messenger), "0");
    EXPECT_EQ(state.PressUnit, 3);
    ASSERT_EQ(messenger.messages().size(), 1u);
    const Message& asked = messenger.messages()[0];
    EXPECT_EQ(asked, (Message{"Set Pressure to Atmospheric", "Resetting Pressure Units",
                              MessageIcon::Question, MessageButtons::YesNo, MessageAnswer::No}));

    messenger.answer(MessageAnswer::No);
    EXPECT_EQ(SelectPressureUnit(state, 5, messenger), std::nullopt);
    EXPECT_EQ(state.PressUnit, 5);

    const char* expected[] = {"14.7", "0", "1", "0", "0.1", "100"};
    for (int unit = 0; unit < 6; ++unit) {
        messenger.answer(MessageAnswer::Yes);
        EXPECT_EQ(SelectPressureUnit(state, unit, messenger), expected[unit]);
    }
}

TEST(CaptionsForReference, RedFollowsTheAtmosphere) {
    const FrameCaptions atmosphere = CaptionsForReference(0);
    EXPECT_EQ(atmosphere.inputCaption, "Input Values @ Atmosphere");
    EXPECT_TRUE(atmosphere.inputRed);
    EXPECT_EQ(atmosphere.resultCaption, "Calculated Values @ Pressure");
    EXPECT_FALSE(atmosphere.resultRed);
    const FrameCaptions pressure = CaptionsForReference(1);
    EXPECT_EQ(pressure.inputCaption, "Input Values @ Pressure");
    EXPECT_FALSE(pressure.inputRed);
    EXPECT_EQ(pressure.resultCaption, "Calculated Values @ Atmosphere");
    EXPECT_TRUE(pressure.resultRed);
}

}  // namespace
}  // namespace hygro
