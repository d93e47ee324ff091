/*
 * Checks how pressure texts become pascals and a ratio to one atmosphere, and how units are found
 * by list position or by name. ConvertPressure reads its unit and reference from a UnitState and
 * writes both results back into it, so the tests fill the state first and inspect it afterwards.
 * The reference decides whether the ratio is pressure over atmosphere or the reciprocal. The
 * remaining tests fix the two Fahrenheit factors, the texts for one atmosphere and the frame
 * captions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/units.h"
#include "tests/support/unit_names.h"

namespace hygro {
namespace {

using namespace test::units;

// One conversion: the text and the state's settings going in, then the two results expected back.
struct PressureCase {
    const char* name;
    const char* text;
    PressureUnit unit;
    PressureReference reference;
    double pa;
    // Pressure over 101325 Pa with the inputs at atmosphere, its reciprocal with the inputs at
    // pressure: 2 bara is 202650 Pa and gives 2.0 or 0.5.
    double ratio;
};

class ConvertPressureTest : public ::testing::TestWithParam<PressureCase> {};

TEST_P(ConvertPressureTest, PaAndRatio) {
    const PressureCase& c = GetParam();
    UnitState state;
    state.Pressure = c.unit;
    state.Reference = c.reference;
    ASSERT_TRUE(ConvertPressure(c.text, state));
    // The tolerance scales with the expected value, and fabs keeps it positive for the case of
    // -101325 Pa; a negative tolerance would fail even an exact match.
    EXPECT_NEAR(state.PressurePa, c.pa, 1e-9 * std::fabs(c.pa));
    EXPECT_NEAR(state.PressureRatio, c.ratio, 1e-12);
}

// The name becomes part of the test's name, where GoogleTest takes letters, digits and underscores
// and wants no duplicates; hence 14_7 for 14.7.
INSTANTIATE_TEST_SUITE_P(
    Units, ConvertPressureTest,
    ::testing::Values(
        PressureCase{"Psia14_7", "14.7", PressureUnit::Psia, kAtAtmosphere, 101325, 1.0},
        PressureCase{"Psig0", "0", PressureUnit::Psig, kAtAtmosphere, 101325, 1.0},
        PressureCase{"Bara1", "1", PressureUnit::Bara, kAtAtmosphere, 101325, 1.0},
        PressureCase{"Barg0", "0", PressureUnit::Barg, kAtAtmosphere, 101325, 1.0},
        PressureCase{"MPa0_1", "0.1", PressureUnit::MPa, kAtAtmosphere, 101325, 1.0},
        PressureCase{"KPa100", "100", PressureUnit::KPa, kAtAtmosphere, 101325, 1.0},
        // Exact SI, where the windows' units take one bar as one atmosphere.
        PressureCase{"Pa101325", "101325", PressureUnit::Pa, kAtAtmosphere, 101325, 1.0},
        PressureCase{"HPa1013_25", "1013.25", PressureUnit::HPa, kAtAtmosphere, 101325, 1.0},
        PressureCase{"HPa1000IsABarNotAnAtmosphere", "1000", PressureUnit::HPa, kAtPressure, 1e5,
                     1.01325},
        PressureCase{"KPa100IsAnAtmosphereNotABar", "100", PressureUnit::KPa, kAtPressure, 101325,
                     1.0},
        PressureCase{"Bara2AtAtmosphere", "2", PressureUnit::Bara, kAtAtmosphere, 202650, 2.0},
        PressureCase{"Bara2AtPressure", "2", PressureUnit::Bara, kAtPressure, 202650, 0.5},
        PressureCase{"Psia29_4AtPressure", "29.4", PressureUnit::Psia, kAtPressure, 202650, 0.5},
        PressureCase{"NegativeGaugePassesThrough", "-29.4", PressureUnit::Psig, kAtAtmosphere,
                     -101325, -1.0},
        PressureCase{"BlanksAround", "  14.7 ", PressureUnit::Psia, kAtAtmosphere, 101325, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

// Compares exactly: 14.7 / 14.7 is 1 before the multiplication, so no rounding error is left.
// Multiplying by 101325 first could round differently.
TEST(ConvertPressure, EvaluatesLeftToRightAsWritten) {
    UnitState state;
    state.Pressure = PressureUnit::Psia;
    ASSERT_TRUE(ConvertPressure("14.7", state));
    EXPECT_EQ(state.PressurePa, 14.7 / 14.7 * 101325);
    EXPECT_EQ(state.PressureRatio, 1.0);
}

// One state runs through the whole test, so each check also depends on what the earlier calls left
// in it. The odd values 5.0 and 7.0 show whether a failing call wrote to a field.
TEST(ConvertPressure, Failures) {
    UnitState state;
    state.PressurePa = 5.0;
    state.PressureRatio = 7.0;
    EXPECT_FALSE(ConvertPressure("abc", state));
    EXPECT_FALSE(ConvertPressure("", state));
    EXPECT_EQ(state.PressurePa, 5.0);
    EXPECT_EQ(state.PressureRatio, 7.0);

    // A vacuum with the inputs at pressure: no reciprocal; the vacuum shows in PressurePa.
    state.Reference = kAtPressure;
    EXPECT_FALSE(ConvertPressure("0", state));
    // The failed call has replaced 5.0 here, while the ratio below still holds its 7.0: pascals
    // are stored even when the ratio cannot be formed.
    EXPECT_EQ(state.PressurePa, 0.0);
    EXPECT_EQ(state.PressureRatio, 7.0);

    // At atmosphere a vacuum converts; the validation reports it.
    state.Reference = kAtAtmosphere;
    EXPECT_TRUE(ConvertPressure("0", state));
    EXPECT_EQ(state.PressureRatio, 0.0);
}

TEST(Fahrenheit, TheTwoConstantsStayApart) {
    // The factor is 5/9 cut short, so 212 degrees gives 180 * 0.5555555 = 99.99999 and stays under
    // 100. Putting an exact 5/9 in its place would break the next check.
    EXPECT_DOUBLE_EQ(FahrenheitToCelsius(212), (212 - 32) * 0.5555555);
    EXPECT_LT(FahrenheitToCelsius(212), 100.0);
    EXPECT_DOUBLE_EQ(FahrenheitToCelsius(212, kFahrenheitFactorShort), 180 * 0.555555);
    // The way back divides by the same factor, so 10 degrees gives slightly more than 50.
    EXPECT_DOUBLE_EQ(CelsiusToFahrenheit(10), 10 / 0.5555555 + 32);
    EXPECT_DOUBLE_EQ(CelsiusToFahrenheit(10, kFahrenheitFactorShort), 10 / 0.555555 + 32);
}

// The list positions are the units' order; the prompt that writes these texts is the unit
// selector's (tests/ui).
TEST(Units, ListPositionsAndAtmosphericTexts) {
    EXPECT_EQ(TempUnitAt(0), TempUnit::Fahrenheit);
    EXPECT_EQ(TempUnitAt(1), TempUnit::Celsius);
    EXPECT_EQ(TempUnitAt(2), std::nullopt);
    EXPECT_EQ(TempUnitAt(-1), std::nullopt);
    const char* expected[] = {"14.7", "0", "1", "0", "0.1", "100"};
    for (int index = 0; index < 6; ++index) {
        const std::optional<PressureUnit> unit = PressureUnitAt(index);
        // Stops the test before an empty optional is dereferenced below.
        ASSERT_TRUE(unit.has_value());
        // The enumerator's number is the list position, so reordering the enum or the list alone
        // breaks the lookup.
        EXPECT_EQ(static_cast<int>(*unit), index);
        EXPECT_EQ(AtmosphericText(*unit), expected[index]);
    }
    EXPECT_EQ(PressureUnitAt(6), std::nullopt);
    EXPECT_EQ(PressureUnitAt(-1), std::nullopt);
}

// Programs name every unit, the windows' six and Pa and hPa, by the same list.
TEST(Units, NamesForPrograms) {
    for (std::size_t i = 0; i < kAllPressureUnitNames.size(); ++i) {
        EXPECT_EQ(PressureUnitNamed(kAllPressureUnitNames[i]), static_cast<PressureUnit>(i));
        // The shorter list has to be the beginning of the longer one; the condition keeps the
        // index inside the shorter.
        if (i < kPressureUnitNames.size()) {
            EXPECT_EQ(kAllPressureUnitNames[i], kPressureUnitNames[i]);
        }
    }
    EXPECT_EQ(AtmosphericText(PressureUnit::Pa), "101325");
    EXPECT_EQ(AtmosphericText(PressureUnit::HPa), "1013.25");
    // Names match exactly, capitals included, and a bar without its a or g is not taken for either
    // unit.
    EXPECT_EQ(PressureUnitNamed("hpa"), std::nullopt);
    EXPECT_EQ(PressureUnitNamed("bar"), std::nullopt);
}

// Switching the reference swaps the words Atmosphere and Pressure between the two captions, and
// the red flag goes with Atmosphere, so one frame is red in either setting.
TEST(CaptionsForReference, RedFollowsTheAtmosphere) {
    const FrameCaptions atmosphere = CaptionsForReference(kAtAtmosphere);
    EXPECT_EQ(atmosphere.inputCaption, "Input Values @ Atmosphere");
    EXPECT_TRUE(atmosphere.inputRed);
    EXPECT_EQ(atmosphere.resultCaption, "Calculated Values @ Pressure");
    EXPECT_FALSE(atmosphere.resultRed);
    const FrameCaptions pressure = CaptionsForReference(kAtPressure);
    EXPECT_EQ(pressure.inputCaption, "Input Values @ Pressure");
    EXPECT_FALSE(pressure.inputRed);
    EXPECT_EQ(pressure.resultCaption, "Calculated Values @ Atmosphere");
    EXPECT_TRUE(pressure.resultRed);
}

}  // namespace
}  // namespace hygro
