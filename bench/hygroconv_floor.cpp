// The floor that hygroconv is measured against: the least that converting a file must cost. It
// reads the CSV files that hygroconv_runner writes (a header row, then rows of plain numbers with
// no quoting: dewpoint,temperature for rh, dewpoint for moisture and natgas), parses every number,
// and writes rows of hygroconv's shape: the input fields as read, 12, 6 or 4 result fields and an
// empty error field, under a header with hygroconv's column names. It computes no physics: each
// result is a few multiplications whose magnitude, and so whose length in digits, follows the
// real result's, so the output is within a few per cent of hygroconv's in size. The results have
// hygroconv's formats: two or three decimals, or for the vapour pressures 12 significant digits
// without trailing zeros (what the shipped tables' 12-digit values show through hygroconv's
// 15-digit general format).
//
//   hygroconv_floor rh|moisture|natgas [-q|--quiet] [FILE] [-o FILE]
//
// FILE and the output default to standard input and output; --quiet is taken and ignored, so
// that both programs run from the same command line. The input is read in large blocks rather
// than mapped: mapped pages would count in the peak memory compared with hygroconv's, which
// streams in constant memory. Exit status 0, or 2 for a usage, read or write error; a field that
// is not a number gives the row empty results and an error text, as in hygroconv.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kBlock = std::size_t{1} << 20;

constexpr std::array<double, 19> kPow10 = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                           1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};

// "00" to "99", for writing two digits at a time.
constexpr std::array<char, 200> kPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Writes the `count` low decimal digits of `n` backwards, ending just before `end`; returns
// where they start.
char* PutDigits(char* end, std::uint64_t n, int count) {
    for (; count >= 2; count -= 2) {
        end -= 2;
        std::memcpy(end, &kPairs[2 * (n % 100)], 2);
        n /= 100;
    }
    if (count) *--end = static_cast<char>('0' + n % 10);
    return end;
}

// All the digits of `n`, at least one, backwards as above.
char* PutWhole(char* end, std::uint64_t n) {
    while (n >= 100) {
        end -= 2;
        std::memcpy(end, &kPairs[2 * (n % 100)], 2);
        n /= 100;
    }
    if (n < 10) {
        *--end = static_cast<char>('0' + n);
    } else {
        end -= 2;
        std::memcpy(end, &kPairs[2 * n], 2);
    }
    return end;
}

// A number is written backwards into the first half of a scratch area and then copied whole
// with one copy of a fixed size, which costs less than counting its digits first; the output
// buffer has room for the bytes copied past the number, which the next field overwrites.
constexpr std::size_t kTextMax = 32;
struct Scratch {
    char text[2 * kTextMax];
    char* end() { return text + kTextMax; }
    char* copy(char* to, const char* from) {
        std::memcpy(to, from, kTextMax);
        return to + (end() - from);
    }
};

// Output through one large buffer onto a file descriptor.
class Writer {
  public:
    // The buffer is left unfilled (make_unique would zero it): filling a megabyte costs as much
    // as the rest of start-up.
    explicit Writer(int fd) : fd_(fd), buffer_(new char[kBlock + kRoom]) {}

    // Room for at least one row; false once a write has failed.
    bool reserve() { return used_ < kBlock || flush(); }
    char* at() { return buffer_.get() + used_; }
    void advance(char* to) { used_ = static_cast<std::size_t>(to - buffer_.get()); }

