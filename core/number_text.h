#pragma once
// Number text shared by every calculator: reading a field's text and the result formats.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hygro {

// A plain decimal number in the C locale: optional sign, digits with an optional decimal point,
// optional decimal exponent; the whole text must be the number (no blanks). A number too small
// for a double reads as the nearest double (zero or a subnormal, "1e-400" gives 0). Anything
// else that does not give a finite double ("nan", "inf", "1e999", hexadecimal) is refused.
std::optional<double> ParseCNumber(std::string_view text);

// The usual number text of a file's cell ("10", "-40", "1013.2"): a sign, digits and a point, at
// most 15 digits in all and nothing else, read in one pass. Nullopt for any other text, also one
// ParseCNumber reads; for a text it reads, the double ParseCNumber gives (the mantissa and the
// power of ten are exact doubles and one division rounds once, correctly). Inline, as every cell
// of a file passes through it.
inline std::optional<double> ParseShortCNumber(std::string_view text) {
    static constexpr double kPowers[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = text.data();
    const char* const end = p + text.size();
    if (p == end) return std::nullopt;
    const bool negative = *p == '-';
    p += negative || *p == '+' ? 1 : 0;
    std::uint64_t mantissa = 0;
    unsigned digit = 0;
    const char* const first = p;
    while (p != end && (digit = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9) {
        mantissa = mantissa * 10 + digit;
        ++p;
    }
    const auto whole = static_cast<std::size_t>(p - first);
    std::size_t scale = 0;  // the digits after the point
    if (p != end && *p == '.') {
        const char* const point = ++p;
        while (p != end && (digit = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9) {
            mantissa = mantissa * 10 + digit;
            ++p;
        }
        scale = static_cast<std::size_t>(p - point);
    }
    if (p != end || whole + scale < 1 || whole + scale > 15) return std::nullopt;
    const double m = static_cast<double>(mantissa);
    const double value = scale > 0 ? m / kPowers[scale] : m;
    return negative ? -value : value;
}

// The number of that form at the start of `text`, and how many characters it takes; what follows
// it is not looked at. Nullopt when `text` does not start with one that gives a finite double.
struct LeadingNumber {
    double value;
    std::size_t length;
};
std::optional<LeadingNumber> ParseLeadingCNumber(std::string_view text);

// The text of an input field as a number: blanks around it are allowed; the text is read with
// the given decimal separator first, then as a C-locale number. Empty or blank text is refused.
// Nothing here looks at the locale: the separator is '.' unless the caller passes another (the
// windows pass the user's, SystemDecimalPoint()).
std::optional<double> ParseNumber(std::string_view text, char decimalPoint = '.');

// The decimal separator of the user's locale (LC_NUMERIC from the environment), '.' if unknown.
char SystemDecimalPoint();

// The result formats. Both are defined on the value's 15-digit text: its magnitude correctly
// rounded to 15 significant digits, an exact tie to the even digit, d.dddddddddddddd x 10^x (as
// printf's "%.14e" writes it). They write `decimalPoint` as their decimal separator: '.' unless
// the caller passes another (the windows pass the user's, SystemDecimalPoint(), so a user reads
// the separator the parser tries first); they never look at the locale themselves.
// Non-finite values give an empty text; the calculators never pass them.
//
// Fixed with n decimals (n below 0 counts as 0): the 15-digit text rounded half away from zero
// to n decimals, so 2.675 (whose double lies just below it) gives "2.68" and 1e15 + 0.5 with two
// decimals "1000000000000000.00"; at least one digit before the point, no grouping; a minus
// before every text that is not all zeros, so -0.004 and -0.0 give "0.00".
//
// General: the 15 digits without trailing zeros; positional for -4 <= x < 15 ("0.000123",
// "2339.25", "101325"), otherwise the first digit, the point and the other digits if any, "e",
// the sign and at least two digits of x ("1.5e-07", "1e+15"); a leading minus for a negative
// value. Zero, also negative zero, is "0".
//
// The ...To forms write the text at `out`, and nothing after it (no terminating NUL), and return
// its end; `out` needs room for FixedTextCapacity(decimals) or kGeneralTextCapacity characters.
// FormatGeneralTo never allocates, nor does FormatFixedTo with up to 3 decimals below
// 10^(14 - decimals) (10^11 with 3 decimals), which covers every result the calculators write;
// beyond, it takes the reference's text. The std::string forms wrap them; the fixed one writes
// into the string's own room where the text is short (up to 3 decimals below 10^9).

// The longest fixed text with `decimals` decimals: a minus, the 309 digits of the largest
// double, the point and the decimals. A buffer this long holds any text FormatFixedTo writes.
constexpr std::size_t FixedTextCapacity(int decimals) {
    return 311 + static_cast<std::size_t>(decimals > 0 ? decimals : 0);
}
// The longest general text, "-1.23456789012345e-308".
constexpr std::size_t kGeneralTextCapacity = 22;

char* FormatFixedTo(char* out, double value, int decimals, char decimalPoint = '.');
// The same with 2 and 3 decimals, for a caller that knows the count where it is compiled.
char* FormatFixed2To(char* out, double value, char decimalPoint = '.');
char* FormatFixed3To(char* out, double value, char decimalPoint = '.');
char* FormatGeneralTo(char* out, double value, char decimalPoint = '.');

std::string FormatFixed(double value, int decimals, char decimalPoint = '.');

inline std::string Format0_00(double value, char decimalPoint = '.') {
    return FormatFixed(value, 2, decimalPoint);
}  // "##0.00", "###0.00"
inline std::string Format0_000(double value, char decimalPoint = '.') {
    return FormatFixed(value, 3, decimalPoint);
}  // "#######0.000"

std::string FormatGeneral(double value, char decimalPoint = '.');

// The same texts the plain way, through the full 15-digit text of every value: the definition
// that the formats above are checked against (by the tests and the fuzz target), several times
// slower.
std::string FormatFixedReference(double value, int decimals, char decimalPoint = '.');
std::string FormatGeneralReference(double value, char decimalPoint = '.');

// A C-locale number text (such as "14.7") with `decimalPoint` for its decimal point.
std::string WithDecimalPoint(std::string_view text, char decimalPoint);

}  // namespace hygro
