/*
 * Tests what a press of GO does in the natural-gas calculator, without a window, and then the page
 * it prints. Go is driven with input texts and a state, and is judged by its messages and its
 * results. ValidateInputs and CalculateResults are also called on their own, to look at the stored
 * values and to reach failures that the input check would stop. The two share the State: the first
 * fills in the dewpoint, the water content and which of them was given, and the second works from
 * these.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calculators/natgas/natgas_logic.h"
#include "calculators/natgas/natgas_print.h"
#include "tests/support/recording_messenger.h"
#include "tests/support/unit_names.h"

namespace hygro::natgas {
namespace {

using Messages = std::vector<std::string>;

// Result texts left by an earlier calculation, to see whether a press of GO replaced them.
const Results kEarlier{"1.11", "2.22", "3.33", "4.44"};

// Each is text and title joined by a bar, the form in which textsAndTitles returns a message.
const std::string kNotNumber = "Invalide input character|Error";
const std::string kNoInput = "No input values entered|Input Error";
const std::string kDewpointLimits = "Dewpoint value outside +20.0 / -40.0 limits|Input Error";
const std::string kLbLimits = "Lbmmscf input outside +20.0 / -40.0 limits|Input Error";

struct GoCase {
    const char* name;
    const char* dpText;
    const char* lbText;
    TempUnit tempUnit;
    int row;
    Messages messages;
    Results results;  // kEarlier when nothing is calculated
    friend void PrintTo(const GoCase& c, std::ostream* os) { *os << c.name; }
};

// One press of GO as the window runs it, with the result boxes holding kEarlier.
Results PressGo(const GoCase& c, State& state, test::RecordingMessenger& messenger) {
    // Unit and row are not among the input texts, so they must be in the state before Go reads it.
    state.Temperature = c.tempUnit;
    state.PressureRow = c.row;
    // Empty vapour tables are enough: the expected results come from the water-content table
    // alone.
    const VapourTables unused;
    // Go returns no value when it refuses the input. value_or then gives kEarlier, just as the
    // boxes would keep their old texts.
    return Go({c.dpText, c.lbText, kEarlier}, state, unused, messenger).value_or(kEarlier);
}

class NatGasGoTest : public ::testing::TestWithParam<GoCase> {};

// Each case starts from a new State, so no stored value carries over. The Fahrenheit limits are
// tested after conversion: 68 degF becomes 36 x 0.555555 = 19.99998 degC and passes, giving
// 23582.77 and not 23582.80, while 69 becomes about 20.56 and is refused.
TEST_P(NatGasGoTest, ShowsItsMessagesAndResults) {
    const GoCase& c = GetParam();
    State state;
    test::RecordingMessenger messenger;
    const Results results = PressGo(c, state, messenger);
    EXPECT_EQ(messenger.textsAndTitles(), c.messages);
    // The texts are written out so that a mismatch shows the values found.
    EXPECT_EQ(results, c.results) << results.DpOut << " " << results.LbOut << " " << results.ppmmol
                                  << " " << results.mgm3;
}

using namespace test::units;

// The 289 is the table value for 0 psig and 0 degC; the other two follow from it as 289 x 21.4 and
// 289 x 16.3.
const Results kZero{"0.00", "289.00", "6184.60", "4710.70"};
// Serves both units, because -40 is the same temperature in degC and degF.
const Results kLowest{"-40.00", "9.10", "194.74", "148.33"};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Inputs, NatGasGoTest,
    ::testing::Values(
        GoCase{"DewpointZeroCelsius", "0", "", kC, 0, {}, kZero},
        GoCase{"DewpointUpperLimitPasses", "20", "", kC, 0, {}, {"20.00", "1102.00", "23582.80", "17962.60"}},
        GoCase{"DewpointLowerLimitPasses", "-40", "", kC, 0, {}, kLowest},
        GoCase{"DewpointAboveUpperLimit", "20.01", "", kC, 0, {kDewpointLimits}, kEarlier},
        GoCase{"DewpointBelowLowerLimit", "-40.01", "", kC, 0, {kDewpointLimits}, kEarlier},
        GoCase{"Fahrenheit68Passes", "68", "", kF, 0, {}, {"68.00", "1102.00", "23582.77", "17962.58"}},
        GoCase{"Fahrenheit69Refused", "69", "", kF, 0, {kDewpointLimits}, kEarlier},
        GoCase{"FahrenheitMinus40Passes", "-40", "", kF, 0, {}, kLowest},
        GoCase{"Fahrenheit32IsZeroCelsius", "32", "", kF, 0, {}, {"32.00", "289.00", "6184.60", "4710.70"}},
        GoCase{"DewpointAt1500psig", "0", "", kC, 26, {}, {"0.00", "5.50", "117.70", "89.65"}},
        GoCase{"WaterContent100Celsius", "", "100", kC, 0, {}, {"-13.94", "100.00", "2140.00", "1630.00"}},
        GoCase{"WaterContent100Fahrenheit", "", "100", kF, 0, {}, {"6.91", "100.00", "2140.00", "1630.00"}},
        GoCase{"WaterContentLowerEndPasses", "", "9.1", kC, 0, {}, kLowest},
        GoCase{"WaterContentBelowLowerEnd", "", "9", kC, 0, {kLbLimits}, kEarlier},
        GoCase{"WaterContentLowerEndAt10psig", "", "5.5", kC, 1, {}, {"-40.00", "5.50", "117.70", "89.65"}},
        GoCase{"WaterContentUpperEndAt10psig", "", "651", kC, 1, {}, {"20.00", "651.00", "13931.40", "10611.30"}},
        GoCase{"WaterContentAboveUpperEndAt10psig", "", "651.1", kC, 1, {kLbLimits}, kEarlier},
        GoCase{"BothEmpty", "", "", kF, 0, {kNoInput}, kEarlier},
        GoCase{"DewpointNotANumber", "abc", "", kF, 0, {kNotNumber}, kEarlier},
        // The water content keeps its previous value 0, which the limits check then refuses.
        GoCase{"WaterContentNotANumber", "", "abc", kC, 0, {kNotNumber, kLbLimits}, kEarlier},
        GoCase{"DewpointWinsOverWaterContent", "0", "5000", kC, 0, {}, kZero},
        GoCase{"IgnoredWaterContentStillMustBeANumber", "0", "abc", kC, 0, {kNotNumber}, kEarlier},
        GoCase{"BlanksAroundTheNumber", " 0 ", "", kC, 0, {}, kZero}),
    [](const auto& info) { return info.param.name; });
// clang-format on

TEST(ValidateInputs, FieldThatIsNotANumberKeepsItsPreviousValue) {
    State state;
    state.Temperature = kC;
    test::RecordingMessenger messenger;
    // Stores 100 as the water content, the previous value that the next call must keep.
    EXPECT_TRUE(ValidateInputs({"", "100", {}}, state, messenger));
    // Both texts fail as numbers, 1e for want of an exponent, and each brings its own message; the
    // first does not stop the second from being checked.
    EXPECT_FALSE(ValidateInputs({"x1", "1e", {}}, state, messenger));
    EXPECT_EQ(messenger.textsAndTitles(), (Messages{kNotNumber, kNotNumber}));
    EXPECT_EQ(state.Lb, 100);
    // A text in the dewpoint field selects the dewpoint case even when it is not a number.
    EXPECT_EQ(state.Case, InputCase::Dewpoint);
}

// The input conversion uses six fives, the output conversion seven: 212 degF goes in as
// (212 - 32) x 0.555555 degC but a result in degC comes out with 0.5555555.
TEST(ValidateInputs, FahrenheitInputUsesTheSixFiveConstant) {
    State state;
    test::RecordingMessenger messenger;
    // No unit was set, so this also shows that a new State starts in Fahrenheit: 50 becomes 18 x
    // 0.555555 = 9.99999 degC.
    ValidateInputs({"50", "", {}}, state, messenger);
    EXPECT_DOUBLE_EQ(state.Dp, (50 - 32) * 0.555555);
    // The conversion applies to the stored dewpoint whichever field holds the input.
    state.Dp = 50;
    // With the dewpoint field empty nothing new is read, so the 50 set above is converted as if it
    // had just been entered.
    ValidateInputs({"", "100", {}}, state, messenger);
    EXPECT_DOUBLE_EQ(state.Dp, (50 - 32) * 0.555555);
    EXPECT_EQ(state.Case, InputCase::WaterContent);
    EXPECT_TRUE(messenger.messages().empty());
}

TEST(CalculateResults, FahrenheitOutputUsesTheSevenFiveConstant) {
    State state;
    state.Case = InputCase::WaterContent;
    state.Lb = 100;
    test::RecordingMessenger messenger;
    const Results results = CalculateResults(state, Results{}, messenger);
    EXPECT_TRUE(messenger.messages().empty());
    // At 0 psig 100 lies between the table's 99.5 and 116, about -13.94 degC, and leaves as about
    // 6.91 degF. The state then holds the dewpoint in the displayed unit, no longer in degC.
    EXPECT_DOUBLE_EQ(state.Dp, (-14 + 2 * 0.5 / 16.5) / 0.5555555 + 32);
    EXPECT_EQ(results.DpOut, Format0_00(state.Dp));
}

// A state given straight to CalculateResults, past the limits check that would refuse, for
// example, a dewpoint of 25.
struct FailureCase {
    const char* name;
    State state;
    Results results;  // what stands after the failed calculation
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class CalculateResultsFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CalculateResultsFailure, ShowsInvalidInputAndStops) {
    const FailureCase& c = GetParam();
    // The parameter is const and shared, while the calculation writes to its state, so it works on
    // a copy.
    State state = c.state;
    test::RecordingMessenger messenger;
    // kEarlier goes in as the texts on show, so any text that comes back different was replaced
    // before the failure.
    const Results results = CalculateResults(state, kEarlier, messenger);
    EXPECT_EQ(messenger.textsAndTitles(), Messages{"Invalid Input|Error"});
    EXPECT_EQ(results, c.results);
}

// Builds a state in Celsius, so no conversion stands between the numbers given and the table
// lookup.
State With(InputCase given, double dp, double lb, int row = 0) {
    State state;
    state.Case = given;
    state.Dp = dp;
    state.Lb = lb;
    state.Temperature = kC;
    state.PressureRow = row;
    return state;
}

constexpr InputCase kNone = InputCase::None;
constexpr InputCase kDewpoint = InputCase::Dewpoint;
constexpr InputCase kWaterContent = InputCase::WaterContent;

// Row 27 is one past the last row. 2000 is above the 1102 that ends row 0, but it is a finite
// number and is shown before the lookup fails; infinity fails before anything is shown.
INSTANTIATE_TEST_SUITE_P(
    States, CalculateResultsFailure,
    ::testing::Values(FailureCase{"NoInputChosen", With(kNone, 0, 0), kEarlier},
                      FailureCase{"DewpointOutsideTheTable", With(kDewpoint, 25, 0), kEarlier},
                      FailureCase{"DewpointNotFinite", With(kDewpoint, NAN, 0), kEarlier},
                      FailureCase{"RowOutsideTheTable", With(kDewpoint, 0, 0, 27), kEarlier},
                      // The water content is shown before the dewpoint is found; it stays.
                      FailureCase{"WaterContentOutsideTheTable",
                                  With(kWaterContent, 0, 2000),
                                  {"1.11", "2000.00", "3.33", "4.44"}},
                      FailureCase{"WaterContentNotFinite", With(kWaterContent, 0, INFINITY),
                                  kEarlier}),
    [](const auto& info) { return info.param.name; });

TEST(ResultsPage, ListsInputsUnitsAndResults) {
    const PrintPage page =
        ResultsPage({"0", "", "0", "C", "psig", {"0.00", "289.00", "6184.60", "4710.70"}});
    EXPECT_EQ(page.topTwips, 1000);
    EXPECT_EQ(page.column, 20);
    // An empty entry is a blank line, not bold. The blanks inside and after the labels belong to
    // the expected text, and so do the two blank lines at the end. The unit C is printed as degC,
    // while psig is printed as given.
    const std::vector<PrintLine> expected{
        {"OMBRIX Instruments Inc", true},
        {},
        {"Input Values ", true},
        {},
        {"Dewpoint    : 0", false},
        {"Lbmmscf     : ", false},
        {"Pressure    : 0", false},
        {},
        {},
        {"Units ", true},
        {},
        {"Temperature : degC", false},
        {"Pressure      : psig", false},
        {},
        {},
        {"Calculated Values  ", true},
        {},
        {"Dewpoint    : 0.00", false},
        {"Lbmmscf     : 289.00", false},
        {"ppm(mol)    : 6184.60", false},
        {"mg/M        : 4710.70", false},
        {},
        {},
    };
    EXPECT_EQ(page.lines, expected);
}

TEST(ResultsPage, BeforeAnyCalculationPrintsTheBlankResults) {
    // A default Results holds one blank in each text, so a result line ends in two blanks where an
    // empty input line ends in one.
    const PrintPage page = ResultsPage({"", "", "0", "F", "psig", Results{}});
    // Indices count blank lines too: 4 is the first input line, 11 the temperature unit, 17 and 20
    // the first and last result lines.
    EXPECT_EQ(page.lines[4].text, "Dewpoint    : ");
    EXPECT_EQ(page.lines[11].text, "Temperature : degF");
    EXPECT_EQ(page.lines[17].text, "Dewpoint    :  ");
    EXPECT_EQ(page.lines[20].text, "mg/M        :  ");
}

}  // namespace
}  // namespace hygro::natgas
