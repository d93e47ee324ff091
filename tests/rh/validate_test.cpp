/*
 * Checks how the four input boxes are validated: which messages appear and in what order, which
 * input case is chosen and what values are stored. A table of entries runs through one
 * parameterized test, each with a fresh State and a messenger that records the messages. The
 * separate tests at the end reuse one State over several calls, because they look at the stored
 * numbers and at what an unreadable box leaves behind. Checking does not stop at the first
 * problem, so an entry can expect several messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculators/rh/rh_logic.h"
#include "tests/support/recording_messenger.h"
#include "tests/support/unit_names.h"

namespace hygro::rh {
namespace {

using namespace test::units;

// The input cases by short names.
struct Case {
    // Expected when the number of filled boxes is not two, as with no inputs, one input or all
    // three.
    static constexpr InputCase None = InputCase::None;
    static constexpr InputCase DpTemp = InputCase::DewpointTemperature;
    static constexpr InputCase DpRh = InputCase::DewpointHumidity;
    static constexpr InputCase TempRh = InputCase::TemperatureHumidity;
};

// Rows are filled by position, so a row that changes a late field must spell out the ones before
// it. The defaults cover degC, psia, inputs at atmosphere and a decimal point.
struct ValidationCase {
    const char* name;
    Inputs texts;
    std::vector<std::string> messages;  // "text|title", in order
    bool valid;                         // whether a calculation would run
    // Checked for failing entries too: a dewpoint of 25 above a temperature of 20 is refused, yet
    // the case is still DpTemp.
    InputCase flag = Case::None;
    TempUnit tempUnit = kC;  // degC unless a case says otherwise
    PressureUnit pressUnit = kPsia;
    PressureReference reference = kAtAtmosphere;
    char decimalPoint = '.';
};

void PrintTo(const ValidationCase& c, std::ostream* os) {
    *os << c.name;
}

// These are compared exactly, title included, so a change of wording in the program has to be made
// here as well.
const std::string kNoInputs = "No inputs have been entered|Input Error";
const std::string kTwoNeeded = "At least two variables need to entered|Input Error";
const std::string kTooMany = "Too many inputs have been entered|Input Error";
// Expected only while the humidity box is empty. Dewpoint 25 with humidity 50 and no temperature
// passes, although the empty temperature reads 0.
const std::string kDpAboveTemp = "Dewpoint value is greater than temperature|Input Error";
// The entries place the upper limit between 99.9, which passes, and 99.95, which does not. At the
// lower end -100 passes and -100.01 does not.
const std::string kDpRange = "Dewpoint value outside +/- 100.0 degC range|Input Error";
const std::string kTempRange = "Temperature value outside +/- 100.0 degC range|Input Error";
// 100 passes, while 100.5 and -0.1 do not.
const std::string kRhRange = "Relative Humidity out of range|Input Error";
// Means an absolute pressure of zero: 0 psia or -14.7 psig. A negative one, such as -29.4 psig,
// passes validation, and the calculation then reports it.
const std::string kVacuum = "Cannot calculate for a vacuum|Input Error";
// Covers text such as "1a", but also nan, inf, the overflowing 1e999, a box of blanks and an empty
// pressure. A zero pressure with the inputs at pressure gives it too, ahead of the vacuum message.
const std::string kNotANumber = "Invalid input character|Error";

class ValidateInputsTest : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(ValidateInputsTest, MessagesInOrderAndVerdict) {
    const ValidationCase& c = GetParam();
    State state;
    state.units.Temperature = c.tempUnit;
    state.units.Pressure = c.pressUnit;
    state.units.Reference = c.reference;
    test::RecordingMessenger messenger;

    const bool valid = ValidateInputs(c.texts, state, messenger, c.decimalPoint);

    EXPECT_EQ(messenger.textsAndTitles(), c.messages);
    EXPECT_EQ(valid, c.valid);
    EXPECT_EQ(state.Case, c.flag);
    // With no messages the loop checks nothing; the comparison of the texts above already covers
    // that.
    for (const Message& m : messenger.messages()) {
        EXPECT_EQ(m.icon, MessageIcon::Exclamation);
        EXPECT_EQ(m.buttons, MessageButtons::Ok);
    }
}

// The default pressure is one atmosphere in psia, so entries that are not about pressure can leave
// it out.
Inputs In(std::string dp, std::string temp, std::string rh, std::string pressure = "14.7") {
    return {std::move(dp), std::move(temp), std::move(rh), std::move(pressure)};
}

// The limits in degF follow from the factor 0.5555555: 212 gives 180 * 0.5555555 = 99.99999, which
// is refused like 99.95 degC, while 211.8 gives about 99.89 and passes. Test names allow only
// letters, digits and underscores, so Dewpoint99_95 stands for 99.95. When several messages are
// due, unreadable boxes come first, then the count of inputs, then the ranges and last the vacuum.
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
            "VacuumPsig", In("10", "20", "", "-14.7"), {kVacuum}, false, Case::DpTemp, kC, kPsig},
        ValidationCase{"NegativeAbsolutePressurePasses",
                       In("10", "20", "", "-29.4"),
                       {},
                       true,
                       Case::DpTemp,
                       kC,
                       kPsig},
        // No reciprocal of a zero pressure, and then the vacuum itself.
        ValidationCase{"VacuumAtPressure",
                       In("10", "20", "", "0"),
                       {kNotANumber, kVacuum},
                       false,
                       Case::DpTemp,
                       kC,
                       kPsia,
                       kAtPressure},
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
        ValidationCase{"CommaDecimals",
                       In("10,5", "20,25", "", "14,7"),
                       {},
                       true,
                       Case::DpTemp,
                       kC,
                       kPsia,
                       kAtAtmosphere,
                       ','},
        ValidationCase{"PointStillReadUnderComma",
                       In("10.5", "20", "", "14.7"),
                       {},
                       true,
                       Case::DpTemp,
                       kC,
                       kPsia,
                       kAtAtmosphere,
                       ','},
        ValidationCase{
            "CommaNotReadUnderPoint", In("10,5", "20", ""), {kNotANumber}, false, Case::DpTemp}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ValidateInputs, ReadsValuesInDegreesCelsius) {
    State state;  // degF, as a window starts
    test::RecordingMessenger messenger;
    // The verdict is not checked: 212 degF is out of range, yet the values are stored all the
    // same.
    ValidateInputs(In("50", "212", "", "29.4"), state, messenger, '.');
    // The comparison is exact, so the expected value uses the factor with seven fives: 18 *
    // 0.5555555 is 9.999999, not 10.
    EXPECT_EQ(state.Dewpoint, 0.5555555 * (50 - 32.0));
    EXPECT_EQ(state.Temperature, 0.5555555 * (212 - 32.0));
    // An empty humidity box reads as 1, where an empty temperature box reads as 0.
    EXPECT_EQ(state.RelHumidity, 1.0);  // the empty humidity box
    EXPECT_EQ(state.units.PressurePa, 29.4 / 14.7 * 101325);
    // The ratio is to one atmosphere, 14.7 psia or 101325 Pa, so 29.4 psia gives 2 and 202650 Pa.
    EXPECT_EQ(state.units.PressureRatio, 2.0);

    // The same State is used again, so these values must replace the earlier ones, including the
    // temperature, whose box is now empty. An empty box does not keep its old value as an
    // unreadable one does.
    ValidateInputs(In("10,5", "", "33", "14,7"), state, messenger, ',');
    EXPECT_EQ(state.Dewpoint, 0.5555555 * (10.5 - 32.0));
    EXPECT_EQ(state.Temperature, 0.5555555 * (0 - 32.0));  // the empty box's 0, read in degF
    EXPECT_EQ(state.RelHumidity, 33.0);
    EXPECT_EQ(state.units.PressurePa, 14.7 / 14.7 * 101325);
}

// A box that is not a number keeps the value it held, and checking goes on with it.
TEST(ValidateInputs, UnreadableBoxKeepsItsValue) {
    State state;
    state.units.Temperature = kC;
    test::RecordingMessenger messenger;
    // Puts 10 into the dewpoint for the next call to keep; without it the checks below would mean
    // nothing, hence the ASSERT.
    ASSERT_TRUE(ValidateInputs(In("10", "20", ""), state, messenger, '.'));

    EXPECT_FALSE(ValidateInputs(In("1a", "5", ""), state, messenger, '.'));
    EXPECT_EQ(state.Dewpoint, 10.0);
    // The second message shows that the kept value is really used: the old dewpoint of 10 is
    // compared with the new temperature of 5.
    EXPECT_EQ(messenger.textsAndTitles(), (std::vector<std::string>{kNotANumber, kDpAboveTemp}));

    // A pressure that is not a number leaves the last one, which is no vacuum to report.
    messenger.clear();
    ValidateInputs(In("10", "20", "", "0"), state, messenger, '.');
    ValidateInputs(In("10", "20", "", "x"), state, messenger, '.');
    // The messenger collects both calls: the vacuum comes from the 0, and the "x" adds only its
    // own message, not a second vacuum.
    EXPECT_EQ(messenger.textsAndTitles(), (std::vector<std::string>{kVacuum, kNotANumber}));
}

}  // namespace
}  // namespace hygro::rh
