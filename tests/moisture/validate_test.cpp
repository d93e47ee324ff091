// ValidateInputs of the moisture-content calculator: which messages one press of GO shows, in
// order, and what it leaves in the window state.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "calculators/moisture/moisture.h"
#include "tests/support/recording_messenger.h"

namespace hygro::moisture {
namespace {

using Messages = std::vector<std::string>;

const std::string kDewpointLimits = "Dewpoint value outside +/- 100 degC limits|Input Error";
const std::string kNoInputs = "No input values entered|Input Error";
const std::string kOnlyOne = "You can only enter ONE parameter|Input Error";
const std::string kPpmvRange = "PPMV input out of range|Input Error";
const std::string kPpmwRange = "PPMW input out of range|Input Error";
const std::string kVacuum = "Cannot calculate for a vacuum|Input Error";
const std::string kNotANumber = "Invalide input character|Error";

enum Unit { Psia = 0, Psig = 1, Bara = 2, KPa = 5 };
enum Gas { Air, Hydrogen, Nitrogen, CDioxide, NatGas };

struct ValidationCase {
    std::string name;
    InputTexts texts;
    Messages messages;  // none: the inputs are valid
    int tempUnitF = 0;
    int gas = Air;
    int unit = Psia;
    int atPressure = 0;

    friend void PrintTo(const ValidationCase& c, std::ostream* os) { *os << c.name; }
};

class ValidateInputsTest : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(ValidateInputsTest, Messages) {
    const ValidationCase& c = GetParam();
    MoistureState state;
    state.units.TempUnitF = c.tempUnitF;
    state.units.PressUnit = c.unit;
    state.units.InputsAtPressure = c.atPressure;
    SelectGas(state, c.gas);
    test::RecordingMessenger messenger;
    bool outOfRange = true;

