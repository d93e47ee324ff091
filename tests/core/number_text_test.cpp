#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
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
// are those from_chars gives, and a whole text with or without a sign reads as the number
// from_chars reads when it takes all of it. Texts around the short paths' limits: 15 and 16
// digits, powers of ten of 22 and 23, leading zeros, a point without digits on one side or both,
// exponents that are and are not part of the number.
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
                                      "0.00140207448154",
                                      ".",
                                      "",
                                      "000000000000001",
                                      "0000000000000001",
                                      "99999999999999.9",
                                      "9007199254740993"};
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
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        double expected = 0.0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), expected);
        const bool all = ec == std::errc() && end == text.data() + text.size();
        for (const std::string sign : {"", "-", "+"}) {
            const std::optional<double> whole = ParseCNumber(sign + text);
            ASSERT_EQ(whole.has_value(), all) << sign << text;
            if (!whole) continue;
            EXPECT_EQ(*whole, sign == "-" ? -expected : expected) << sign << text;
            EXPECT_EQ(std::signbit(*whole), sign == "-") << sign << text;
        }
        if (text.empty() || !((text[0] >= '0' && text[0] <= '9') || text[0] == '.')) continue;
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
        // Exact binary halves at the last decimal, and a double below one half whose 15-digit
        // text is one half.
        {0.375, 2, "0.38"},
        {-0.0625, 3, "-0.063"},
        {0.25, 1, "0.3"},
        {-2.5, 0, "-3"},
        {0.49999999999999994, 0, "1"},
        // A value that rounds to zero has no minus, down to negative zero and the denormals.
        {-0.0, 2, "0.00"},
        {-5e-324, 3, "0.000"},
        {-0.00049999999999999, 3, "0.000"},
        // Beyond the 15th digit only zeros, across the magnitudes where the decimals run out.
        {1e15 + 0.5, 2, "1000000000000000.00"},
        {123456789012.345, 2, "123456789012.35"},
        {99999999999.9995, 3, "100000000000.000"},
        {999999999999.995, 2, "1000000000000.00"},
        // More decimals than the common ones, and fewer than none.
        {1.23456785, 7, "1.2345679"},
        {1.5, 25, "1.5000000000000000000000000"},
        {-7.5, -1, "-8"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value << " with " << c.decimals;
    }
    EXPECT_EQ(FormatFixed(NAN, 2), "");
    EXPECT_EQ(FormatFixed(INFINITY, 2), "");
    const std::string largest = FormatFixed(-DBL_MAX, 3);
    EXPECT_EQ(largest.size(), FixedTextCapacity(3));
    EXPECT_EQ(largest.substr(0, 17), "-1797693134862320");
    EXPECT_EQ(largest.substr(largest.size() - 5), "0.000");
}