    bool flush() {
        for (std::size_t done = 0; done < used_;) {
            const ssize_t n = ::write(fd_, buffer_.get() + done, used_ - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        used_ = 0;
        return true;
    }

    // The longest row that may follow a reserve(): the input line and the widest results.
    static constexpr std::size_t kRoom = std::size_t{1} << 16;

  private:
    int fd_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
};

char* PutText(char* to, std::string_view text) {
    std::memcpy(to, text.data(), text.size());
    return to + text.size();
}

// Fixed-point with `decimals` (2 or 3) decimals, half away from zero on the binary value.
template <int decimals>
char* PutFixed(char* to, double value) {
    constexpr std::uint64_t scale = decimals == 2 ? 100 : 1000;
    const bool negative = value < 0;
    // Through a signed conversion, which is one instruction where the unsigned one is several.
    const auto n = static_cast<std::uint64_t>(static_cast<std::int64_t>(
        std::min((negative ? -value : value) * static_cast<double>(scale) + 0.5, 1e18)));
    Scratch scratch;
    char* from = PutDigits(scratch.end(), n % scale, decimals);
    *--from = '.';
    from = PutWhole(from, n / scale);
    if (negative && n != 0) *--from = '-';
    return scratch.copy(to, from);
}

// 10^k for k from -4 to 12.
constexpr std::array<double, 17> kPow10From4 = {1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1,  1e2,  1e3, 1e4,
                                                1e5,  1e6,  1e7,  1e8,  1e9, 1e10, 1e11, 1e12};
double Pow10(int k) {
    return kPow10From4[static_cast<std::size_t>(k + 4)];
}

// The 12 digits of n < 10^12, in two halves of six with 32-bit arithmetic.
void PutTwelveDigits(char* to, std::uint64_t n) {
    const auto put6 = [](char* at, std::uint32_t half) {
        for (int i = 4; i >= 0; i -= 2) {
            std::memcpy(at + i, &kPairs[2 * (half % 100)], 2);
            half /= 100;
        }
    };
    put6(to, static_cast<std::uint32_t>(n / 1'000'000));
    put6(to + 6, static_cast<std::uint32_t>(n % 1'000'000));
}

// 12 significant digits without trailing zeros, for positive values from 1e-4 to below 1e12
// (the stand-ins' range); a value outside it is clamped into it.
char* PutGeneral(char* to, double value) {
    value = std::clamp(value, 1e-4, 9.99999999999e11);
    // The decimal exponent of the first digit: floor(log10(2) * the binary exponent) is it or
    // one less.
    const int binary = static_cast<int>(std::bit_cast<std::uint64_t>(value) >> 52) - 1023;
    int exponent = (binary * 1233) >> 12;
    if (value >= Pow10(exponent + 1)) ++exponent;
    auto digits =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(value * Pow10(11 - exponent) + 0.5));
    if (digits >= 1'000'000'000'000u) {  // rounded up into the next decade
        digits /= 10;
        ++exponent;
    }
    char text[24];  // the digits, and room for the fixed-size copies below to read past them
    PutTwelveDigits(text, digits);
    char* end;
    if (exponent >= 0) {  // whole digits, the point, the rest
        const auto whole = static_cast<std::size_t>(exponent + 1);
        std::memcpy(to, text, 12);
        std::memcpy(to + whole + 1, text + whole, 12);
        to[whole] = '.';
        end = to + 13;
    } else {  // "0.", zeros, the digits
        std::memcpy(to, "0.000", 5);
        std::memcpy(to + 1 - exponent, text, 12);
        end = to + 13 - exponent;
    }
    while (end[-1] == '0') --end;
    return end[-1] == '.' ? end - 1 : end;
}

// A plain decimal number (sign, digits, point) that is the whole of [p, end): exact for up to 15
// digits, since both the digits and the power of ten are exact doubles and one division rounds
// once.
bool ParseNumber(const char* p, const char* end, double& value) {
    const bool negative = p < end && *p == '-';
    p += negative || (p < end && *p == '+');
    const char* const first = p;
    std::uint64_t mantissa = 0;
    for (unsigned digit; p < end && (digit = static_cast<unsigned>(*p - '0')) < 10; ++p) {
        mantissa = mantissa * 10 + digit;
    }
    const char* point = end;
    if (p < end && *p == '.') {
        point = p++;
        for (unsigned digit; p < end && (digit = static_cast<unsigned>(*p - '0')) < 10; ++p) {
            mantissa = mantissa * 10 + digit;
        }
    }
    const auto digits = (p - first) - (point != end);
    if (p != end || digits == 0 || digits > 18) return false;
    const auto decimals = point != end ? static_cast<std::size_t>(end - point - 1) : 0;
    value = static_cast<double>(mantissa) / kPow10[decimals];
    if (negative) value = -value;
    return true;
}

// 2^x for |x| < 1000 by writing the exponent bits: exact at whole x, linear between, so a
// stand-in grows by decades as a vapour pressure does for the price of two multiplications.
double Pow2(double x) {
    return std::bit_cast<double>(static_cast<std::int64_t>((x + 1023.0) * 4503599627370496.0));
}

enum class Format { Two, Three, General };

template <Format format>
char* Put(char* to, double value) {
    if constexpr (format == Format::Two) return PutFixed<2>(to, value);
    if constexpr (format == Format::Three) return PutFixed<3>(to, value);
    if constexpr (format == Format::General) return PutGeneral(to, value);
}

// Water content in ppmv at a dewpoint in degF: doubling every 20 degF, 186 at -40 degF (about
// 770,000 at 200 degF, 0.04 at -148 degF where it doubles every 9 degF).
double PpmvStandIn(double dewpointF) {
    return 186.0 * Pow2((dewpointF + 40.0) / (dewpointF < -40.0 ? 9.0 : 20.0));
}

// Each calculator: its name, the input columns it reads, the result and error columns' names
// (comma first), the results' formats, and the stand-in results from the inputs (degF), written
// as a type so that every row's fields are written by code made for them.
struct Rh {
    static constexpr std::string_view name = "rh";
    static constexpr std::array<std::string_view, 2> inputs{"dewpoint", "temperature"};
    static constexpr std::string_view header =
        ",dewpoint_over_water_degF,temperature_over_water_degF,rh_over_water_pct,ppmv_over_water,"
        "wvp_over_water_Pa,swvp_over_water_Pa,frostpoint_over_ice_degF,temperature_over_ice_degF,"
        "rh_over_ice_pct,ppmv_over_ice,wvp_over_ice_Pa,swvp_over_ice_Pa,error";
    static constexpr std::array<Format, 12> formats{
        Format::Two, Format::Two, Format::Two, Format::Two, Format::General, Format::General,
        Format::Two, Format::Two, Format::Two, Format::Two, Format::General, Format::General};
    static std::array<double, 12> Results(const std::array<double, 2>& in) {
        const double ppmv = PpmvStandIn(in[0]);
        const double saturation = PpmvStandIn(in[1]);
        const double rh = 100.0 * ppmv / saturation;
        const double wvp = ppmv * 0.101325317;
        const double swvp = saturation * 0.101325317;
        return {in[0], in[1], rh,       ppmv,       wvp,       swvp,
                in[0], in[1], rh * 0.9, ppmv * 0.9, wvp * 0.9, swvp};
    }
};

struct Moisture {
    static constexpr std::string_view name = "moisture";
    static constexpr std::array<std::string_view, 1> inputs{"dewpoint"};
    static constexpr std::string_view header =
        ",dewpoint_over_water_degF,ppmv_over_water,ppmw_over_water,frostpoint_over_ice_degF,"
        "ppmv_over_ice,ppmw_over_ice,error";
    static constexpr std::array<Format, 6> formats{Format::Two, Format::Three, Format::Three,
                                                   Format::Two, Format::Three, Format::Three};
    static std::array<double, 6> Results(const std::array<double, 1>& in) {
        const double ppmv = PpmvStandIn(in[0]);
        return {in[0], ppmv, ppmv * 0.622, in[0], ppmv * 0.9, ppmv * 0.56};
    }
};

struct NatGas {
    static constexpr std::string_view name = "natgas";
    static constexpr std::array<std::string_view, 1> inputs{"dewpoint"};
    static constexpr std::string_view header =
        ",dewpoint_degF,water_content_lbmmscf,water_content_ppm_mol,water_content_mg_m3,error";
    static constexpr std::array<Format, 4> formats{Format::Two, Format::Two, Format::Two,
                                                   Format::Two};
    static std::array<double, 4> Results(const std::array<double, 1>& in) {
        const double lb = 116.56 * Pow2((in[0] - 10.5) / 17.4);  // 117 at 10.5 degF, x2 per 17.4
        return {in[0], lb, lb * 21.4, lb * 16.3};
    }
};

int Fail(const std::string& message) {
    std::fprintf(stderr, "hygroconv_floor: %s\n", message.c_str());
    return 2;
}

// Calls use(position, begin, end) for each comma-separated field of [p, end); returns how many.
template <typename Use>
std::size_t ForEachField(const char* p, const char* end, Use use) {
    std::size_t field = 0;
    for (;; ++field) {
        const char* const comma = std::find(p, end, ',');
        use(field, p, comma);
        if (comma == end) return field + 1;
        p = comma + 1;
    }
}

// The header row's fields, and where the calculator's inputs are among them; nullptr when it
// names them all, otherwise what is wrong.
template <typename C>
const char* ReadHeader(const char* p, const char* end, std::size_t& fieldCount,
                       std::array<std::size_t, C::inputs.size()>& columns) {
    std::array<bool, C::inputs.size()> found{};
    fieldCount = ForEachField(p, end, [&](std::size_t field, const char* f, const char* fieldEnd) {
        for (std::size_t k = 0; k < C::inputs.size(); ++k) {
            if (std::string_view(f, static_cast<std::size_t>(fieldEnd - f)) == C::inputs[k]) {
                columns[k] = field;
                found[k] = true;
            }
        }
    });
    for (const bool f : found) {
        if (!f) return "the header row lacks an input column";
    }
    return nullptr;
}

// One data row's results and error field behind its input fields, from `to` on; returns the end.
template <typename C>
char* PutResults(char* to, const char* p, const char* end, std::size_t fieldCount,
                 const std::array<std::size_t, C::inputs.size()>& columns) {
    std::array<double, C::inputs.size()> inputs{};
    bool numbers = true;
    const std::size_t fields =
        ForEachField(p, end, [&](std::size_t field, const char* f, const char* fieldEnd) {
            for (std::size_t k = 0; k < C::inputs.size(); ++k) {
                if (columns[k] == field) numbers = ParseNumber(f, fieldEnd, inputs[k]) && numbers;
            }
        });
    if (!numbers || fields != fieldCount) {
        to = std::fill_n(to, C::formats.size(), ',');
        return PutText(to, ",Invalid input character");
    }
    const auto results = C::Results(inputs);
    [&]<std::size_t... i>(std::index_sequence<i...>) {
        ((*to++ = ',', to = Put<C::formats[i]>(to, results[i])), ...);
    }
    (std::make_index_sequence<C::formats.size()>{});
    *to++ = ',';
    return to;
}

// A line must fit the room that the writer keeps beside the results.
constexpr std::size_t kLineMax = Writer::kRoom / 2;
constexpr const char* kLineTooLong = "a line is longer than 32 KiB";

// Converts every line from `in` to `out`; nullptr when done, otherwise what failed.
template <typename C>
const char* Convert(int in, Writer& out) {
    const std::unique_ptr<char[]> buffer(new char[kBlock + Writer::kRoom]);  // unfilled, as above
    const std::size_t capacity = kBlock + Writer::kRoom;
    std::size_t held = 0;  // bytes of an unfinished line kept at the buffer's start
    bool header = true;
    std::size_t fieldCount = 0;
    std::array<std::size_t, C::inputs.size()> columns{};  // each input's place among the fields
    for (bool atEnd = false; !atEnd;) {
        const ssize_t n = ::read(in, buffer.get() + held, capacity - held);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return "cannot read the input";
        atEnd = n == 0;
        std::size_t size = held + static_cast<std::size_t>(n);
        if (atEnd && held > 0) buffer[size++] = '\n';  // a last line without its line break
        const char* p = buffer.get();
        const char* const end = p + size;
        while (const char* const lineEnd = static_cast<const char*>(
                   std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) {
            const char* const textEnd = lineEnd > p && lineEnd[-1] == '\r' ? lineEnd - 1 : lineEnd;
            if (static_cast<std::size_t>(textEnd - p) > kLineMax) return kLineTooLong;
            if (!out.reserve()) return "cannot write the output";
            char* to = PutText(out.at(), {p, static_cast<std::size_t>(textEnd - p)});
            if (header) {
                if (const char* why = ReadHeader<C>(p, textEnd, fieldCount, columns)) return why;
                to = PutText(to, C::header);
                header = false;
            } else {
                to = PutResults<C>(to, p, textEnd, fieldCount, columns);
            }
            *to++ = '\n';
            out.advance(to);
            p = lineEnd + 1;
        }
        held = static_cast<std::size_t>(end - p);
        if (held > kLineMax) return kLineTooLong;
        std::memmove(buffer.get(), p, held);
    }
    if (header) return "the input has no header row";
    return out.flush() ? nullptr : "cannot write the output";
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view name = argc > 1 ? argv[1] : "";
    const auto convert = name == Rh::name         ? Convert<Rh>
                         : name == Moisture::name ? Convert<Moisture>
                         : name == NatGas::name   ? Convert<NatGas>
                                                  : nullptr;
    if (!convert) return Fail("usage: hygroconv_floor rh|moisture|natgas [FILE] [-o FILE]");
    std::string input = "-";
    std::string output = "-";
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if ((arg == "-o" || arg == "--output") && i + 1 < argc) {
            output = argv[++i];
        } else if (arg != "-q" && arg != "--quiet") {
            input = arg;
        }
    }
    const int in = input == "-" ? STDIN_FILENO : ::open(input.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return Fail("cannot open " + input + ": " + std::strerror(errno));
    ::posix_fadvise(in, 0, 0, POSIX_FADV_SEQUENTIAL);
    const int out = output == "-"
                        ? STDOUT_FILENO
                        : ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0) return Fail("cannot write " + output + ": " + std::strerror(errno));
    Writer writer(out);
    if (const char* failure = convert(in, writer)) return Fail(failure);
    if (out != STDOUT_FILENO && ::close(out) != 0) return Fail("cannot write " + output);
    return 0;
}