    EXPECT_EQ(ValidateInputs(c.texts, state, messenger, outOfRange), c.messages.empty());
    EXPECT_EQ(state.InputsValid, c.messages.empty());
    EXPECT_EQ(messenger.textsAndTitles(), c.messages);
    EXPECT_FALSE(outOfRange);
    for (const Message& m : messenger.messages()) {
        EXPECT_EQ(m.icon, MessageIcon::Exclamation);
        EXPECT_EQ(m.buttons, MessageButtons::Ok);
    }
}

std::vector<ValidationCase> DocumentCases() {
    return {
        {"DewpointCelsius", {"10", "", "", "14.7"}, {}},
        {"DewpointFahrenheit", {"50", "", "", "14.7"}, {}, 1},
        {"NothingEntered", {"", "", "", "14.7"}, {kNoInputs}},
        {"NothingEnteredFahrenheit", {"", "", "", "14.7"}, {kNoInputs}, 1},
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
        {"Fahrenheit212", {"212", "", "", "14.7"}, {kDewpointLimits}, 1},
        {"Fahrenheit211_8", {"211.8", "", "", "14.7"}, {}, 1},
        {"FahrenheitMinus148", {"-148", "", "", "14.7"}, {}, 1},
        {"FahrenheitMinus148_1", {"-148.1", "", "", "14.7"}, {kDewpointLimits}, 1},
        {"Ppmv0_03", {"", "0.03", "", "14.7"}, {kPpmvRange}},
        {"Ppmv20000000", {"", "20000000", "", "14.7"}, {kPpmvRange}},
        {"Ppmv0_036", {"", "0.036", "", "14.7"}, {}},
        {"Ppmv13612103", {"", "13612103", "", "14.7"}, {}},
        {"Ppmv13612104", {"", "13612104", "", "14.7"}, {kPpmvRange}},
        {"PpmvLimitsSameForHydrogen", {"", "0.03", "", "14.7"}, {kPpmvRange}, 0, Hydrogen},
        {"Ppmw0_3Hydrogen", {"", "", "0.3", "14.7"}, {kPpmwRange}, 0, Hydrogen},
        {"Ppmw0_3Air", {"", "", "0.3", "14.7"}, {}},
        {"PpmvOutOfRangeIgnoredWhenNotTheOnlyInput", {"", "0.01", "5", "14.7"}, {kOnlyOne}},
        {"DewpointNotANumber", {"x", "", "", "14.7"}, {kNotANumber}},
        {"DewpointNotANumberThenTooMany", {"x", "5", "", "14.7"}, {kNotANumber, kOnlyOne}},
        // The PPMW kept from before (0 in a new window) is what the range check then sees.
        {"PpmwNotANumber", {"", "", "1e999", "14.7"}, {kNotANumber, kPpmwRange}},
        {"Vacuum0KPa", {"10", "", "", "0"}, {kVacuum}, 0, Air, KPa},
        {"VacuumMinus14_7Psig", {"10", "", "", "-14.7"}, {kVacuum}, 0, Air, Psig},
        // A pressure that is not a number is no vacuum, also before any pressure was read.
        {"PressureNotANumberOnFirstGo", {"10", "", "", "x"}, {kNotANumber}},
        {"PressureEmptiedOnFirstGo", {"10", "", "", ""}, {kNotANumber}},
        {"NegativeAbsolutePressurePasses", {"10", "", "", "-29.4"}, {}, 0, Air, Psig},
        {"VacuumAtPressureCannotFormTheRatio",
         {"10", "", "", "0"},
         {kNotANumber, kVacuum},
         0,
         Air,
         Psia,
         1},
        {"OneMessagePerStep", {"", "0.01", "", "0"}, {kPpmvRange, kVacuum}},
        {"DewpointLimitsAndVacuum", {"150", "", "", "0"}, {kDewpointLimits, kVacuum}, 0, Air, Bara},
        {"ThreeSteps", {"x", "5", "", "0"}, {kNotANumber, kOnlyOne, kVacuum}},
        {"DecimalPointWithBlanks", {" 10.5 ", "", "", " 14.7"}, {}},
    };
}

// Each gas's PPMW range, both ends included, and the values just beyond them.
std::vector<ValidationCase> PpmwLimitCases() {
    struct Limits {
        const char* name;
        int gas;
        const char *low, *belowLow, *high, *aboveHigh;
    };
    const Limits limits[] = {
        {"Air", Air, "0.022", "0.0219", "231381843", "231381843.5"},
        {"Hydrogen", Hydrogen, "0.32", "0.3199", "340134031", "340134031.5"},
        {"Nitrogen", Nitrogen, "0.023", "0.0229", "242931283", "242931283.5"},
        {"CDioxide", CDioxide, "0.015", "0.0149", "154606034", "154606034.5"},
        {"NatGas", NatGas, "0.038", "0.0379", "400148791", "400148791.5"},
    };
    std::vector<ValidationCase> cases;
    for (const Limits& l : limits) {
        const auto ppmw = [&](const char* what, const char* text, Messages messages) {
            cases.push_back({std::string("Ppmw") + l.name + what,
                             {"", "", text, "14.7"},
                             std::move(messages),
                             0,
                             l.gas});
        };
        ppmw("AtLow", l.low, {});
        ppmw("BelowLow", l.belowLow, {kPpmwRange});
        ppmw("AtHigh", l.high, {});
        ppmw("AboveHigh", l.aboveHigh, {kPpmwRange});
    }
    return cases;
}

const auto CaseName = [](const auto& info) { return info.param.name; };

INSTANTIATE_TEST_SUITE_P(Document, ValidateInputsTest, ::testing::ValuesIn(DocumentCases()),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(PpmwLimits, ValidateInputsTest, ::testing::ValuesIn(PpmwLimitCases()),
                         CaseName);

TEST(ValidateInputs, SetsTheCaseFlagAndStoresTheValues) {
    MoistureState state;
    state.units.TempUnitF = 0;
    test::RecordingMessenger messenger;
    bool outOfRange = false;

    ASSERT_TRUE(ValidateInputs({"10", "", "", "14.7"}, state, messenger, outOfRange));
    EXPECT_TRUE(state.HaveDp);
    EXPECT_FALSE(state.HavePpmv || state.HavePpmw);
    EXPECT_EQ(state.MoistDewpoint, 10.0);
    EXPECT_DOUBLE_EQ(state.units.PressurePa, 101325);
    EXPECT_DOUBLE_EQ(state.units.PressureRatio, 1.0);

    ASSERT_TRUE(ValidateInputs({"", "250", "", "14.7"}, state, messenger, outOfRange));
    EXPECT_TRUE(state.HavePpmv);
    EXPECT_FALSE(state.HaveDp || state.HavePpmw);
    EXPECT_EQ(state.MoistPpmv, 250.0);

    ASSERT_TRUE(ValidateInputs({"", "", "300", "14.7"}, state, messenger, outOfRange));
    EXPECT_TRUE(state.HavePpmw);
    EXPECT_FALSE(state.HaveDp || state.HavePpmv);
    EXPECT_EQ(state.MoistPpmw, 300.0);
    // Empty boxes kept what they held.
    EXPECT_EQ(state.MoistDewpoint, 10.0);
    EXPECT_EQ(state.MoistPpmv, 250.0);
}

TEST(ValidateInputs, TextThatIsNotANumberKeepsTheStoredValue) {
    MoistureState state;
    state.units.TempUnitF = 0;
    test::RecordingMessenger messenger;
    bool outOfRange = false;
    ASSERT_TRUE(ValidateInputs({"10", "", "", "29.4"}, state, messenger, outOfRange));

    EXPECT_FALSE(ValidateInputs({"1a", "", "", "abc"}, state, messenger, outOfRange));
    EXPECT_EQ(messenger.textsAndTitles(), (Messages{kNotANumber, kNotANumber}));
    EXPECT_EQ(state.MoistDewpoint, 10.0);
    EXPECT_DOUBLE_EQ(state.units.PressurePa, 2 * 101325.0);
    EXPECT_DOUBLE_EQ(state.units.PressureRatio, 2.0);
}

// The stored dewpoint is taken as degF and converted at every press, also when its box is empty
// and the value was converted before; editing PPMV or PPMW resets it to 0 first.
TEST(ValidateInputs, FahrenheitConvertsTheStoredDewpointEvenWhenItsBoxIsEmpty) {
    MoistureState state;
    test::RecordingMessenger messenger;
    bool outOfRange = false;
    ASSERT_TRUE(ValidateInputs({"50", "", "", "14.7"}, state, messenger, outOfRange));
    const double first = (50 - 32.0) * 0.5555555;
    EXPECT_EQ(state.MoistDewpoint, first);

    ASSERT_TRUE(ValidateInputs({"", "1000", "", "14.7"}, state, messenger, outOfRange));
    EXPECT_EQ(state.MoistDewpoint, 0.5555555 * (first - 32.0));

    UserEdited(state, InputBox::Ppmv);
    ASSERT_TRUE(ValidateInputs({"", "1000", "", "14.7"}, state, messenger, outOfRange));
    EXPECT_EQ(state.MoistDewpoint, 0.5555555 * (0 - 32.0));
}

// A dewpoint rejected at one press stays stored: with all boxes emptied by hand it is still
// the one reported, until an edit of PPMV or PPMW resets it.
TEST(ValidateInputs, RejectedDewpointStaysUntilAnotherBoxIsEdited) {
    MoistureState state;
    state.units.TempUnitF = 0;
    test::RecordingMessenger messenger;
    bool outOfRange = false;
    EXPECT_FALSE(ValidateInputs({"150", "", "", "14.7"}, state, messenger, outOfRange));
    UserEdited(state, InputBox::Dewpoint);
    EXPECT_FALSE(ValidateInputs({"", "", "", "14.7"}, state, messenger, outOfRange));
    EXPECT_EQ(messenger.textsAndTitles(), (Messages{kDewpointLimits, kDewpointLimits}));

    messenger.clear();
    UserEdited(state, InputBox::Ppmw);
    EXPECT_TRUE(ValidateInputs({"", "", "100", "14.7"}, state, messenger, outOfRange));
    EXPECT_TRUE(messenger.messages().empty());
}

TEST(UserEdited, ResetsTheOtherStoredValues) {
    MoistureState state;
    state.MoistDewpoint = 5;
    state.MoistPpmv = 7;
    state.MoistPpmw = 9;
    UserEdited(state, InputBox::Dewpoint);
    EXPECT_EQ(state.MoistDewpoint, 5);
    EXPECT_EQ(state.MoistPpmv, 1);
    EXPECT_EQ(state.MoistPpmw, 9);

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
    MoistureState state;
    EXPECT_EQ(state.GasRatio, 0.62199);
    for (int i = 0; i < 5; ++i) {
        SelectGas(state, i);
        EXPECT_EQ(state.GasRatio, ratios[i]);
        EXPECT_EQ(kGases[static_cast<std::size_t>(i)].name, names[i]);
    }
    SelectGas(state, 5);
    EXPECT_EQ(state.GasIndex, 4);
}

}  // namespace
}  // namespace hygro::moisture
