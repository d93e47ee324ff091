#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/number_text.h"

namespace hygro {
namespace {

struct ParseCase {
    const char* text;
    char point;
    std::optional<double> value;
    friend void PrintTo(const ParseCase& c, std::ostream* os) {
        *os << '"' << c.text << "\" with '" << c.point << "'";
    }
};

class ParseNumberTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTest, ParsesOrRefuses) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(ParseNumber(c.text, c.point), c.value) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseNumberTest,
    ::testing::Values(
        ParseCase{"10", '.', 10.0}, ParseCase{"-10.5", '.', -10.5}, ParseCase{"+3", '.', 3.0},
        ParseCase{"  14.7  ", '.', 14.7}, ParseCase{".5", '.', 0.5}, ParseCase{"5.", '.', 5.0},
        ParseCase{"1e3", '.', 1000.0}, ParseCase{"2.5E-2", '.', 0.025},
        ParseCase{"", '.', std::nullopt}, ParseCase{"   ", '.', std::nullopt},
        ParseCase{"1a", '.', std::nullopt}, ParseCase{"abc", '.', std::nullopt},
        ParseCase{"nan", '.', std::nullopt}, ParseCase{"inf", '.', std::nullopt},
        ParseCase{"-infinity", '.', std::nullopt}, ParseCase{"1e999", '.', std::nullopt},
        ParseCase{"0x10", '.', std::nullopt}, ParseCase{"+-1", '.', std::nullopt},
        ParseCase{"1 2", '.', std::nullopt}, ParseCase{"1,5", '.', std::nullopt},
        // A comma-decimal locale reads its own separator and the C form.
        ParseCase{"1,5", ',', 1.5}, ParseCase{"-0,25", ',', -0.25}, ParseCase{"1.5", ',', 1.5},
        ParseCase{"1,5.0", ',', std::nullopt},
        // Too small for a double: the nearest double, zero or subnormal; too large
        // is refused, however it is written.
        ParseCase{"1e-400", '.', 0.0}, ParseCase{"-1e-400", '.', -0.0},
        ParseCase{"1,5e-400", ',', 0.0}, ParseCase{"100000e-330", '.', 0.0},
        ParseCase{"4e-324", '.', 4.9406564584124654e-324},
        ParseCase{"2.4703282292062327e-324", '.', 0.0}, ParseCase{"1e-310", '.', 1e-310},
        ParseCase{"1e309", '.', std::nullopt}, ParseCase{"10000000e302", '.', std::nullopt},
        ParseCase{"0.001e-99999999999999999999", '.', 0.0},
        ParseCase{"1000e99999999999999999999", '.', std::nullopt}));

TEST(ParseNumber, DigitsPastTheRangeOfADouble) {
    EXPECT_EQ(ParseNumber("0." + std::string(400, '0') + "1"), 0.0);
    EXPECT_EQ(ParseNumber(std::string("1").append(400, '0')), std::nullopt);
    EXPECT_EQ(ParseNumber("0." + std::string(400, '0') + "1e500"), 1e99);
    const std::optional<double> negativeZero = ParseNumber("-1e-400");
    ASSERT_TRUE(negativeZero);
    EXPECT_TRUE(std::signbit(*negativeZero));
}

TEST(ParseLeadingCNumber, ReadsTheNumberAtTheStartAndItsLength) {
    struct Case {
        const char* text;
        std::optional<double> value;
        std::size_t length;
    };
    const Case cases[] = {{"12.5e-1xyz", 1.25, 7},
                          {"1e", 1, 1},
                          {"-2,3", -2, 2},
                          {"1e-400\n", 0, 6},
                          {"+.5 1", 0.5, 3},
                          {"-", std::nullopt, 0},
                          {"e5", std::nullopt, 0},
                          {"inf", std::nullopt, 0},
                          {"1e999 ", std::nullopt, 0}};
    for (const Case& c : cases) {
        const std::optional<LeadingNumber> number = ParseLeadingCNumber(c.text);
        ASSERT_EQ(number.has_value(), c.value.has_value()) << c.text;
        if (!number) continue;
        EXPECT_EQ(number->value, *c.value) << c.text;
        EXPECT_EQ(number->length, c.length) << c.text;
    }
}

