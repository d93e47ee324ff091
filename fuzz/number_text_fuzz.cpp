// Number text on any bytes. Reading: a text is read exactly when it is a plain C-locale decimal
// number that gives a finite double, and then as the C library reads it (too small a number gives
// the nearest double, zero or subnormal); blanks around a box's text and the locale's decimal
// comma change nothing else. Writing: every finite value prints in the fixed formats and the
// general form, and reading that text back gives the value to the format's precision; the fast
// formats give the reference's bytes for every double seen, and the doubles beside it.

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "core/number_text.h"
#include "fuzz/fuzz_support.h"

namespace {

using hygro::fuzz::Require;

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether the whole text is [+-] digits [. digits] [e [+-] digits], with a digit in the mantissa.
bool IsCNumberText(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        const std::size_t start = i;
        while (i < t.size() && IsDigit(t[i])) ++i;
        if (i == start) return false;
    }
    return i == t.size();
}

bool Same(std::optional<double> a, std::optional<double> b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (*a == *b && std::signbit(*a) == std::signbit(*b));
}

// The C library's reading of the number at the start of `text`, as a leading number; nullopt
// for a number too large. Only for texts that start with a sign, a digit or a point and are no
// hexadecimal.
std::optional<hygro::LeadingNumber> CLibraryLeading(std::string_view text, bool& read) {
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    read = end != copy.c_str();
    if (!read || (errno == ERANGE && std::isinf(value))) return std::nullopt;
    return hygro::LeadingNumber{value, static_cast<std::size_t>(end - copy.c_str())};
}

void CheckReading(std::string_view text) {
    const std::optional<double> c = hygro::ParseCNumber(text);
    if (c) Require(std::isfinite(*c), "a number read is finite", text);
    Require(!c || IsCNumberText(text), "only a plain decimal number is read", text);

    std::size_t body = 0;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) body = 1;
    const bool decimalStart = body < text.size() && (IsDigit(text[body]) || text[body] == '.');
    const bool hexadecimal = text.substr(body, 2) == "0x" || text.substr(body, 2) == "0X";
    const std::optional<hygro::LeadingNumber> leading = hygro::ParseLeadingCNumber(text);
    if (decimalStart && !hexadecimal && text.find('\0') == std::string_view::npos) {
        bool read = false;
        const std::optional<hygro::LeadingNumber> library = CLibraryLeading(text, read);
        Require(leading.has_value() == library.has_value(),
                "a leading number is read when the C library reads a finite one", text);
        if (leading) {
            Require(leading->length == library->length && Same(leading->value, library->value),
                    "a leading number reads as the C library reads it", text);
        }
        if (IsCNumberText(text)) {
            Require(Same(c, library ? std::optional(library->value) : std::nullopt),
                    "a plain decimal number reads as the C library reads it", text);
        }
    }
    if (leading) {
        Require(leading->length > 0 && leading->length <= text.size() &&
                    Same(hygro::ParseCNumber(text.substr(0, leading->length)), leading->value),
                "a leading number's text is that number", text);
    }

    // The text of a box: blanks around it are allowed, and it is read as a C number.
    const std::optional<double> dot = hygro::ParseNumber(text, '.');
    if (dot) Require(std::isfinite(*dot), "a box's number is finite", text);
    const bool padded = !text.empty() && (text.front() == ' ' || text.front() == '\t' ||
                                          text.back() == ' ' || text.back() == '\t');
    if (!padded) Require(Same(dot, c), "a box's text without blanks reads as a C number", text);
    Require(Same(hygro::ParseNumber(" \t" + std::string(text) + "\t ", '.'), dot),
            "blanks around a box's text change nothing", text);

    // A comma-decimal locale reads its own separator and the C form alike.
    const std::optional<double> comma = hygro::ParseNumber(text, ',');
    if (comma) Require(std::isfinite(*comma), "a box's number is finite", text);
    if (text.find(',') == std::string_view::npos) {
        Require(Same(comma, dot), "a comma locale reads a C number the same", text);
        const std::size_t point = text.find('.');
        if (point != std::string_view::npos &&
            text.find('.', point + 1) == std::string_view::npos) {
            std::string local(text);
            local[point] = ',';
            Require(Same(hygro::ParseNumber(local, ','), dot),
                    "a decimal comma reads as the point does", text);
        }
    }
}

