#include "core/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <locale>
#include <stdexcept>

#include "core/short_copy.h"

namespace hygro {

namespace {

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// 10^-6 to 10^22 as the nearest doubles, exact from 10^0 on: the reading's fast path scales by
// them, and the formats take a first guess of a magnitude's power of ten from them.
constexpr int kLowestPower = -6;
constexpr int kHighestPower = 22;
constexpr std::array<double, kHighestPower - kLowestPower + 1> kPowersOfTenAsDoubles{
    1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7, 1e8,
    1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr double PowerOfTen(int power) {
    return kPowersOfTenAsDoubles[static_cast<std::size_t>(power - kLowestPower)];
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
    const double value = power < 0 ? m / PowerOfTen(-power) : m * PowerOfTen(power);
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
    if (const std::optional<double> value = ParseShortCNumber(text)) return value;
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

std::string WithDecimalPoint(std::string_view text, char decimalPoint) {
    std::string out(text);
    for (char& c : out) {
        if (c == '.') c = decimalPoint;
    }
    return out;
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
    const int shift = 1075 - biased;
    if (biased == 0 || shift <= 0 || shift >= 128) return false;  // subnormal, or too large
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    // The magnitude lies in [2^(52 - shift), 2^(53 - shift)): its power of ten is this one or
    // the next, which the table of powers decides (and the loop corrects where it does not).
    int exponent = ((52 - shift) * 1233) >> 12;
    if (exponent >= kLowestPower && exponent < kHighestPower &&
        magnitude >= PowerOfTen(exponent + 1)) {
        ++exponent;
    }
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int p = 14 - exponent;
        if (p < 0 || p > 19) return false;
        const Uint128 scaled = Uint128{m} * kPowersOfTen[static_cast<std::size_t>(p)];
        const std::uint64_t whole = static_cast<std::uint64_t>(scaled >> shift);
        if (whole >= kDigits15End) {
            ++exponent;
            continue;
        }
        if (whole < kDigits15Low) {
            --exponent;
            continue;
        }
        const Uint128 rest = scaled - (Uint128{whole} << shift);
        const Uint128 half = Uint128{1} << (shift - 1);
        if (rest == half) return false;
        const std::uint64_t rounded = whole + (rest > half ? 1 : 0);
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

constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Writes the two digits of `pair` (0 to 99) just before `end`, and moves `end` to them.
void PutPair(char*& end, std::size_t pair) {
    end -= 2;
    end[0] = kDigitPairs[2 * pair];
    end[1] = kDigitPairs[2 * pair + 1];
}

// Writes the last `n` decimal digits of `value` just before `end` and returns where they start;
// `value` keeps the digits before them.
char* PutDigits(char* end, std::uint64_t& value, int n) {
    std::uint64_t v = value;
    // 64-bit division only while the value needs it; 32-bit division is cheaper.
    for (; n >= 2 && v > UINT32_MAX; n -= 2) {
        const std::uint64_t rest = v / 100;
        PutPair(end, static_cast<std::size_t>(v - rest * 100));
        v = rest;
    }
    if (v > UINT32_MAX) {  // at most one digit left to write
        if (n == 1) {
            const std::uint64_t rest = v / 10;
            *--end = static_cast<char>('0' + (v - rest * 10));
            v = rest;
        }
        value = v;
        return end;
    }
    auto w = static_cast<std::uint32_t>(v);
    for (; n >= 2; n -= 2) {
        const std::uint32_t rest = w / 100;
        PutPair(end, w - rest * 100);
        w = rest;
    }
    if (n == 1) {
        const std::uint32_t rest = w / 10;
        *--end = static_cast<char>('0' + (w - rest * 10));
        w = rest;
    }
    value = w;
    return end;
}

// Writes all the digits of `v` (at least one) just before `end`; returns where they start.
char* PutWhole(char* end, std::uint64_t v) {
    if (v > UINT32_MAX) {
        int n = 1;
        while (n < 20 && v >= kPowersOfTen[static_cast<std::size_t>(n)]) ++n;
        return PutDigits(end, v, n);
    }
    auto w = static_cast<std::uint32_t>(v);
    while (w >= 100) {
        const std::uint32_t rest = w / 100;
        PutPair(end, w - rest * 100);
        w = rest;
    }
    if (w >= 10) {
        PutPair(end, w);
    } else {
        *--end = static_cast<char>('0' + w);
    }
    return end;
}

// The 15 digits rounded half away from zero to their first `keep` (below 15; none or fewer
// than none leave 0, or 1 when the first digit rounds up to the next power of ten).
std::uint64_t RoundedDigits(const Digits15& d, int keep) {
    if (keep > 0) {
        const std::uint64_t step = kPowersOfTen[static_cast<std::size_t>(15 - keep)];
        return d.digits / step + (d.digits % step >= step / 2 ? 1 : 0);
    }
    return keep == 0 && d.digits >= 5 * kDigits15Low ? 1 : 0;
}

// FormatFixedReference for a value whose count of decimal units does not fit 64 bits, or with
// more decimals than its buffer holds: the 15 digits, then zeros, around the point.
std::string FormatFixedLarge(double value, int decimals, char decimalPoint, const Digits15& d,
                             int keep) {
    const std::uint64_t count = keep >= 15 ? d.digits : RoundedDigits(d, keep);
    std::string units = std::to_string(count);
    if (keep >= 15) units.append(static_cast<std::size_t>(keep - 15), '0');
    const std::size_t fraction = static_cast<std::size_t>(decimals);
    if (units.size() <= fraction)
        units = std::string(fraction + 1 - units.size(), '0').append(units);
    std::string out = value < 0 && units.find_first_not_of('0') != std::string::npos ? "-" : "";
    out.append(units, 0, units.size() - fraction);
    if (fraction > 0) out.append(1, decimalPoint).append(units, units.size() - fraction, fraction);
    return out;
}

}  // namespace

std::string FormatFixedReference(double value, int decimals, char decimalPoint) {
    if (!std::isfinite(value)) return {};
    decimals = std::max(decimals, 0);
    // The value in units of 10^-decimals, rounded half away from zero on its 15-digit text.
    std::uint64_t count = 0;
    if (value != 0.0) {
        const Digits15 d = SignificantDigits(std::fabs(value));
        const int keep = d.exponent + 1 + decimals;  // digits of the text that survive
        if (keep >= 15 + 4 || decimals > 20)
            return FormatFixedLarge(value, decimals, decimalPoint, d, keep);
        count = keep >= 15 ? d.digits * kPowersOfTen[static_cast<std::size_t>(keep - 15)]
                           : RoundedDigits(d, keep);
    }
    // Written from the last digit back: the decimals, the point, at least one whole digit, and
    // a minus unless the value rounds to zero.
    char buf[48];
    char* const end = buf + sizeof buf;
    const bool minus = value < 0 && count != 0;
    char* at = PutDigits(end, count, decimals);
    if (decimals > 0) *--at = decimalPoint;
    at = PutWhole(at, count);
    if (minus) *--at = '-';
    return std::string(at, end);
}

std::string FormatGeneralReference(double value, char decimalPoint) {
    if (!std::isfinite(value)) return {};
    if (value == 0.0) return "0";
    // As printf's %.15g: 15 significant digits without trailing zeros, in exponent form for a
    // first digit below 10^-4 or at 10^15 and above. Written from the end back.
    Digits15 d = SignificantDigits(std::fabs(value));
    int count = 15;
    while (d.digits % 10 == 0) {
        d.digits /= 10;
        --count;
    }
    char buf[40];
    char* const end = buf + sizeof buf;
    char* at = end;
    const int x = d.exponent;
    if (x < -4 || x >= 15) {
        const int e = x < 0 ? -x : x;
        std::uint64_t exponent = static_cast<std::uint64_t>(e);
        at = PutDigits(at, exponent, e >= 100 ? 3 : 2);
        *--at = x < 0 ? '-' : '+';
        *--at = 'e';
        at = PutDigits(at, d.digits, count - 1);
        if (count > 1) *--at = decimalPoint;
        at = PutDigits(at, d.digits, 1);
    } else if (x >= 0) {
        const int whole = x + 1;
        if (count > whole) {
            at = PutDigits(at, d.digits, count - whole);
            *--at = decimalPoint;
            at = PutDigits(at, d.digits, whole);
        } else {
            at -= whole - count;
            std::fill_n(at, whole - count, '0');
            at = PutDigits(at, d.digits, count);
        }
    } else {
        at = PutDigits(at, d.digits, count);
        at -= -x - 1;
        std::fill_n(at, -x - 1, '0');
        *--at = decimalPoint;
        *--at = '0';
    }
    if (value < 0) *--at = '-';
    return std::string(at, end);
}

// The formats' fast paths. Fixed text with up to 3 decimals never builds the 15-digit text: the
// value in units of 10^-decimals is whole + fraction exactly, in integer arithmetic, and the
// 15-digit text rounds to a count other than the nearest one only where the fraction lies within
// half a unit of the 15th digit below one half: it then reads as exactly one half, which rounds
// up. Its 15th digit is never exactly half-way there (a binary fraction is no odd multiple of
// 10^-n / 2 below one half), so its tie rule plays no part. General text builds the 15 digits in
// integer arithmetic and writes them eight at a time. What the fast paths leave, the reference
// (or its 15 digits) does, out of line so that the fast paths stay small.
namespace {

constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;  // one half, as a fraction x 2^64

// A positive normal magnitude as mantissa x 2^-shift, 2^52 <= mantissa < 2^53; `bits` are its
// bits without the sign.
struct Binary {
    std::uint64_t mantissa;
    int shift;
};
Binary BinaryOf(std::uint64_t bits) {
    constexpr std::uint64_t kImplicitBit = std::uint64_t{1} << 52;
    return {(bits & (kImplicitBit - 1)) | kImplicitBit, 1075 - static_cast<int>(bits >> 52)};
}

// floor(log10(magnitude)) of a magnitude in that form from 10^-5 up to 10^16: its power of two
// gives that or one less ((n x 1233) >> 12 is floor(n x log10(2)) for |n| < 680), and the
// table decides. Exact also at the negative powers, whose doubles all lie above them: no double
// falls between a power and its double.
int DecimalExponent(double magnitude, int shift) {
    int exponent = ((52 - shift) * 1233) >> 12;
    if (magnitude >= PowerOfTen(exponent + 1)) ++exponent;
    return exponent;
}

void CopyPair(char* at, std::uint32_t pair) {
    std::memcpy(at, &kDigitPairs[2 * pair], 2);
}

// The number of decimal digits of `value`, 1 for 0 (an odd value has as many as the even one
// below it).
int DigitCount(std::uint64_t value) {
    value |= 1;
    const int guess = (std::bit_width(value) * 1233) >> 12;
    return guess + (value >= kPowersOfTen[static_cast<std::size_t>(guess)] ? 1 : 0);
}

// Writes all the digits of `value` (at least one) at `out`; returns their end. Temperatures take
// the first branch; otherwise pairs from the end back, in 64-bit arithmetic only while needed.
char* PutNumber(char* out, std::uint64_t value) {
    if (value < 100) {
        if (value < 10) {
            *out = static_cast<char>('0' + value);
            return out + 1;
        }
        CopyPair(out, static_cast<std::uint32_t>(value));
        return out + 2;
    }
    char* const end = out + DigitCount(value);
    char* at = end;
    for (; value > UINT32_MAX; value /= 100) {
        CopyPair(at -= 2, static_cast<std::uint32_t>(value % 100));
    }
    auto w = static_cast<std::uint32_t>(value);
    for (; w >= 100; w /= 100) CopyPair(at -= 2, w % 100);
    if (w >= 10) {
        CopyPair(at - 2, w);
    } else {
        at[-1] = static_cast<char>('0' + w);
    }
    return end;
}

[[gnu::noinline]] char* CopyReferenceFixed(char* out, double value, int decimals,
                                           char decimalPoint) {
    const std::string text = FormatFixedReference(value, decimals, decimalPoint);
    return std::copy(text.begin(), text.end(), out);
}

// The fixed text with `Decimals` (0 to 3) decimals.
template <int Decimals>
char* FixedTo(char* out, double value, char decimalPoint) {
    constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
    constexpr std::uint64_t kUnit = kPowersOfTen[Decimals];
    // Below 2^-11 a magnitude is less than 0.49 units of 10^-3: zero. From there the shift is
    // at most 63, and up to 10^(14 - Decimals), where the 15-digit text runs out of digits below
    // the last decimal, at least 1.
    constexpr std::uint64_t kSmall = std::uint64_t{1075 - 63} << 52;
    constexpr std::uint64_t kLarge = std::bit_cast<std::uint64_t>(PowerOfTen(14 - Decimals));
    std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits & kSign) != 0;
    bits &= ~kSign;
    if (bits >= kLarge) return CopyReferenceFixed(out, value, Decimals, decimalPoint);
    std::uint64_t whole = 0;
    std::uint32_t fraction = 0;
    if (bits >= kSmall) {
        // The magnitude's fraction x 2^64, then in units: their count in the high word, the rest
        // of a unit x 2^64 in the low one.
        const Binary b = BinaryOf(bits);
        const Uint128 units = Uint128{b.mantissa << (64 - b.shift)} * kUnit;
        whole = b.mantissa >> b.shift;
        fraction = static_cast<std::uint32_t>(units >> 64);
        const auto rest = static_cast<std::uint64_t>(units);
        // Up from one half, and from within half a unit of the 15th digit below it, which is a
        // twentieth of a unit at most.
        bool up = rest >= kHalf;
        if (!up && kHalf - rest < kHalf / 10) {
            const int below = 14 - DecimalExponent(std::bit_cast<double>(bits), b.shift) - Decimals;
            up = (Uint128{kHalf - rest} * kPowersOfTen[static_cast<std::size_t>(below)]) >> 63 == 0;
        }
        fraction += up ? 1 : 0;
        const bool carry = fraction == kUnit;
        whole += carry ? 1 : 0;
        fraction = carry ? 0 : fraction;
    }
    *out = '-';
    out += negative && (whole | fraction) != 0 ? 1 : 0;
    out = PutNumber(out, whole);
    if constexpr (Decimals == 0) return out;
    *out++ = decimalPoint;
    if constexpr (Decimals == 1) *out = static_cast<char>('0' + fraction);
    if constexpr (Decimals == 2) CopyPair(out, fraction);
    if constexpr (Decimals == 3) {
        *out = static_cast<char>('0' + fraction / 100);
        CopyPair(out + 1, fraction % 100);
    }
    return out + Decimals;
}

// The 15-digit text of a magnitude from 2^-11 (about 4.9e-4) up to 10^15 in integer arithmetic:
// with the power of ten p that gives it 15 digits before the point, the digits are mantissa x
// 10^p / 2^shift rounded to nearest, a tie to even. False outside that range (also for zero and
// non-finite magnitudes), where the shift leaves 64 bits or the power the table.
bool FastDigits15(double magnitude, Digits15& out) {
    if (!(magnitude >= 0x1p-11 && magnitude < PowerOfTen(15))) return false;
    std::uint64_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const Binary b = BinaryOf(bits);  // shift 3 to 63
    const int exponent = DecimalExponent(magnitude, b.shift);
    const Uint128 scaled =
        Uint128{b.mantissa} * kPowersOfTen[static_cast<std::size_t>(14 - exponent)];
    std::uint64_t digits = static_cast<std::uint64_t>(scaled >> b.shift);
    if (digits < kDigits15Low || digits >= kDigits15End) return false;  // never, by the above
    const std::uint64_t rest = static_cast<std::uint64_t>(scaled) << (64 - b.shift);
    digits += rest > kHalf || (rest == kHalf && (digits & 1) != 0) ? 1 : 0;
    out =
        digits == kDigits15End ? Digits15{kDigits15Low, exponent + 1} : Digits15{digits, exponent};
    return true;
}

[[gnu::noinline]] Digits15 SlowDigits15(double magnitude) {
    return SignificantDigits(magnitude);
}

// The eight digits of `value` (below 10^8, leading zeros included) as the values 0 to 9 of a
// word's bytes, the first digit in the lowest byte: split in halves, quarters and digits in all
// lanes at once (x 10486 >> 20 divides up to 9999 by 100, x 103 >> 10 up to 99 by 10).
std::uint64_t EightDigitValues(std::uint32_t value) {
    const std::uint64_t high = value / 10'000;
    std::uint64_t x = high | (static_cast<std::uint64_t>(value - high * 10'000) << 32);
    const std::uint64_t hundreds = ((x * 10486) >> 20) & 0x0000'007F'0000'007F;
    x = hundreds | ((x - hundreds * 100) << 16);
    const std::uint64_t tens = ((x * 103) >> 10) & 0x000F'000F'000F'000F;
    return tens | ((x - tens * 10) << 8);
}

void PutEightDigits(char* out, std::uint64_t values) {
    values += 0x3030'3030'3030'3030;  // '0' in every byte
    if constexpr (std::endian::native == std::endian::big) values = __builtin_bswap64(values);
    std::memcpy(out, &values, 8);
}

char* WriteGeneral(char* out, bool negative, Digits15 d, char decimalPoint) {
    // A "0", then the 15 digits; their trailing zeros are the high bytes of `low` that hold 0,
    // and of `high` too where all of `low` does.
    const std::uint64_t high = EightDigitValues(static_cast<std::uint32_t>(d.digits / 100'000'000));
    const std::uint64_t low = EightDigitValues(static_cast<std::uint32_t>(d.digits % 100'000'000));
    char buf[16];
    PutEightDigits(buf, high);
    PutEightDigits(buf + 8, low);
    const char* const digits = buf + 1;
    const int count = 15 - (low != 0 ? std::countl_zero(low) : 64 + std::countl_zero(high)) / 8;
    *out = '-';
    out += negative ? 1 : 0;
    const int x = d.exponent;
    if (x >= 0 && x < 15) {  // the whole part, then the point and the rest if any
        const int whole = x + 1;
        CopyShort(out, digits, static_cast<std::size_t>(whole));
        if (count <= whole) return out + whole;
        out[whole] = decimalPoint;
        CopyShort(out + whole + 1, digits + whole, static_cast<std::size_t>(count - whole));
        return out + count + 1;
    }
    if (x < 0 && x >= -4) {  // "0.", zeros up to the first digit, the digits
        *out++ = '0';
        *out++ = decimalPoint;
        for (int zeros = -x - 1; zeros > 0; --zeros) *out++ = '0';
        CopyShort(out, digits, static_cast<std::size_t>(count));
        return out + count;
    }
    *out++ = digits[0];
    if (count > 1) {
        *out++ = decimalPoint;
        CopyShort(out, digits + 1, static_cast<std::size_t>(count - 1));
        out += count - 1;
    }
    *out++ = 'e';
    *out++ = x < 0 ? '-' : '+';
    auto e = static_cast<std::uint32_t>(x < 0 ? -x : x);
    if (e >= 100) {
        *out++ = static_cast<char>('0' + e / 100);
        e %= 100;
    }
    CopyPair(out, e);
    return out + 2;
}

}  // namespace

char* FormatFixed2To(char* out, double value, char decimalPoint) {
    return FixedTo<2>(out, value, decimalPoint);
}

char* FormatFixed3To(char* out, double value, char decimalPoint) {
    return FixedTo<3>(out, value, decimalPoint);
}

char* FormatFixedTo(char* out, double value, int decimals, char decimalPoint) {
    switch (decimals) {
        case 0:
            return FixedTo<0>(out, value, decimalPoint);
        case 1:
            return FixedTo<1>(out, value, decimalPoint);
        case 2:
            return FixedTo<2>(out, value, decimalPoint);
        case 3:
            return FixedTo<3>(out, value, decimalPoint);
        default:
            return CopyReferenceFixed(out, value, decimals, decimalPoint);
    }
}

char* FormatGeneralTo(char* out, double value, char decimalPoint) {
    const double magnitude = std::fabs(value);
    Digits15 d;
    if (!FastDigits15(magnitude, d)) {
        if (!std::isfinite(value)) return out;
        if (value == 0.0) {
            *out = '0';
            return out + 1;
        }
        d = SlowDigits15(magnitude);
    }
    return WriteGeneral(out, std::signbit(value), d, decimalPoint);
}

std::string FormatFixed(double value, int decimals, char decimalPoint) {
    // Below 10^9 with up to 3 decimals the text has at most 15 characters (a minus, 10 digits,
    // the point, 3 decimals), which a string holds without allocating: written straight into it.
    std::string text(15, '\0');
    if (!(decimals >= 0 && decimals <= 3 && std::fabs(value) < 1e9)) {
        text.resize(FixedTextCapacity(decimals));
    }
    text.resize(static_cast<std::size_t>(FormatFixedTo(text.data(), value, decimals, decimalPoint) -
                                         text.data()));
    return text;
}

std::string FormatGeneral(double value, char decimalPoint) {
    char buf[kGeneralTextCapacity];
    return std::string(buf, FormatGeneralTo(buf, value, decimalPoint));
}

}  // namespace hygro