// Short number texts are read without from_chars; whatever the path, the double and the length
// are those from_chars gives. Texts around the short path's limits: 15 and 16 significant digits,
// powers of ten of 22 and 23, leading zeros, a point without digits after it, exponents that are
// and are not part of the number.
TEST(ParseLeadingCNumber, GivesTheDoubleAndLengthThatFromCharsGives) {
    std::vector<std::string> texts = {"0",
                                      "0.0",
                                      "1.",
                                      ".5",
                                      "007.25",
                                      "1e22",
                                      "1e23",
                                      "1e-22",
                                      "1e-23",
                                      "123456789012345",
                                      "1234567890123456",
                                      "0.000000000000000000001",
                                      "0.0000000000000000000001",
                                      "4.2e",
                                      "4.2e+",
                                      "4.2e-x",
                                      "9.99999999999999e22",
                                      "1.7976931348623157e308",
                                      "2.2250738585072014e-308",
                                      "5e-324",
                                      "611.657",
                                      "101419.041736",
                                      "0.00140207448154"};
    unsigned seed = 12345;
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        const int before = static_cast<int>(next() % 9), after = static_cast<int>(next() % 12);
        for (int d = 0; d < before; ++d) text += static_cast<char>('0' + next() % 10);
        if (next() % 4 != 0) text += '.';
        for (int d = 0; d < after; ++d) text += static_cast<char>('0' + next() % 10);
        if (next() % 3 == 0) {
            text += (next() % 2) ? 'e' : 'E';
            if (next() % 2) text += (next() % 2) ? '-' : '+';
            text += std::to_string(next() % 40);
        }
        if (!text.empty() && ((text[0] >= '0' && text[0] <= '9') || text[0] == '.')) {
            texts.push_back(text);
        }
    }
    for (const std::string& text : texts) {
        double expected = 0.0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), expected);
        const std::optional<LeadingNumber> number = ParseLeadingCNumber(text);
        if (ec != std::errc()) {
            EXPECT_FALSE(number && number->value != 0.0) << text;
            continue;
        }
        ASSERT_TRUE(number) << text;
        EXPECT_EQ(number->value, expected) << text;
        EXPECT_EQ(number->length, static_cast<std::size_t>(end - text.data())) << text;
    }
}

struct FormatCase {
    double value;
    int decimals;
    const char* text;
};

