#pragma once
// Number text shared by every calculator: reading a field's text and the result formats.

#include <optional>
#include <string>
#include <string_view>

namespace hygro {

// A plain decimal number in the C locale: optional sign, digits with an optional decimal point,
// optional decimal exponent; the whole text must be the number (no blanks). A number too small
// for a double reads as the nearest double (zero or a subnormal, "1e-400" gives 0). Anything
// else that does not give a finite double ("nan", "inf", "1e999", hexadecimal) is refused.
std::optional<double> ParseCNumber(std::string_view text);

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

// The formats below write `decimalPoint` as their decimal separator: '.' unless the caller passes
// another (the windows pass the user's, SystemDecimalPoint(), so a user reads the separator the
// parser tries first). They never look at the locale themselves.

// Fixed-point text with `decimals` decimals: at least one digit before the point, no grouping,
// a leading minus for negative values. Rounds half away from zero on the value's 15-digit
// decimal text (so 2.675 gives "2.68"). A value that rounds to zero prints without a minus.
// Non-finite values give an empty text; the calculators never pass them.
std::string FormatFixed(double value, int decimals, char decimalPoint = '.');

inline std::string Format0_00(double value, char decimalPoint = '.') {
    return FormatFixed(value, 2, decimalPoint);
}  // "##0.00", "###0.00"
inline std::string Format0_000(double value, char decimalPoint = '.') {
    return FormatFixed(value, 3, decimalPoint);
}  // "#######0.000"

// General number text: the value rounded to 15 significant digits, without trailing zeros,
// in exponent form ("1.40207e-05") only for very small or very large magnitudes.
std::string FormatGeneral(double value, char decimalPoint = '.');

// A C-locale number text (such as "14.7") with `decimalPoint` for its decimal point.
std::string WithDecimalPoint(std::string_view text, char decimalPoint);

}  // namespace hygro
