// ValidateInputs of the moisture-content calculator: which messages one press of GO shows, in
// order, and what it leaves in the window state.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "calculators/moisture/moisture_logic.h"
#include "tests/support/recording_messenger.h"
#include "tests/support/unit_names.h"

namespace hygro::moisture {
namespace {

using namespace test::units;

using Messages = std::vector<std::string>;

// Each constant is a message's text and title joined by a bar, the form textsAndTitles() returns.
// The comparison is exact, so the spelling has to match what the calculator shows, "Invalide"
// included.
const std::string kDewpointLimits = "Dewpoint value outside +/- 100 degC limits|Input Error";
const std::string kNoInputs = "No input values entered|Input Error";
const std::string kOnlyOne = "You can only enter ONE parameter|Input Error";
const std::string kPpmvRange = "PPMV input out of range|Input Error";
const std::string kPpmwRange = "PPMW input out of range|Input Error";
const std::string kVacuum = "Cannot calculate for a vacuum|Input Error";
const std::string kNotANumber = "Invalide input character|Error";

// The values serve as row numbers for SelectGas, so their order has to follow the rows of kGases.
// The enum is unscoped so that it converts to the int field of a case without a cast.
enum Gas { Air, Hydrogen, Nitrogen, CDioxide, NatGas };

// The four texts are dewpoint, PPMV, PPMW and pressure. Rows are filled by position, so one that
// changes a late field, such as the reference, has to spell out the defaulted fields before it.
struct ValidationCase {
    std::string name;
    Inputs texts;
    Messages messages;  // none: the inputs are valid
    TempUnit tempUnit = kC;
    int gas = Air;
    PressureUnit unit = kPsia;
    PressureReference reference = kAtAtmosphere;