TEST(FormatFixed, RoundsHalfAwayFromZeroOnTheDecimalText) {
    const FormatCase cases[] = {
        {10, 2, "10.00"},
        {0, 2, "0.00"},
        {2.675, 2, "2.68"},
        {-2.675, 2, "-2.68"},
        {1.005, 2, "1.01"},
        {0.125, 2, "0.13"},
        {-13.9393939, 2, "-13.94"},
        {6184.6, 2, "6184.60"},
        {999.995, 2, "1000.00"},
        {0.004, 2, "0.00"},
        {-0.004, 2, "0.00"},
        {-0.005, 2, "-0.01"},
        {0.0005, 3, "0.001"},
        {621.99, 3, "621.990"},
        {1234567.8915, 3, "1234567.892"},
        {13612103, 3, "13612103.000"},
        {1e-300, 2, "0.00"},
        {123456789012345678.0, 2, "123456789012346000.00"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value;
    }
    EXPECT_EQ(FormatFixed(NAN, 2), "");
    EXPECT_EQ(FormatFixed(INFINITY, 2), "");
}

TEST(FormatGeneral, FifteenSignificantDigitsNoTrailingZeros) {
    EXPECT_EQ(FormatGeneral(2339.25), "2339.25");
    EXPECT_EQ(FormatGeneral(1227.97 * 2), "2455.94");
    EXPECT_EQ(FormatGeneral(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(FormatGeneral(101325), "101325");
    EXPECT_EQ(FormatGeneral(0.00140207448154), "0.00140207448154");
    EXPECT_EQ(FormatGeneral(1.5e-7), "1.5e-07");
    // Exactly half-way at the 15th digit (found by fuzzing): rounds away from zero.
    EXPECT_EQ(FormatGeneral(10000000000000.75), "10000000000000.8");
    EXPECT_EQ(FormatGeneral(-0.0), "0");
    EXPECT_EQ(FormatGeneral(NAN), "");
}

// The rounding the fixed formats promise, the plain way: the 15-digit text of the value as a
// count of 10^-decimals units, rounded half away from zero on its decimal digits.
std::string ReferenceFixed(double value, int decimals) {
    char buf[40];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const std::string sci(buf, res.ptr);
    std::string units = sci.substr(0, 1) + sci.substr(2, 14);  // 15 digits
    const int shift = std::stoi(sci.substr(sci.find('e') + 1)) - 14 + decimals;
    if (shift >= 0) {
        units.append(static_cast<std::size_t>(shift), '0');
    } else {
        const int cut = static_cast<int>(units.size()) + shift;
        const bool up = cut >= 0 && units[static_cast<std::size_t>(cut)] >= '5';
        units = cut > 0 ? units.substr(0, static_cast<std::size_t>(cut)) : "0";
        if (up) {
            int i = static_cast<int>(units.size()) - 1;
            for (; i >= 0 && units[static_cast<std::size_t>(i)] == '9'; --i) {
                units[static_cast<std::size_t>(i)] = '0';
            }
            if (i < 0) {
                units = std::string("1").append(units);
            } else {
                ++units[static_cast<std::size_t>(i)];
            }
        }
    }
    if (static_cast<int>(units.size()) <= decimals) {
        units =
            std::string(static_cast<std::size_t>(decimals + 1) - units.size(), '0').append(units);
    }
    const std::size_t whole = units.size() - static_cast<std::size_t>(decimals);
    const std::size_t first = std::min(units.find_first_not_of('0'), whole - 1);
    std::string text = units.substr(first, whole - first);
    if (decimals > 0) text.append(".").append(units, whole);
    const bool minus = value < 0 && text.find_first_not_of("0.") != std::string::npos;
    return std::string(minus ? "-" : "").append(text);
}

// Doubles of every kind the results meet and the awkward ones: random bit patterns, values
// near a rounding step of two or three decimals, and decimals whose 16th or 17th digit is a
// half, where the shortest text and the 15-digit text part ways.
std::vector<double> AwkwardDoubles() {
    std::mt19937_64 random(20240515);
    std::vector<double> values = {0.0,
                                  -0.0,
                                  5e-324,
                                  2.2250738585072014e-308,
                                  1.7976931348623157e308,
                                  0.5,
                                  9.9999999999999995,
                                  999999999999999.5,
                                  0.0049999999999999999,
                                  100000000000000.5,
                                  123456789012346.5,
                                  444444444444444.5};
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> power(-12, 12);
    for (int i = 0; i < 60000; ++i) {
        const std::uint64_t bits = random();
        double bitsValue;
        std::memcpy(&bitsValue, &bits, sizeof bitsValue);
        if (std::isfinite(bitsValue)) values.push_back(bitsValue);
        const double scaled = unit(random) * std::pow(10.0, power(random));
        values.push_back(scaled);
        values.push_back(-std::round(scaled * 1000) / 1000 - 0.0005);
        char text[40];
        const int lead = 1 + static_cast<int>(random() % 9);
        std::snprintf(text, sizeof text, "%d.%014" PRIu64 "5e%d", lead, random() % 100000000000000,
                      power(random));
        values.push_back(std::strtod(text, nullptr));
        std::snprintf(text, sizeof text, "%d.%014" PRIu64 "50e%d", lead, random() % 100000000000000,
                      power(random));
        values.push_back(std::strtod(text, nullptr));
    }
    return values;
}

TEST(FormatFixed, AgreesWithRoundingTheFifteenDigitText) {
    for (const double value : AwkwardDoubles()) {
        for (const int decimals : {2, 3}) {
            if (std::fabs(value) >= 1e25) continue;  // the reference's exponent arithmetic
            ASSERT_EQ(FormatFixed(value, decimals), ReferenceFixed(value, decimals))
                << std::hexfloat << value;
        }
    }
}

TEST(FormatGeneral, AgreesWithFifteenDigitGeneralText) {
    for (const double value : AwkwardDoubles()) {
        char buf[40];
        const auto res =
            std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
        const std::string expected = value == 0.0 ? "0" : std::string(buf, res.ptr);
        ASSERT_EQ(FormatGeneral(value), expected) << std::hexfloat << value;
    }
}

// The separator is the caller's: a comma locale's texts read back through the parser, which tries
// the same separator first; without one, the formats write C-locale texts.
TEST(Formats, WriteTheCallersDecimalSeparator) {
    const struct {
        std::string text;
        const char* expected;
    } cases[] = {
        {FormatFixed(-0.005, 2, ','), "-0,01"},
        {FormatFixed(-0.004, 2, ','), "0,00"},
        {Format0_00(64.955, ','), "64,96"},
        {Format0_000(621.99, ','), "621,990"},
        {FormatFixed(7, 0, ','), "7"},
        {FormatGeneral(1228.13338951, ','), "1228,13338951"},
        {FormatGeneral(1.5e-7, ','), "1,5e-07"},
        {FormatGeneral(101325, ','), "101325"},
        {Format0_00(64.955), "64.96"},
        {FormatGeneral(1228.13338951), "1228.13338951"},
        {WithDecimalPoint("14.7", ','), "14,7"},
        {WithDecimalPoint("100", ','), "100"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
    EXPECT_EQ(ParseNumber(FormatGeneral(1228.13338951, ','), ','), 1228.13338951);
    EXPECT_EQ(ParseNumber(Format0_00(-12.5, ','), ','), -12.5);
}

}  // namespace
}  // namespace hygro
