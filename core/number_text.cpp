#include "core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <locale>
#include <stdexcept>
#include <vector>

namespace hygro {

namespace {

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether a decimal number text (digits with an optional point, an optional exponent; no sign)
// lies below 1 in magnitude. Decides between underflow and overflow where from_chars reports
// only "out of range", so the text is far from 1 either way.
bool BelowOne(std::string_view text) {
    long long digits = 0;  // mantissa digits so far
    long long point = -1;  // digits before the decimal point
    long long firstSignificant = -1;
    std::size_t i = 0;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            point = digits;
            continue;
        }
        if (text[i] != '0' && firstSignificant < 0) firstSignificant = digits;
        ++digits;
    }
    if (firstSignificant < 0) return true;  // zero
    if (point < 0) point = digits;
    long long exponent = 0;
    bool negative = false;
    if (i < text.size()) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
        for (; i < text.size(); ++i) {
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[i] - '0');
        }
    }
    // The power of ten of the first significant digit.
    return point - firstSignificant - 1 + (negative ? -exponent : exponent) < 0;
}

// The usual number text (at most 15 significant digits, a power of ten within 22 of them) read
// exactly without from_chars: such a mantissa and power of ten are both exact doubles, so one
// multiplication or division rounds once, correctly (Clinger's fast path), and gives the double
// from_chars gives. Nullopt, to leave the text to from_chars, for anything else. `text` has no
// sign and starts with a digit or a point.
std::optional<LeadingNumber> ParseShortNumber(std::string_view text) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char* p = text.data();
    const char* const end = p + text.size();
    // Leading zeros are no significant digits; unsigned arithmetic may wrap past 19 digits, and
    // such a mantissa is refused by its count anyway.
    const auto digits = [&](std::uint64_t& value) {
        const char* const from = p;
        for (; p != end && IsDigit(*p); ++p) value = value * 10 + static_cast<unsigned>(*p - '0');
        return static_cast<int>(p - from);
    };
    const auto zeros = [&] {
        const char* const from = p;
        while (p != end && *p == '0') ++p;
        return static_cast<int>(p - from);
    };
    std::uint64_t mantissa = 0;
    const int leadingZeros = zeros();
    int significant = digits(mantissa);
    int scale = 0;  // the mantissa's digits after the point
    bool anyDigit = leadingZeros + significant > 0;
    if (p != end && *p == '.') {
        ++p;
        const int fractionZeros = significant == 0 ? zeros() : 0;
        const int fraction = digits(mantissa);
        scale = fractionZeros + fraction;
        significant += fraction;
        anyDigit = anyDigit || scale > 0;
    }
    if (significant > 15) return std::nullopt;
    if (!anyDigit) return std::nullopt;
    int exponent = 0;
    if (p != end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        bool negative = false;
        if (q != end && (*q == '+' || *q == '-')) negative = *q++ == '-';
        if (q != end && IsDigit(*q)) {  // otherwise the "e" is not part of the number
            for (; q != end && IsDigit(*q); ++q) {
                if (exponent > 1000) return std::nullopt;
                exponent = exponent * 10 + (*q - '0');
            }
            if (negative) exponent = -exponent;
            p = q;
        }
    }
    const int power = exponent - scale;
    if (power < -22 || power > 22) return std::nullopt;
    const double m = static_cast<double>(mantissa);
    const double value = power < 0 ? m / kPowers[-power] : m * kPowers[power];
    return LeadingNumber{value, static_cast<std::size_t>(p - text.data())};
}

}  // namespace