    // GoogleTest finds this through argument-dependent lookup and prints the case's name in place
    // of a raw dump of its bytes.
    friend void PrintTo(const ValidationCase& c, std::ostream* os) { *os << c.name; }
};

class ValidateInputsTest : public ::testing::TestWithParam<ValidationCase> {};

// Each case starts from a new State, so no value stored by an earlier press can affect it. Units
// and gas are set before the call because validation reads them from the state.
TEST_P(ValidateInputsTest, Messages) {
    const ValidationCase& c = GetParam();
    State state;
    state.units.Temperature = c.tempUnit;
    state.units.Pressure = c.unit;
    state.units.Reference = c.reference;
    SelectGas(state, c.gas);
    test::RecordingMessenger messenger;

    // The list of expected messages doubles as the expected return value: inputs are valid exactly
    // when no message is due.
    EXPECT_EQ(ValidateInputs(c.texts, state, messenger), c.messages.empty());
    EXPECT_EQ(messenger.textsAndTitles(), c.messages);
    for (const Message& m : messenger.messages()) {
        EXPECT_EQ(m.icon, MessageIcon::Exclamation);
        EXPECT_EQ(m.buttons, MessageButtons::Ok);
    }
}

// The expected order is unreadable texts first, then at most one message about the moisture
// inputs, then the vacuum. Within the middle step the dewpoint limit comes before the count of
// filled boxes, so "100" with "5" reports only the limit, and the count comes before the PPMV and
// PPMW ranges. A failed step does not stop the later ones, which is how "ThreeSteps" collects
// three messages.
std::vector<ValidationCase> DocumentCases() {
    // The dewpoint limits are not symmetric: -100 passes and 100 does not. At 212 degF the
    // conversion gives (212 - 32) x 0.5555555 = 99.99999, which a plain test of the converted
    // value against 100 would let through, yet the row expects a rejection. 211.8 degF gives about
    // 99.89 and passes.
    return {
        {"DewpointCelsius", {"10", "", "", "14.7"}, {}},
        {"DewpointFahrenheit", {"50", "", "", "14.7"}, {}, kF},
        {"NothingEntered", {"", "", "", "14.7"}, {kNoInputs}},
        {"NothingEnteredFahrenheit", {"", "", "", "14.7"}, {kNoInputs}, kF},
        {"DewpointAndPpmv", {"10", "5", "", "14.7"}, {kOnlyOne}},
        {"DewpointAndPpmw", {"10", "", "5", "14.7"}, {kOnlyOne}},
        {"PpmvAndPpmw", {"", "5", "5", "14.7"}, {kOnlyOne}},
        {"AllThree", {"10", "5", "5", "14.7"}, {kOnlyOne}},
        {"BlankBoxCountsAsFilled", {"10", " ", "", "14.7"}, {kNotANumber, kOnlyOne}},
        {"Dewpoint100", {"100", "", "", "14.7"}, {kDewpointLimits}},
        {"Dewpoint99_9", {"99.9", "", "", "14.7"}, {}},
        {"DewpointMinus100", {"-100", "", "", "14.7"}, {}},
        {"DewpointMinus100_01", {"-100.01", "", "", "14.7"}, {kDewpointLimits}},
        {"DewpointLimitBeforeTooMany", {"100", "5", "", "14.7"}, {kDewpointLimits}},
        {"Fahrenheit212", {"212", "", "", "14.7"}, {kDewpointLimits}, kF},
        {"Fahrenheit211_8", {"211.8", "", "", "14.7"}, {}, kF},
        {"FahrenheitMinus148", {"-148", "", "", "14.7"}, {}, kF},
        {"FahrenheitMinus148_1", {"-148.1", "", "", "14.7"}, {kDewpointLimits}, kF},
        {"Ppmv0_03", {"", "0.03", "", "14.7"}, {kPpmvRange}},
        {"Ppmv20000000", {"", "20000000", "", "14.7"}, {kPpmvRange}},
        {"Ppmv0_036", {"", "0.036", "", "14.7"}, {}},
        {"Ppmv13612103", {"", "13612103", "", "14.7"}, {}},
        {"Ppmv13612104", {"", "13612104", "", "14.7"}, {kPpmvRange}},
        {"PpmvLimitsSameForHydrogen", {"", "0.03", "", "14.7"}, {kPpmvRange}, kC, Hydrogen},
        {"Ppmw0_3Hydrogen", {"", "", "0.3", "14.7"}, {kPpmwRange}, kC, Hydrogen},
        {"Ppmw0_3Air", {"", "", "0.3", "14.7"}, {}},
        {"PpmvOutOfRangeIgnoredWhenNotTheOnlyInput", {"", "0.01", "5", "14.7"}, {kOnlyOne}},
        {"DewpointNotANumber", {"x", "", "", "14.7"}, {kNotANumber}},
        {"DewpointNotANumberThenTooMany", {"x", "5", "", "14.7"}, {kNotANumber, kOnlyOne}},
        // The PPMW kept from before (0 in a new window) is what the range check then sees.
        {"PpmwNotANumber", {"", "", "1e999", "14.7"}, {kNotANumber, kPpmwRange}},
        {"Vacuum0KPa", {"10", "", "", "0"}, {kVacuum}, kC, Air, kKPa},
        {"VacuumMinus14_7Psig", {"10", "", "", "-14.7"}, {kVacuum}, kC, Air, kPsig},
        // A pressure that is not a number is no vacuum, also before any pressure was read.
        {"PressureNotANumberOnFirstGo", {"10", "", "", "x"}, {kNotANumber}},
        {"PressureEmptiedOnFirstGo", {"10", "", "", ""}, {kNotANumber}},
        {"NegativeAbsolutePressurePasses", {"10", "", "", "-29.4"}, {}, kC, Air, kPsig},
        {"VacuumAtPressureCannotFormTheRatio",
         {"10", "", "", "0"},
         {kNotANumber, kVacuum},
         kC,
         Air,
         kPsia,
         kAtPressure},
        {"OneMessagePerStep", {"", "0.01", "", "0"}, {kPpmvRange, kVacuum}},
        {"DewpointLimitsAndVacuum",
         {"150", "", "", "0"},
         {kDewpointLimits, kVacuum},
         kC,
         Air,
         kBara},
        {"ThreeSteps", {"x", "5", "", "0"}, {kNotANumber, kOnlyOne, kVacuum}},
        {"DecimalPointWithBlanks", {" 10.5 ", "", "", " 14.7"}, {}},
    };
}

// Each gas's PPMW range, both ends included, and the values just beyond them.
std::vector<ValidationCase> PpmwLimitCases() {
    // Limits are kept as text because they are typed into a box, so each case also covers the
    // parsing of the number.
    struct Limits {
        const char* name;
        int gas;
        const char *low, *belowLow, *high, *aboveHigh;
    };
    // The values above the upper ends add only 0.5. A double holds these sums exactly, whereas a
    // float would round the fraction away and lose the difference between the accepted and the
    // rejected value.
    const Limits limits[] = {
        {"Air", Air, "0.022", "0.0219", "231381843", "231381843.5"},
        {"Hydrogen", Hydrogen, "0.32", "0.3199", "340134031", "340134031.5"},
        {"Nitrogen", Nitrogen, "0.023", "0.0229", "242931283", "242931283.5"},
        {"CDioxide", CDioxide, "0.015", "0.0149", "154606034", "154606034.5"},
        {"NatGas", NatGas, "0.038", "0.0379", "400148791", "400148791.5"},
    };
    std::vector<ValidationCase> cases;
    for (const Limits& l : limits) {
        // Builds one row with only the PPMW box and the pressure filled. The gas name and the
        // suffix together keep the names distinct, as in "PpmwAirAtLow", which GoogleTest requires
        // within a suite.
        const auto ppmw = [&](const char* what, const char* text, Messages messages) {
            cases.push_back({std::string("Ppmw") + l.name + what,
                             {"", "", text, "14.7"},
                             std::move(messages),
                             kC,
                             l.gas});
        };
        ppmw("AtLow", l.low, {});
        ppmw("BelowLow", l.belowLow, {kPpmwRange});
        ppmw("AtHigh", l.high, {});
        ppmw("AboveHigh", l.aboveHigh, {kPpmwRange});
    }
    return cases;
}

// A generic lambda, so both instantiations below can share it. GoogleTest accepts only letters,
// digits and underscores in these names, hence "Dewpoint99_9" for 99.9.
const auto CaseName = [](const auto& info) { return info.param.name; };

INSTANTIATE_TEST_SUITE_P(Document, ValidateInputsTest, ::testing::ValuesIn(DocumentCases()),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(PpmwLimits, ValidateInputsTest, ::testing::ValuesIn(PpmwLimitCases()),
                         CaseName);

// One state goes through three presses, so the last checks can show that values from earlier
// presses survive. Celsius is needed for that: in Fahrenheit the stored dewpoint would be
// converted again at each press.
TEST(ValidateInputs, SetsTheCaseFlagAndStoresTheValues) {
    State state;
    state.units.Temperature = kC;
    test::RecordingMessenger messenger;

    ASSERT_TRUE(ValidateInputs({"10", "", "", "14.7"}, state, messenger));
    EXPECT_EQ(state.Case, InputCase::Dewpoint);
    EXPECT_EQ(state.MoistDewpoint, 10.0);
    EXPECT_DOUBLE_EQ(state.units.PressurePa, 101325);
    EXPECT_DOUBLE_EQ(state.units.PressureRatio, 1.0);

    ASSERT_TRUE(ValidateInputs({"", "250", "", "14.7"}, state, messenger));
    EXPECT_EQ(state.Case, InputCase::Ppmv);
    EXPECT_EQ(state.MoistPpmv, 250.0);

    ASSERT_TRUE(ValidateInputs({"", "", "300", "14.7"}, state, messenger));
    EXPECT_EQ(state.Case, InputCase::Ppmw);
    EXPECT_EQ(state.MoistPpmw, 300.0);
    // Empty boxes kept what they held.
    EXPECT_EQ(state.MoistDewpoint, 10.0);
    EXPECT_EQ(state.MoistPpmv, 250.0);
}

// The first press stores 29.4 psia, which is 29.4 / 14.7 = 2 atmospheres. The second has two
// unreadable boxes and so two equal messages. No limit message follows them, because the checks
// then see the kept dewpoint of 10 and the kept pressure.
TEST(ValidateInputs, TextThatIsNotANumberKeepsTheStoredValue) {
    State state;
    state.units.Temperature = kC;
    test::RecordingMessenger messenger;
    ASSERT_TRUE(ValidateInputs({"10", "", "", "29.4"}, state, messenger));

    EXPECT_FALSE(ValidateInputs({"1a", "", "", "abc"}, state, messenger));
    EXPECT_EQ(messenger.textsAndTitles(), (Messages{kNotANumber, kNotANumber}));
    EXPECT_EQ(state.MoistDewpoint, 10.0);
    EXPECT_DOUBLE_EQ(state.units.PressurePa, 2 * 101325.0);
    EXPECT_DOUBLE_EQ(state.units.PressureRatio, 2.0);
}

// The stored dewpoint is taken as degF and converted at every press, also when its box is empty
// and the value was converted before; editing PPMV or PPMW resets it to 0 first.
TEST(ValidateInputs, FahrenheitConvertsTheStoredDewpointEvenWhenItsBoxIsEmpty) {
    State state;
    test::RecordingMessenger messenger;
    ASSERT_TRUE(ValidateInputs({"50", "", "", "14.7"}, state, messenger));
    // The comparisons are exact, so the factor has to be the seven-digit 0.5555555 and not 5 / 9.
    // The presses give 9.999999, then about -12.22 from converting that again, and about -17.78
    // once the edit has reset the value to 0.
    const double first = (50 - 32.0) * 0.5555555;
    EXPECT_EQ(state.MoistDewpoint, first);

    ASSERT_TRUE(ValidateInputs({"", "1000", "", "14.7"}, state, messenger));
    EXPECT_EQ(state.MoistDewpoint, 0.5555555 * (first - 32.0));

    UserEdited(state, InputBox::Ppmv);
    ASSERT_TRUE(ValidateInputs({"", "1000", "", "14.7"}, state, messenger));
    EXPECT_EQ(state.MoistDewpoint, 0.5555555 * (0 - 32.0));
}

// A dewpoint rejected at one press stays stored: with all boxes emptied by hand it is still
// the one reported, until an edit of PPMV or PPMW resets it.
TEST(ValidateInputs, RejectedDewpointStaysUntilAnotherBoxIsEdited) {
    State state;
    state.units.Temperature = kC;
    test::RecordingMessenger messenger;
    EXPECT_FALSE(ValidateInputs({"150", "", "", "14.7"}, state, messenger));
    // Editing the dewpoint box leaves the stored dewpoint alone, so 150 survives. The press with
    // empty boxes then reports the limit where a new state would report that nothing was entered.
    UserEdited(state, InputBox::Dewpoint);
    EXPECT_FALSE(ValidateInputs({"", "", "", "14.7"}, state, messenger));
    EXPECT_EQ(messenger.textsAndTitles(), (Messages{kDewpointLimits, kDewpointLimits}));

    messenger.clear();
    // This resets the stored dewpoint to 0, which is within the limits, so the PPMW of 100 is
    // judged by itself.
    UserEdited(state, InputBox::Ppmw);
    EXPECT_TRUE(ValidateInputs({"", "", "100", "14.7"}, state, messenger));
    EXPECT_TRUE(messenger.messages().empty());
}

// A dewpoint resets to 0 and a content to 1. The starting values 5, 7 and 9 differ from both, so a
// reset always shows. Editing the dewpoint resets PPMV only and leaves PPMW at 9, while editing
// either content resets both other values.
TEST(UserEdited, ResetsTheOtherStoredValues) {
    State state;
    state.MoistDewpoint = 5;
    state.MoistPpmv = 7;
    state.MoistPpmw = 9;
    UserEdited(state, InputBox::Dewpoint);
    EXPECT_EQ(state.MoistDewpoint, 5);
    EXPECT_EQ(state.MoistPpmv, 1);
    EXPECT_EQ(state.MoistPpmw, 9);

    // The previous edit left 1 here, the same as the reset value. Without a new value the check
    // could not tell a kept PPMV from a reset one.
    state.MoistPpmv = 7;
    UserEdited(state, InputBox::Ppmv);
    EXPECT_EQ(state.MoistDewpoint, 0);
    EXPECT_EQ(state.MoistPpmv, 7);
    EXPECT_EQ(state.MoistPpmw, 1);

    state.MoistDewpoint = 5;
    state.MoistPpmw = 9;
    UserEdited(state, InputBox::Ppmw);
    EXPECT_EQ(state.MoistDewpoint, 0);
    EXPECT_EQ(state.MoistPpmv, 1);
    EXPECT_EQ(state.MoistPpmw, 9);
}

TEST(SelectGas, SetsTheRatioOfTheRow) {
    const double ratios[] = {0.62199, 8.93699, 0.643, 0.40934, 1.0588};
    const char* names[] = {"Air", "Hydrogen", "Nitrogen", "C Dioxide", "Nat Gas"};
    State state;
    // A new state already holds the ratio for air, so a calculation works before any gas has been
    // selected.
    EXPECT_EQ(state.GasRatio, 0.62199);
    for (int i = 0; i < 5; ++i) {
        SelectGas(state, i);
        EXPECT_EQ(state.GasRatio, ratios[i]);
        EXPECT_EQ(kGases[static_cast<std::size_t>(i)].name, names[i]);
    }
    // Rows run from 0 to 4, and the loop ended on row 4. An index one past the end has to leave
    // the last row selected, so that GasIndex remains a valid index into kGases.
    SelectGas(state, 5);
    EXPECT_EQ(state.GasIndex, 4);
}

}  // namespace
}  // namespace hygro::moisture