TEST(FormatGeneral, FifteenSignificantDigitsNoTrailingZeros) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {2339.25, "2339.25"},
        {1227.97 * 2, "2455.94"},
        {1.0 / 3.0, "0.333333333333333"},
        {101325, "101325"},
        {0.00140207448154, "0.00140207448154"},
        {1.5e-7, "1.5e-07"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {-123456789012345.6, "-123456789012346"},
        {999999999999999.9, "1e+15"},
        {1e100, "1e+100"},
        {-1.2345678901234567e-300, "-1.23456789012346e-300"},
        {5e-324, "4.94065645841247e-324"},
        // Exactly half-way at the 15th digit (found by fuzzing): the 15-digit text rounds to the
        // even digit.
        {10000000000000.75, "10000000000000.8"},
        {10000000000000.25, "10000000000000.2"},
        {-0.0, "0"},
        {NAN, ""},
        {-INFINITY, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatGeneral(c.value), c.text) << c.value;
    EXPECT_EQ(FormatGeneral(-1.2345678901234567e-300).size(), kGeneralTextCapacity);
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

// The suite's sanitizer build runs the long checks on a part of the values.
#if defined(NDEBUG)
constexpr int kEvery = 1;
#else
constexpr int kEvery = 16;
#endif

double Read(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

// Doubles of every kind the formats meet and the awkward ones, of both signs, from fixed seeds:
// the extremes; powers of ten and the halves just below them (9.995, 999.9999999999995); halves
// at the last decimal of 0 to 3 decimals, exact in binary (x.125) and not (2.675), with their
// neighbours; the doubles nearest to half a unit of the 15th digit on either side of such a half
// (2.674999999999995, where the 15-digit text turns from 2.67499999999999 to 2.675); decimals
// whose 16th digit is a half (the 15-digit text's own ties); short decimals as a file holds them;
// random bit patterns (uniform in exponent and mantissa) and random magnitudes of the results.
std::vector<double> AwkwardDoubles() {
    std::mt19937_64 random(20240515);
    std::vector<double> values;
    const auto add = [&values](double v, int neighbours) {
        for (const double signed_ : {v, -v}) {
            values.push_back(signed_);
            double up = signed_, down = signed_;
            for (int i = 0; i < neighbours; ++i) {
                values.push_back(up = std::nextafter(up, INFINITY));
                values.push_back(down = std::nextafter(down, -INFINITY));
            }
        }
    };
    const auto digits = [&random](int n) {  // n random digits, leading zeros allowed
        std::string text;
        for (int i = 0; i < n; ++i) text += static_cast<char>('0' + random() % 10);
        return text;
    };
    for (const double v : {0.0, 5e-324, 2.2250738585072009e-308, DBL_MIN, DBL_MAX, 0x1p-11, 0x1p52,
                           0x1p53, 0.0049999999999999999, 9.9999999999999995, 100000000000000.5,
                           123456789012346.5, 444444444444444.5}) {
        add(v, 2);
    }
    for (int k = -12; k <= 22; ++k) add(Read("1e" + std::to_string(k)), 3);
    for (int whole = 0; whole <= 15; ++whole) {
        for (int decimals = 0; decimals <= 3; ++decimals) {
            add(Read(std::string(static_cast<std::size_t>(whole), '9') + "." +
                     std::string(static_cast<std::size_t>(decimals), '9') + "5"),
                2);
        }
        add(Read(std::string(static_cast<std::size_t>(whole), '9') + "." +
                 std::string(static_cast<std::size_t>(15 - whole), '9') + "5"),
            2);
    }
    for (int i = 0; i < 3000 / kEvery; ++i) {
        const int decimals = static_cast<int>(random() % 4);
        const int wholeDigits = static_cast<int>(random() % 13);
        const std::string whole = wholeDigits == 0 ? "0" : digits(wholeDigits);
        // A binary half at the last decimal: an odd multiple of 2^-(decimals + 1).
        const auto odd = static_cast<double>(2 * (random() % (1u << decimals)) + 1);
        add(Read(whole) + std::ldexp(odd, -(decimals + 1)), 1);
        // A decimal half.
        add(Read(whole + "." + digits(decimals) + "5"), 2);
        // Half a unit of the 15th digit either side of a decimal half h = (10n + 5) x
        // 10^-(decimals + 1) of up to 15 digits.
        const std::uint64_t n = random() % 100'000'000'000'000;
        const std::string half = std::to_string(10 * n + 5);
        const std::string zeros(15 - half.size(), '0'), nines(15 - half.size(), '9');
        const std::string exponent = "e-" + std::to_string(decimals + 2 + zeros.size());
        add(Read(std::to_string(10 * n + 4) + nines + "5" + exponent), 3);
        add(Read(half + zeros + "5" + exponent), 3);
    }
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> power(-12, 12);
    for (int i = 0; i < 20000 / kEvery; ++i) {
        const std::uint64_t bits = random();
        double bitsValue;
        std::memcpy(&bitsValue, &bits, sizeof bitsValue);
        if (std::isfinite(bitsValue)) values.push_back(bitsValue);
        values.push_back(std::ldexp(1.0 + unit(random), static_cast<int>(random() % 100) - 40));
        const double scaled = unit(random) * std::pow(10.0, power(random));
        values.push_back(scaled);
        values.push_back(-std::round(scaled * 1000) / 1000 - 0.0005);
        values.push_back(
            Read(digits(1 + static_cast<int>(random() % 7)) + "e-" + std::to_string(random() % 5)));
        char text[40];
        const int lead = 1 + static_cast<int>(random() % 9);
        std::snprintf(text, sizeof text, "%d.%014" PRIu64 "5e%d", lead, random() % 100000000000000,
                      power(random));
        values.push_back(Read(text));
        std::snprintf(text, sizeof text, "%d.%014" PRIu64 "50e%d", lead, random() % 100000000000000,
                      power(random));
        values.push_back(Read(text));
    }
    return values;
}

const std::vector<double>& Awkward() {
    static const std::vector<double> values = AwkwardDoubles();
    return values;
}

// The reference formats, the definition, against the plain rounding of to_chars' 15-digit text.
TEST(FormatReference, AgreesWithRoundingTheFifteenDigitText) {
    for (std::size_t i = 0; i < Awkward().size();
         i += 3) {  // a third of them: the plain way is slow
        const double value = Awkward()[i];
        if (std::fabs(value) >= 1e25) continue;  // its exponent arithmetic
        for (const int decimals : {0, 2, 3}) {
            ASSERT_EQ(FormatFixedReference(value, decimals), ReferenceFixed(value, decimals))
                << std::hexfloat << value << " with " << decimals;
        }
    }
    for (std::size_t i = 0; i < Awkward().size(); i += 3) {
        const double value = Awkward()[i];
        char buf[40];
        const auto res =
            std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
        const std::string expected = !std::isfinite(value) ? ""
                                     : value == 0.0        ? "0"
                                                           : std::string(buf, res.ptr);
        ASSERT_EQ(FormatGeneralReference(value), expected) << std::hexfloat << value;
    }
}

// The formats' fast paths give the reference's bytes, and their buffer forms write the text
// alone (the bytes after it keep their mark), within the capacity they state.
TEST(Formats, GiveTheReferenceBytes) {
    char buf[FixedTextCapacity(3) + 32];
    const auto written = [&buf](const char* end) {
        const std::size_t size = static_cast<std::size_t>(end - buf);
        const bool untouched = std::all_of(end, end + 32, [](char c) { return c == '#'; });
        return untouched ? std::string(buf, size) : "wrote past " + std::string(buf, size);
    };
    for (const double value : Awkward()) {
        for (int decimals = 0; decimals <= 3; ++decimals) {
            const std::string expected = FormatFixedReference(value, decimals, ',');
            ASSERT_EQ(FormatFixed(value, decimals, ','), expected)
                << std::hexfloat << value << " with " << decimals;
            std::memset(buf, '#', sizeof buf);
            ASSERT_EQ(written(FormatFixedTo(buf, value, decimals, ',')), expected);
            std::memset(buf, '#', sizeof buf);
            if (decimals == 2) {
                ASSERT_EQ(written(FormatFixed2To(buf, value, ',')), expected);
            } else if (decimals == 3) {
                ASSERT_EQ(written(FormatFixed3To(buf, value, ',')), expected);
            }
        }
        const std::string expected = FormatGeneralReference(value, ',');
        ASSERT_EQ(FormatGeneral(value, ','), expected) << std::hexfloat << value;
        std::memset(buf, '#', sizeof buf);
        ASSERT_EQ(written(FormatGeneralTo(buf, value, ',')), expected);
        ASSERT_LE(expected.size(), kGeneralTextCapacity);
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