// A printed text's number, with room above the largest double: the 15 digits of a value near it
// stand for a number just above it, which the program's reader refuses as too large.
long double ReadBack(const std::string& text) {
    const long double back = std::strtold(text.c_str(), nullptr);
    if (back <= DBL_MAX && back >= -DBL_MAX) {
        Require(hygro::ParseCNumber(text).has_value(),
                "a printed text of a number up to the largest double reads back", text);
    }
    return back;
}

// The formats' fast paths against the reference, byte for byte, also through the buffer forms,
// which write their text alone within the capacity they state.
void CheckSameAsReference(double value) {
    char buf[hygro::FixedTextCapacity(3) + 32];
    const auto written = [&buf](const char* end, const std::string& expected, const char* what) {
        const bool untouched = std::all_of(end, end + 32, [](char c) { return c == '#'; });
        Require(untouched && std::string_view(buf, static_cast<std::size_t>(end - buf)) == expected,
                what, expected);
    };
    for (int decimals = 0; decimals <= 3; ++decimals) {
        const std::string expected = hygro::FormatFixedReference(value, decimals);
        Require(hygro::FormatFixed(value, decimals) == expected, "fixed text is the reference's",
                expected);
        std::memset(buf, '#', sizeof buf);
        written(hygro::FormatFixedTo(buf, value, decimals), expected,
                "fixed text in a buffer is the reference's");
    }
    const std::string expected = hygro::FormatGeneralReference(value);
    Require(
        hygro::FormatGeneral(value) == expected && expected.size() <= hygro::kGeneralTextCapacity,
        "general text is the reference's", expected);
    std::memset(buf, '#', sizeof buf);
    written(hygro::FormatGeneralTo(buf, value), expected,
            "general text in a buffer is the reference's");
}

void CheckWriting(double value) {
    // The value and its neighbours, so that a text such as "2.675" also tries the doubles around
    // its half.
    CheckSameAsReference(value);
    CheckSameAsReference(std::nextafter(value, INFINITY));
    CheckSameAsReference(std::nextafter(value, -INFINITY));
    if (!std::isfinite(value)) {
        Require(hygro::FormatFixed(value, 2).empty() && hygro::FormatGeneral(value).empty(),
                "a value that is not finite prints as an empty text");
        return;
    }
    for (int decimals : {2, 3}) {
        const std::string text = hygro::FormatFixed(value, decimals);
        Require(hygro::fuzz::IsFixedText(text, decimals), "fixed-point text has its shape", text);
        const long double back = ReadBack(text);
        const double tolerance =
            0.5 * std::pow(10.0, -decimals) * (1 + 1e-9) + 1e-14 * std::fabs(value);
        Require(std::fabs(back - value) <= tolerance,
                "fixed-point text reads back to the value to its decimals", text);
        // Halves round away from zero, so a value and its negative print alike.
        const std::string negative = hygro::FormatFixed(-value, decimals);
        const bool zeros = text.find_first_not_of("-0.") == std::string::npos;
        const std::string magnitude = text[0] == '-' ? text.substr(1) : text;
        Require(zeros ? negative == text : negative == (value < 0 ? magnitude : "-" + magnitude),
                "a value and its negative print with the same digits", text);
    }
    const std::string text = hygro::FormatGeneral(value);
    Require(hygro::fuzz::IsGeneralText(text), "general text has its shape", text);
    const long double back = ReadBack(text);
    // Half a unit in the 15th significant digit, with room for the reading's own rounding: a
    // value exactly half-way (10000000000000.75) is that far from its text.
    const double unit =
        value == 0.0 ? 0.0 : std::pow(10.0, std::floor(std::log10(std::fabs(value))) - 14);
    Require(std::fabs(back - value) <= 0.5 * unit * (1 + 1e-4) + 5e-324,
            "general text reads back to the value to 15 significant digits", text);
    if (std::fabs(value) >= DBL_MIN && std::fabs(back) <= DBL_MAX) {
        Require(hygro::FormatGeneral(static_cast<double>(back)) == text,
                "general text read back prints the same", text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = hygro::fuzz::AsText(data, size);
    CheckReading(text);
    if (const std::optional<double> value = hygro::ParseCNumber(text)) CheckWriting(*value);
    // Any double at all, from the input's first bytes.
    if (size >= sizeof(double)) {
        double value;
        std::memcpy(&value, data, sizeof value);
        CheckWriting(value);
    }
    return 0;
}
