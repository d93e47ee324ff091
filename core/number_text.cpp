#include "core/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <locale>
#include <stdexcept>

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

namespace {

__extension__ typedef unsigned __int128 Uint128;

constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();
constexpr std::uint64_t kDigits15Low = kPowersOfTen[14];
constexpr std::uint64_t kDigits15End = kPowersOfTen[15];

// The 15-digit text of a finite, non-zero magnitude as to_chars(scientific, 14) writes it: the
// magnitude is about digits x 10^(exponent - 14), with 10^14 <= digits < 10^15. The result
// formats are defined on this text.
struct Digits15 {
    std::uint64_t digits;
    int exponent;
};

// From to_chars' own text, "d.dddddddddddddde[+-]x".
Digits15 ExactDigits(double magnitude) {
    char buf[40];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14);
    Digits15 out{0, 0};
    const char* p = buf;
    for (; *p != 'e'; ++p) {
        if (*p != '.') out.digits = out.digits * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    const bool negative = *++p == '-';
    int exponent = 0;
    for (++p; p < res.ptr; ++p) exponent = exponent * 10 + (*p - '0');
    out.exponent = negative ? -exponent : exponent;
    return out;
}

// The same in integer arithmetic where that is exact and cheap, which covers the magnitudes
// from about 1e-5 to 4.5e15: the magnitude is m x 2^k with k < 0, and with the power of ten p
// (0 to 19) that gives it 15 digits before the point, the digits are m x 10^p / 2^-k rounded to
// nearest. An exact half is left to to_chars and its tie rule. False where this does not apply.
bool FastDigits(double magnitude, Digits15& out) {
    std::uint64_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int biased = static_cast<int>(bits >> 52);
    if (biased == 0) return false;  // subnormal
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int shift = 1075 - biased;
    if (shift <= 0 || shift >= 128) return false;
    // The magnitude is at least 2^(52 - shift): its power of ten is at least this.
    int exponent = static_cast<int>(std::floor((52 - shift) * 0.30102999566398120));
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int p = 14 - exponent;
        if (p < 0 || p > 19) return false;
        const Uint128 scaled = Uint128{m} * kPowersOfTen[static_cast<std::size_t>(p)];
        const Uint128 whole = scaled >> shift;
        const Uint128 rest = scaled - (whole << shift);
        const Uint128 half = Uint128{1} << (shift - 1);
        if (rest == half) return false;
        if (whole >= kDigits15End) {
            ++exponent;
            continue;
        }
        if (whole < kDigits15Low) {
            --exponent;
            continue;
        }
        const std::uint64_t rounded = static_cast<std::uint64_t>(whole) + (rest > half ? 1 : 0);
        out = rounded == kDigits15End ? Digits15{kDigits15Low, exponent + 1}
                                      : Digits15{rounded, exponent};
        return true;
    }
    return false;
}

Digits15 SignificantDigits(double magnitude) {
    Digits15 out;
    if (FastDigits(magnitude, out)) return out;
    return ExactDigits(magnitude);
}

}  // namespace

std::string FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return {};
    decimals = std::max(decimals, 0);
    // The value in units of 10^-decimals, rounded half away from zero on its 15-digit text, as
    // decimal digits: `units`, or for a value too large for 64 bits the 15 digits followed by
    // zeros in `large`.
    char buf[24];
    std::string large;
    std::string_view units = "0";
    if (value != 0.0) {
        const Digits15 d = SignificantDigits(std::fabs(value));
        const int keep = d.exponent + 1 + decimals;  // digits of the text that survive
        std::uint64_t count = 0;
        if (keep >= 15 + 4) {
            large.resize(20);
            const auto res = std::to_chars(large.data(), large.data() + large.size(), d.digits);
            large.resize(static_cast<std::size_t>(res.ptr - large.data()));
            large.append(static_cast<std::size_t>(keep - 15), '0');
            units = large;
        } else {
            if (keep >= 15) {
                count = d.digits * kPowersOfTen[static_cast<std::size_t>(keep - 15)];
            } else if (keep > 0) {
                const std::uint64_t step = kPowersOfTen[static_cast<std::size_t>(15 - keep)];
                count = d.digits / step + (d.digits % step >= step / 2 ? 1 : 0);
            } else if (keep == 0) {
                count = d.digits >= 5 * kDigits15Low ? 1 : 0;
            }
            const auto res = std::to_chars(buf, buf + sizeof buf, count);
            units = std::string_view(buf, static_cast<std::size_t>(res.ptr - buf));
        }
    }
    // At least one digit before the point; a value that rounds to zero has no minus.
    const std::size_t fraction = static_cast<std::size_t>(decimals);
    const std::size_t wholeDigits = units.size() > fraction ? units.size() - fraction : 1;
    const bool minus = value < 0 && units != "0";
    std::string out(static_cast<std::size_t>(minus) + wholeDigits + (fraction ? 1 + fraction : 0),
                    '0');
    char* at = out.data();
    if (minus) *at++ = '-';
    if (units.size() > fraction) {
        at = std::copy_n(units.data(), wholeDigits, at);
        units.remove_prefix(wholeDigits);
    } else {
        ++at;
    }
    if (fraction) {
        *at++ = '.';
        std::copy(units.begin(), units.end(), at + (fraction - units.size()));
    }
    return out;
}

std::string FormatGeneral(double value) {
    if (!std::isfinite(value)) return {};
    if (value == 0.0) return "0";
    // As printf's %.15g: 15 significant digits without trailing zeros, in exponent form for a
    // first digit below 10^-4 or at 10^15 and above.
    Digits15 d = SignificantDigits(std::fabs(value));
    while (d.digits % 10 == 0) d.digits /= 10;
    char digits[24];
    const int count =
        static_cast<int>(std::to_chars(digits, digits + sizeof digits, d.digits).ptr - digits);
    char buf[40];
    char* at = buf;
    if (value < 0) *at++ = '-';
    const int x = d.exponent;
    if (x < -4 || x >= 15) {
        *at++ = digits[0];
        if (count > 1) {
            *at++ = '.';
            at = std::copy(digits + 1, digits + count, at);
        }
        *at++ = 'e';
        *at++ = x < 0 ? '-' : '+';
        const int e = x < 0 ? -x : x;
        if (e >= 100) *at++ = static_cast<char>('0' + e / 100);
        *at++ = static_cast<char>('0' + e / 10 % 10);
        *at++ = static_cast<char>('0' + e % 10);
    } else if (x >= 0) {
        for (int i = 0; i <= x; ++i) *at++ = i < count ? digits[i] : '0';
        if (count > x + 1) {
            *at++ = '.';
            at = std::copy(digits + x + 1, digits + count, at);
        }
    } else {
        *at++ = '0';
        *at++ = '.';
        at = std::fill_n(at, -x - 1, '0');
        at = std::copy(digits, digits + count, at);
    }
    return std::string(buf, static_cast<std::size_t>(at - buf));
}

}  // namespace hygro