std::optional<LeadingNumber> ParseLeadingCNumber(std::string_view text) {
    const char* const first = text.data();
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would also take "inf", "nan" and, with a leading sign stripped, "+-1": the
    // number must start with a digit or a decimal point.
    if (text.empty() || !(IsDigit(text.front()) || text.front() == '.')) return std::nullopt;
    if (const std::optional<LeadingNumber> number = ParseShortNumber(text)) {
        return LeadingNumber{negative ? -number->value : number->value,
                             number->length + static_cast<std::size_t>(text.data() - first)};
    }
    double value = 0.0;
    const auto [ptr, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // Too small for a double reads as the nearest one, zero (as strtod does); too large is refused.
    if (ec == std::errc::result_out_of_range &&
        BelowOne(std::string_view(text.data(), static_cast<std::size_t>(ptr - text.data())))) {
        value = 0.0;
    } else if (ec != std::errc() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return LeadingNumber{negative ? -value : value, static_cast<std::size_t>(ptr - first)};
}

std::optional<double> ParseCNumber(std::string_view text) {
    const std::optional<LeadingNumber> number = ParseLeadingCNumber(text);
    if (!number || number->length != text.size()) return std::nullopt;
    return number->value;
}

std::optional<double> ParseNumber(std::string_view text, char decimalPoint) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    if (decimalPoint != '.' && text.find('.') == std::string_view::npos) {
        std::string local(text);
        for (char& c : local) {
            if (c == decimalPoint) c = '.';
        }
        if (auto value = ParseCNumber(local)) return value;
    }
    return ParseCNumber(text);
}

char SystemDecimalPoint() {
    static const char point = [] {
        try {
            return std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point();
        } catch (const std::runtime_error&) {
            return '.';
        }
    }();
    return point;
}

std::optional<double> ParseNumber(std::string_view text) {
    return ParseNumber(text, SystemDecimalPoint());
}

std::string WithDecimalPoint(std::string_view text, char decimalPoint) {
    std::string out(text);
    for (char& c : out) {
        if (c == '.') c = decimalPoint;
    }
    return out;
}

std::string FormatFixed(double value, int decimals, char decimalPoint) {
    if (!std::isfinite(value)) return {};
    // 15 significant digits as "d.dddddddddddddde[+-]x".
    char buf[40];
    auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t ePos = sci.find('e');
    std::vector<int> digits;  // value = 0.d0d1d2... x 10^(exponent + 1)
    for (char c : sci.substr(0, ePos)) {
        if (c != '.') digits.push_back(c - '0');
    }
    int exponent = 0;
    std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+' ? 1 : 0), sci.data() + sci.size(),
                    exponent);
    int intDigits = exponent + 1;           // digits before the decimal point
    const int keep = intDigits + decimals;  // significant digits that survive the rounding
    if (keep < 0) {
        digits.assign(1, 0);
        intDigits = 1;
    } else if (keep < static_cast<int>(digits.size())) {
        const bool up = digits[static_cast<std::size_t>(keep)] >= 5;
        digits.resize(static_cast<std::size_t>(keep));
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[static_cast<std::size_t>(i)] == 9)
                digits[static_cast<std::size_t>(i--)] = 0;
            if (i >= 0) {
                ++digits[static_cast<std::size_t>(i)];
            } else {
                digits.insert(digits.begin(), 1);
                ++intDigits;
            }
        }
    }
    // Lay the digits out around the decimal point.
    std::string whole, fraction;
    for (int pos = std::min(intDigits, 0); pos < intDigits + decimals; ++pos) {
        const int d = (pos >= 0 && pos < static_cast<int>(digits.size()))
                          ? digits[static_cast<std::size_t>(pos)]
                          : 0;
        (pos < intDigits ? whole : fraction).push_back(static_cast<char>('0' + d));
    }
    // Leading zeros of the whole part (from a value below 1) go, one digit stays.
    std::size_t lead = 0;
    while (lead + 1 < whole.size() && whole[lead] == '0') ++lead;
    whole.erase(0, lead);
    if (whole.empty()) whole.push_back('0');
    std::string out = whole;
    if (decimals > 0) {
        out.push_back(decimalPoint);
        out += fraction;
    }
    const bool allZero = out.find_first_not_of(std::string{'0', decimalPoint}) == std::string::npos;
    if (value < 0 && !allZero) out.insert(out.begin(), '-');
    return out;
}

std::string FormatGeneral(double value, char decimalPoint) {
    if (!std::isfinite(value)) return {};
    if (value == 0.0) return "0";
    char buf[40];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    return WithDecimalPoint(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)),
                            decimalPoint);
}

}  // namespace hygro
