// The numbers entry against the texts one. ReadBox is the one reading of a box; Convert, given
// the boxes as numbers, is exactly a press of GO in a freshly opened window whose boxes hold each
// number's shortest round-trip text (an empty box for NaN, a text that is not a number for
// infinity): the same messages in order, the same results to the bit.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "calculators/common/boxes.h"
#include "calculators/moisture/moisture_fields.h"
#include "calculators/natgas/natgas_fields.h"
#include "calculators/rh/rh_fields.h"
#include "tests/support/fixture_tables.h"
#include "tests/support/recording_messenger.h"

namespace hygro {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct ReadCase {
    const char* text;
    char decimalPoint;
    double value;  // NaN: an empty box; infinity: not a number
};

TEST(ReadBox, EmptyIsNaNNotANumberIsInfinityElseTheNumber) {
    // Only a text without characters is an empty box; a single space is already not a number. A
    // number too large for a double is refused, while one too small reads as 0. With ',' as
    // decimal point both "1,5" and "1.5" read as 1.5; with '.' the comma is refused.
    const ReadCase cases[] = {
        {"", '.', kNaN},       {" ", '.', kInf},   {"abc", '.', kInf},   {"1a", '.', kInf},
        {"inf", '.', kInf},    {"nan", '.', kInf}, {"1e999", '.', kInf}, {"-1e999", '.', kInf},
        {" 10 ", '.', 10},     {"1,5", ',', 1.5},  {"1,5", '.', kInf},   {"1.5", ',', 1.5},
        {"-40.5", '.', -40.5}, {"1e-400", '.', 0}, {"+3", '.', 3},
    };
    for (const ReadCase& c : cases) {
        const double read = ReadBox(c.text, c.decimalPoint);
        // NaN is unequal to itself, so this case cannot be checked by comparing with `c.value`.
        if (std::isnan(c.value)) {
            EXPECT_TRUE(IsEmptyBox(read)) << '"' << c.text << '"';
        } else if (std::isinf(c.value)) {
            // A refused text is +infinity whatever its sign: it never reads as a number.
            EXPECT_EQ(read, kInf) << '"' << c.text << '"';
            EXPECT_TRUE(IsNotANumber(read));
        } else {
            EXPECT_EQ(read, c.value) << '"' << c.text << '"';
        }
    }
    // Checked by its sign bit because -0.0 == 0.0: an equality check would not notice a lost sign,
    // but the comparison of results by their bits could.
    EXPECT_TRUE(std::signbit(ReadBox("-0", '.')));
}

// The text a box holds for a number: empty for NaN, a text that is not a number for either
// infinity, otherwise the number's shortest round-trip text.
std::string BoxText(double quantity) {
    if (std::isnan(quantity)) return "";
    // The sign only picks between two texts that are both refused. It also keeps the two
    // infinities apart in failure messages.
    if (std::isinf(quantity)) return quantity > 0 ? "x" : "-";
    char text[32];
    // Without a format argument `to_chars` writes the shortest text that reads back as the same
    // double: 10 gives "10" and 1e308 gives "1e+308". The longest double takes 24 characters, so
    // 32 are enough. No terminator is written, so the string is built from both ends.
    return {text, std::to_chars(text, text + sizeof text, quantity).ptr};
}

// Each entry of `boxes` pairs a text member with the number member it is read from, so the same
// table drives this for all three calculators.
template <typename Inputs, typename Quantities, std::size_t N>
Inputs BoxTexts(const Quantities& quantities,
                const std::array<InputField<Inputs, Quantities>, N>& boxes) {
    // A member of `Inputs` that the table does not list stays empty.
    Inputs inputs{};
    for (const auto& box : boxes) inputs.*box.box = BoxText(quantities.*box.quantity);
    return inputs;
}

// Must build the same "text|title" form as `RecordingMessenger::textsAndTitles`, for example
// "Invalid input |Error".
std::vector<std::string> NoticeTexts(const Notices& notices) {
    std::vector<std::string> texts;
    for (const Notice& n : notices)
        texts.push_back(std::string(n.text) + "|" + std::string(n.title));
    return texts;
}

// Every combination of `values` over `boxes` boxes.
std::vector<std::vector<double>> Combinations(const std::vector<double>& values, int boxes) {
    // One empty combination to extend; 11 values over 2 boxes give 121.
    std::vector<std::vector<double>> all{{}};
    for (int b = 0; b < boxes; ++b) {
        std::vector<std::vector<double>> next;
        for (const auto& partial : all) {
            for (double v : values) {
                next.push_back(partial);
                next.back().push_back(v);
            }
        }
        all = std::move(next);
    }
    return all;
}

// Stricter than == where it matters: 0.0 and -0.0 differ, and a NaN equals a NaN with the same
// bits. Every byte of the struct takes part, so padding in `Values` would be compared too.
template <typename Values>
bool SameBits(const Values& a, const Values& b) {
    return std::memcmp(&a, &b, sizeof(Values)) == 0;
}

// The press of GO that `outcome` must be: the messages in order, nullopt exactly when the inputs
// were refused, and the results and their numbers when it converted.
template <const auto& kFields, typename Outcome, typename Results, typename Values>
void ExpectSamePress(const Outcome& outcome, const std::optional<Results>& shown,
                     const Values& shownValues, const test::RecordingMessenger& messenger,
                     const std::string& what) {
    // The messages come first, as they say most about a mismatch. The assertions are fatal to this
    // helper only; the loops that call it go on.
    ASSERT_EQ(NoticeTexts(outcome.notices), messenger.textsAndTitles()) << what;
    // Valid is not the same as converted: inputs can pass the checks and the calculation still
    // fail. Then `Go` returns results and `valid` is true, but the numbers below are not compared.
    ASSERT_EQ(shown.has_value(), outcome.valid) << what;
    if (outcome.converted()) {
        ASSERT_TRUE(SameBits(outcome.values, shownValues)) << what;
        ASSERT_TRUE(*shown == FormatResults<kFields>(outcome.values, '.')) << what;
    }
}

// Names the failing press by its box texts, for example: setting 1, boxes "" "20" "50" "14.7".
std::string Described(const std::vector<double>& q, int setting) {
    std::string text = "setting " + std::to_string(setting) + ", boxes";
    for (double x : q) text += " \"" + BoxText(x) + "\"";
    return text;
}

// Used as they are in both temperature units. Besides ordinary readings there are both infinities,
// a negative zero and a number close to the largest double.
const std::vector<double> kTemperatures{kNaN, kInf, -kInf, -0.0, -100.0, 10,
                                        20,   50,   68,    99.9, 1e308};

TEST(Convert, RelativeHumidityIsAFreshWindowsPress) {
    const VapourTables tables = test::ShippedTables();
    const std::vector<rh::Settings> settings{
        {},
        {TempUnit::Celsius, PressureUnit::Psia, PressureReference::InputsAtAtmosphere},
        {TempUnit::Celsius, PressureUnit::Bara, PressureReference::InputsAtPressure},
        {TempUnit::Fahrenheit, PressureUnit::Psig, PressureReference::InputsAtPressure},
    };
    const std::vector<double> humidities{kNaN, kInf, 0, 50, 100, 100.5};
    // 5e-324 is the smallest positive double, so a pressure can be above zero and still next to
    // nothing.
    const std::vector<double> pressures{kNaN, kInf, 0, 14.7, 2, -14.7, 5e-324};
    int converted = 0;
    for (std::size_t s = 0; s < settings.size(); ++s) {
        for (const auto& q : Combinations(kTemperatures, 2)) {
            for (double rh : humidities) {
                for (double p : pressures) {
                    const rh::Quantities quantities{q[0], q[1], rh, p};
                    const rh::Outcome outcome = rh::Convert(quantities, settings[s], tables);
                    // Built anew for every press, since a state that has been through a press is
                    // no longer a freshly opened window.
                    rh::State window;
                    window.units.Temperature = settings[s].unit;
                    window.units.Pressure = settings[s].pressureUnit;
                    window.units.Reference = settings[s].reference;
                    test::RecordingMessenger messenger;
                    // Zeroed, so that the comparison by bits never reads an indeterminate number.
                    rh::Values values{};
                    // The same quantities take the long way here: to text and back through the
                    // reading of the boxes. Results can be equal to the bit only because that text
                    // restores each double exactly.
                    const auto shown = rh::Go(BoxTexts(quantities, rh::kBoxes), window, tables,
                                              messenger, '.', &values);
                    ExpectSamePress<rh::kResults>(
                        outcome, shown, values, messenger,
                        Described({q[0], q[1], rh, p}, static_cast<int>(s)));
                    converted += outcome.converted();
                }
            }
        }
    }
    // Two sides that refuse everything would agree as well, so some of the 20328 presses have to
    // convert.
    EXPECT_GT(converted, 100);
}

TEST(Convert, MoistureContentIsAFreshWindowsPress) {
    const VapourTables tables = test::ShippedTables();
    // The last number is the index of the gas, which the window gets through `SelectGas`.
    const std::vector<moisture::Settings> settings{
        {},
        {TempUnit::Celsius, PressureUnit::Psia, PressureReference::InputsAtAtmosphere, 1},
        {TempUnit::Celsius, PressureUnit::KPa, PressureReference::InputsAtPressure, 4},
        {TempUnit::Fahrenheit, PressureUnit::Bara, PressureReference::InputsAtAtmosphere, 7},
    };
    const std::vector<double> contents{kNaN, kInf, 0.03, 0.036, 0.3, 1000, 2e7};
    const std::vector<double> pressures{kNaN, -kInf, 0, 14.7, 100};
    int converted = 0;
    for (std::size_t s = 0; s < settings.size(); ++s) {
        for (double dewpoint : kTemperatures) {
            // Both content boxes draw on the same list, so the combinations include both filled,
            // one filled and both empty.
            for (const auto& c : Combinations(contents, 2)) {
                for (double p : pressures) {
                    const moisture::Quantities quantities{dewpoint, c[0], c[1], p};
                    const moisture::Outcome outcome =
                        moisture::Convert(quantities, settings[s], tables);
                    moisture::State window;
                    window.units.Temperature = settings[s].unit;
                    window.units.Pressure = settings[s].pressureUnit;
                    window.units.Reference = settings[s].reference;
                    moisture::SelectGas(window, settings[s].gas);
                    test::RecordingMessenger messenger;
                    moisture::Values values{};
                    const auto shown = moisture::Go(BoxTexts(quantities, moisture::kBoxes), window,
                                                    tables, messenger, '.', &values);
                    ExpectSamePress<moisture::kResults>(
                        outcome, shown, values, messenger,
                        Described({dewpoint, c[0], c[1], p}, static_cast<int>(s)));
                    converted += outcome.converted();
                }
            }
        }
    }
    EXPECT_GT(converted, 50);
}

TEST(Convert, NaturalGasIsAFreshWindowsPress) {
    // Left unloaded on purpose: the conversions counted at the end show that this calculator gets
    // its results without the vapour pressure tables.
    const VapourTables unused;
    const std::vector<natgas::Settings> settings{
        {},
        {TempUnit::Celsius, 0},
        {TempUnit::Celsius, 26},
        {TempUnit::Fahrenheit, 19},
        {TempUnit::Celsius, 27},  // no such row: nothing converts
    };
    const std::vector<double> contents{kNaN, kInf, -kInf, 0.31, 9, 9.1, 100, 1102, 1103, 1e308};
    int converted = 0;
    for (std::size_t s = 0; s < settings.size(); ++s) {
        for (double dewpoint : kTemperatures) {
            for (double lb : contents) {
                const natgas::Quantities quantities{dewpoint, lb};
                const natgas::Outcome outcome = natgas::Convert(quantities, settings[s], unused);
                natgas::State window;
                window.Temperature = settings[s].unit;
                window.PressureRow = settings[s].pressureRow;
                test::RecordingMessenger messenger;
                natgas::Values values{};
                // `natgas::Inputs` has a third text besides the two inputs; it is not in `kInputs`
                // and so stays empty.
                natgas::Inputs inputs = BoxTexts(quantities, natgas::kInputs);
                const auto shown = natgas::Go(inputs, window, unused, messenger, '.', &values);
                const std::string what = Described({dewpoint, lb}, static_cast<int>(s));
                ExpectSamePress<natgas::kResults>(outcome, shown, values, messenger, what);
                // A press that is not converted writes nothing here: its checks refused it, or
                // its calculation failed at the first result.
                if (!outcome.converted()) {
                    EXPECT_EQ(outcome.written, decltype(outcome.written){}) << what;
                    // Refused inputs give no results at all, so there is something to check only
                    // when the calculation failed. Then every text must still be empty.
                    if (shown) {
                        EXPECT_EQ(*shown, natgas::Results{}) << what;
                    }
                }
                converted += outcome.converted();
            }
        }
    }
    EXPECT_GT(converted, 20);
}

}  // namespace
}  // namespace hygro
