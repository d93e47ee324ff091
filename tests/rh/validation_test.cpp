/*
 * Feeds the texts of the four input boxes to ValidateInputs and checks the messages, the verdict,
 * the chosen input pair and the values left in RhState. The table rows go through one
 * parameterised test, each on a fresh state. Two separate tests call ValidateInputs repeatedly on
 * one state, because what a box held before matters once its new text cannot be read. A recording
 * messenger keeps the messages in order, so the rows fix the sequence of the checks as well as
 * their outcome.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculators/rh/rh_calculation.h"
#include "tests/support/recording_messenger.h"

namespace hygro::rh {
namespace {

// The pair of inputs that ValidateInputs settled on, or None.
enum class Case { None, DpTemp, DpRh, TempRh };

// Rows are filled by position, so a new field belongs at the end with a default; one inserted
// earlier would shift the values of existing rows.
struct ValidationCase {
    const char* name;
    InputTexts texts;
    std::vector<std::string> messages;  // "text|title", in order
    bool valid;                         // whether a calculation would run
    Case flag = Case::None;
    int tempUnitF = 0;  // degC unless a case says otherwise
    int pressUnit = 0;
    int atPressure = 0;
    char decimalPoint = '.';
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name on a failure
// instead of the struct's bytes.
void PrintTo(const ValidationCase& c, std::ostream* os) {
    *os << c.name;
}

// Text and title joined by a bar, the form textsAndTitles() returns. They are compared character
// for character, so a change of wording in the calculator has to be made here too.
const std::string kNoInputs = "No inputs have been entered|Input Error";
const std::string kTwoNeeded = "At least two variables need to entered|Input Error";
const std::string kTooMany = "Too many inputs have been entered|Input Error";
const std::string kDpAboveTemp = "Dewpoint value is greater than temperature|Input Error";
const std::string kDpRange = "Dewpoint value outside +/- 100.0 degC range|Input Error";
const std::string kTempRange = "Temperature value outside +/- 100.0 degC range|Input Error";
const std::string kRhRange = "Relative Humidity out of range|Input Error";
const std::string kVacuum = "Cannot calculate for a vacuum|Input Error";
const std::string kNotANumber = "Invalid input character|Error";

Case FlagOf(const RhState& s) {
    // Adding the flags counts how many are set. With two set the result is None, so a row that
    // expects a pair fails instead of matching whichever flag is tested first.
    if (s.HaveDpTemp + s.HaveDpRh + s.HaveTempRh > 1) return Case::None;  // never more than one
    if (s.HaveDpTemp) return Case::DpTemp;
    if (s.HaveDpRh) return Case::DpRh;
    if (s.HaveTempRh) return Case::TempRh;
    return Case::None;
}

class ValidateInputsTest : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(ValidateInputsTest, MessagesInOrderAndVerdict) {
    const ValidationCase& c = GetParam();
    RhState state;
    state.units.TempUnitF = c.tempUnitF;
    state.units.PressUnit = c.pressUnit;
    state.units.InputsAtPressure = c.atPressure;
    // Starts true so that the check below proves ValidateInputs clears it, even when the inputs
    // are rejected.
    bool outOfRange = true;
    test::RecordingMessenger messenger;

    ValidateInputs(state, c.texts, outOfRange, messenger, c.decimalPoint);

    EXPECT_EQ(messenger.textsAndTitles(), c.messages);
    EXPECT_EQ(state.InputsValid, c.valid);
    // The flag is checked apart from the verdict: a dewpoint of 25 over a temperature of 20 is
    // rejected and still sets DpTemp.
    EXPECT_EQ(FlagOf(state), c.flag);
    EXPECT_FALSE(outOfRange);
    for (const Message& m : messenger.messages()) {
        EXPECT_EQ(m.icon, MessageIcon::Exclamation);
        EXPECT_EQ(m.buttons, MessageButtons::Ok);
    }
}

// The order is dewpoint, temperature, humidity, pressure. The default of 14.7 is one atmosphere in
// psia, so rows about the other boxes get no pressure message.
InputTexts In(std::string dp, std::string temp, std::string rh, std::string pressure = "14.7") {
    return {std::move(dp), std::move(temp), std::move(rh), std::move(pressure)};
}

constexpr int kF = 1;
constexpr int kPsig = 1;

// The limits are not symmetric: a dewpoint of -100 passes, as does 99.9, but 99.95 does not. So
// 212 degF, converted to 0.5555555 * 180 = 99.99999 degC, is rejected, while 211.8 degF, about
// 99.89, passes. Zero absolute pressure is a vacuum, as with -14.7 psig; -29.4 psig is negative
// and passes. Unreadable boxes are reported first, then the number of inputs, ranges and vacuum.
// The row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Entries, ValidateInputsTest,
    ::testing::Values(
        ValidationCase{"DewpointAndTemperature", In("10", "20", ""), {}, true, Case::DpTemp},
        ValidationCase{"DewpointAndHumidity", In("10", "", "50"), {}, true, Case::DpRh},
        ValidationCase{"TemperatureAndHumidity", In("", "20", "50"), {}, true, Case::TempRh},
        ValidationCase{"NoInputs", In("", "", ""), {kNoInputs}, false},
        ValidationCase{"OnlyHumidity", In("", "", "50"), {kTwoNeeded}, false},
        // The empty temperature reads 0, below the dewpoint, and the humidity box is empty.
        ValidationCase{"OnlyDewpoint", In("10", "", ""), {kTwoNeeded, kDpAboveTemp}, false},
        ValidationCase{"AllThree", In("10", "20", "50"), {kTooMany}, false},
        ValidationCase{"OnlyHumidityOutOfRange", In("", "", "150"), {kTwoNeeded, kRhRange}, false},
        ValidationCase{
            "DewpointAboveTemperature", In("25", "20", ""), {kDpAboveTemp}, false, Case::DpTemp},
        ValidationCase{"DewpointAboveDefaultTemperatureWithHumidity",
                       In("25", "", "50"),
                       {},
                       true,
                       Case::DpRh},
        ValidationCase{"Dewpoint99_95", In("99.95", "", "50"), {kDpRange}, false, Case::DpRh},
        ValidationCase{"Dewpoint99_9Passes", In("99.9", "", "50"), {}, true, Case::DpRh},
        ValidationCase{"DewpointMinus100Passes", In("-100", "", "50"), {}, true, Case::DpRh},
        ValidationCase{
            "DewpointMinus100_01", In("-100.01", "", "50"), {kDpRange}, false, Case::DpRh},
        ValidationCase{
            "TemperatureMinus100_5", In("", "-100.5", "50"), {kTempRange}, false, Case::TempRh},
        ValidationCase{"Fahrenheit212JustBelow100C",
                       In("", "212", "50"),
                       {kTempRange},
                       false,
                       Case::TempRh,
                       kF},
        ValidationCase{"Fahrenheit211_8", In("", "211.8", "50"), {}, true, Case::TempRh, kF},
        // 50 degF and 68 degF are just under 10 and 20 degC.
        ValidationCase{
            "FahrenheitDewpointBelowTemperature", In("50", "68", ""), {}, true, Case::DpTemp, kF},
        ValidationCase{"Humidity100", In("", "20", "100"), {}, true, Case::TempRh},
        ValidationCase{"Humidity100_5", In("", "20", "100.5"), {kRhRange}, false, Case::TempRh},
        ValidationCase{"HumidityMinus0_1", In("", "20", "-0.1"), {kRhRange}, false, Case::TempRh},
        ValidationCase{"VacuumPsia", In("10", "20", "", "0"), {kVacuum}, false, Case::DpTemp},
        ValidationCase{
            "VacuumPsig", In("10", "20", "", "-14.7"), {kVacuum}, false, Case::DpTemp, 0, kPsig},
        ValidationCase{"NegativeAbsolutePressurePasses",
                       In("10", "20", "", "-29.4"),
                       {},
                       true,
                       Case::DpTemp,
                       0,
                       kPsig},
        // No reciprocal of a zero pressure, and then the vacuum itself.
        ValidationCase{"VacuumAtPressure",
                       In("10", "20", "", "0"),
                       {kNotANumber, kVacuum},
                       false,
                       Case::DpTemp,
                       0,
                       0,
                       1},
        ValidationCase{
            "DewpointNotANumber", In("1a", "20", ""), {kNotANumber}, false, Case::DpTemp},
        ValidationCase{"DewpointNan", In("nan", "20", ""), {kNotANumber}, false, Case::DpTemp},
        ValidationCase{"TemperatureInf", In("-10", "inf", ""), {kNotANumber}, false, Case::DpTemp},
        ValidationCase{
            "HumidityOverflow", In("", "20", "1e999"), {kNotANumber}, false, Case::TempRh},
        // A box of blanks counts as filled and is not a number.
        ValidationCase{"DewpointBlanks", In("   ", "20", ""), {kNotANumber}, false, Case::DpTemp},
        ValidationCase{
            "HumidityBlanksMakeThree", In("10", "20", "  "), {kNotANumber, kTooMany}, false},
        ValidationCase{
            "BlanksAroundNumbers", In(" 10", "20 ", "", " 14.7 "), {}, true, Case::DpTemp},
        ValidationCase{"EmptyPressure", In("10", "20", "", ""), {kNotANumber}, false, Case::DpTemp},
        ValidationCase{
            "PressureNan", In("10", "20", "", "nan"), {kNotANumber}, false, Case::DpTemp},
        ValidationCase{"OneOfEachStep",
                       In("1a", "", "150", "0"),
                       {kNotANumber, kRhRange, kVacuum},
                       false,
                       Case::DpRh},
        ValidationCase{
            "CommaDecimals", In("10,5", "20,25", "", "14,7"), {}, true, Case::DpTemp, 0, 0, 0, ','},
        ValidationCase{"PointStillReadUnderComma",
                       In("10.5", "20", "", "14.7"),
                       {},
                       true,
                       Case::DpTemp,
                       0,
                       0,
                       0,
                       ','},
        ValidationCase{
            "CommaNotReadUnderPoint", In("10,5", "20", ""), {kNotANumber}, false, Case::DpTemp}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ValidateInputs, ReadsValuesInDegreesCelsius) {
    RhState state;  // degF, as a window starts
    bool outOfRange = false;
    test::RecordingMessenger messenger;
    ValidateInputs(state, In("50", "212", "", "29.4"), outOfRange, messenger, '.');
    // Exact comparison of doubles holds only while the expression repeats the calculator's factor
    // and order of operations; 5.0 / 9 would give another value. 50 degF becomes 9.999999 here,
    // not 10.
    EXPECT_EQ(state.Dewpoint, 0.5555555 * (50 - 32.0));
    EXPECT_EQ(state.Temperature, 0.5555555 * (212 - 32.0));
    EXPECT_EQ(state.RelHumidity, 1.0);  // the empty humidity box
    EXPECT_EQ(state.units.PressurePa, 29.4 / 14.7 * 101325);
    EXPECT_EQ(state.units.PressureRatio, 2.0);

    // The same state again, now with a decimal comma. The empty temperature box replaces the
    // earlier 212 degF with 0, where an unreadable one would have left it.
    ValidateInputs(state, In("10,5", "", "33", "14,7"), outOfRange, messenger, ',');
    EXPECT_EQ(state.Dewpoint, 0.5555555 * (10.5 - 32.0));
    EXPECT_EQ(state.Temperature, 0.5555555 * (0 - 32.0));  // the empty box's 0, read in degF
    EXPECT_EQ(state.RelHumidity, 33.0);
    EXPECT_EQ(state.units.PressurePa, 14.7 / 14.7 * 101325);
}

// A box that is not a number keeps the value it held, and checking goes on with it.
TEST(ValidateInputs, UnreadableBoxKeepsItsValue) {
    RhState state;
    // In the default degF a dewpoint of 10 would be stored as about -12.2, and the check for 10.0
    // below would fail.
    state.units.TempUnitF = 0;
    bool outOfRange = false;
    test::RecordingMessenger messenger;
    ValidateInputs(state, In("10", "20", ""), outOfRange, messenger, '.');
    ASSERT_TRUE(state.InputsValid);

    // 1a cannot be read, so the dewpoint stays 10 while the temperature becomes 5. The comparison
    // runs on that mix, which gives the second message.
    ValidateInputs(state, In("1a", "5", ""), outOfRange, messenger, '.');
    EXPECT_EQ(state.Dewpoint, 10.0);
    EXPECT_EQ(messenger.textsAndTitles(), (std::vector<std::string>{kNotANumber, kDpAboveTemp}));
    EXPECT_FALSE(state.InputsValid);

    // A pressure that is not a number leaves the last one, which is no vacuum to report.
    messenger.clear();
    // Two calls before one check: the zero reports the vacuum, then x reports only itself. A third
    // entry would mean that the vacuum was reported again.
    ValidateInputs(state, In("10", "20", "", "0"), outOfRange, messenger, '.');
    ValidateInputs(state, In("10", "20", "", "x"), outOfRange, messenger, '.');
    EXPECT_EQ(messenger.textsAndTitles(), (std::vector<std::string>{kVacuum, kNotANumber}));
}

}  // namespace
}  // namespace hygro::rh
