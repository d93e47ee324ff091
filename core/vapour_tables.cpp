#include "core/vapour_tables.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>

#include "core/number_text.h"
#include "core/regular_file.h"

namespace hygro {
namespace {

// Longer than any real number text, short enough that a line of digits fails at once.
constexpr std::size_t kMaxNumberText = 4096;
constexpr std::ptrdiff_t kLongest = kMaxNumberText;
// A data file is read in one piece of this size when it is that small, as real ones are.
constexpr std::size_t kReadPiece = 64 * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kDosEndOfFile = '\x1A';

constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
constexpr bool IsLineBreak(char c) {
    return c == '\r' || c == '\n';
}
constexpr bool EndsNumber(char c) {
    return c == ',' || IsBlank(c) || IsLineBreak(c) || c == kDosEndOfFile;
}

// The loader's rules over the bytes of a file, given in pieces. A comma right after a number
// (blanks between allowed) ends that number; any other comma is an empty field.
class TableParser {
  public:
    explicit TableParser(SvpTable& table) : table_(table) {}

    // Parses the next bytes of the file; `last` says that no more follow. Returns how many bytes
    // it consumed: all of them, except at the end, when more are to come, a number that may go
    // on (at most kMaxNumberText bytes), a possible start of a byte-order mark or an end-of-file
    // mark. The caller hands those again, followed by the next bytes. Returns 0 once the file
    // has failed (failed()).
    std::size_t parse(std::string_view bytes, bool last) {
        const char* const begin = bytes.data();
        const char* const end = begin + bytes.size();
        const char* p = begin;
        if (!started_) {
            if (bytes.size() < kByteOrderMark.size() && !last) return 0;
            if (bytes.starts_with(kByteOrderMark)) p += kByteOrderMark.size();
            started_ = true;
        }
        while (p != end) {
            const char c = *p;
            if (IsBlank(c)) {
                ++p;
            } else if (IsLineBreak(c)) {
                afterNumber_ = false;
                ++p;
            } else if (c == ',') {
                ++p;
                if (!afterNumber_ && !store(0.0)) return fail();
                afterNumber_ = false;
            } else if (c == kDosEndOfFile) {
                if (p + 1 != end) return fail();
                if (!last) return static_cast<std::size_t>(p - begin);
                ++p;
            } else {
                // The number ends at a separator; anything else after it makes the field no
                // number, unless the field may go on in the next piece.
                const std::size_t window =
                    std::min(static_cast<std::size_t>(end - p), kMaxNumberText + 1);
                const std::optional<LeadingNumber> number =
                    ParseLeadingCNumber(std::string_view(p, window));
                const char* q = p + (number ? number->length : 0);
                if (q - p > kLongest) return fail();
                if (q == end || !EndsNumber(*q)) {
                    while (q != end && !EndsNumber(*q) && q - p <= kLongest) ++q;
                    if (q - p > kLongest) return fail();
                    if (q == end && !last) return static_cast<std::size_t>(p - begin);
                    if (!number || q != p + number->length) return fail();
                }
                if (!store(number->value)) return fail();
                afterNumber_ = true;
                p = q;
            }
        }
        return bytes.size();
    }

    bool failed() const { return failed_; }
    int filled() const { return slot_; }

  private:
    // One field: a zero takes no slot, but no field at all may follow a full table.
    bool store(double value) {
        if (slot_ == kTableSize) return false;
        if (value != 0.0) table_[static_cast<std::size_t>(slot_++)] = value;
        return true;
    }
    std::size_t fail() {
        failed_ = true;
        return 0;
    }

    SvpTable& table_;
    int slot_ = 0;
    bool started_ = false;
    bool afterNumber_ = false;
    bool failed_ = false;
};

// Saturation vapour pressures are positive and rise with temperature.
bool RisesFromZero(const SvpTable& table, int filled) {
    double previous = 0.0;
    for (int i = 0; i < filled; ++i) {
        const double value = table[static_cast<std::size_t>(i)];
        if (!(value > previous)) return false;
        previous = value;
    }
    return true;
}

// Runs `feed`, which hands the parser a file's bytes and returns whether it could read them all,
// and keeps the values only if they rise; a table that does not is put back as it was.
template <typename Feed>
bool FillTable(SvpTable& table, Feed feed) {
    const SvpTable before = table;
    TableParser parser(table);
    const bool whole = feed(parser) && !parser.failed();
    if (!RisesFromZero(table, parser.filled())) {
        table = before;
        return false;
    }
    // A file without a single value is no table, however well formed.
    return whole && parser.filled() > 0;
}

}  // namespace

bool LoadSvpTable(const std::string& path, SvpTable& table) {
    RegularFile file(path);
    if (!file.isOpen()) return false;
    return FillTable(table, [&file](TableParser& parser) {
        const auto buffer = std::make_unique_for_overwrite<char[]>(kReadPiece + kMaxNumberText);
        std::size_t kept = 0;  // the unfinished end of the previous piece
        while (!parser.failed()) {
            const std::optional<std::size_t> count = file.read(buffer.get() + kept, kReadPiece);
            if (!count) return false;
            const bool last = *count < kReadPiece;
            const std::size_t size = kept + *count;
            const std::size_t used = parser.parse(std::string_view(buffer.get(), size), last);
            if (last) break;
            kept = size - used;
            std::memmove(buffer.get(), buffer.get() + used, kept);
        }
        return true;
    });
}

bool ParseSvpTable(std::string_view bytes, SvpTable& table) {
    return FillTable(table, [bytes](TableParser& parser) {
        parser.parse(bytes, true);
        return true;
    });
}

std::optional<double> LookupSvp(const SvpTable& table, double t) {
    const double x = (t + 100.0) * 10.0;
    if (!std::isfinite(x) || x < -0.5 || x > kTableSize - 0.5) return std::nullopt;
    const long k = std::lrint(x);  // halves to even under the default rounding mode
    if (k < 0 || k > kTableSize - 1) return std::nullopt;
    const double value = table[static_cast<std::size_t>(k)];
    if (value == 0.0) return std::nullopt;  // a slot its file did not reach
    return value;
}

namespace {

// The temperature of a vp bracketed by slots i - 1 and i (table[i] the first value above vp).
// Both slots must hold values: an unfilled one (zero) gives no temperature.
InversionResult Bracketed(const SvpTable& table, std::size_t i, double vp) {
    if (i == 0) return {std::nullopt, false};
    const double low = table[i - 1];
    if (low == 0.0 || table[i] == 0.0) return {std::nullopt, false};
    const double r = (static_cast<double>(static_cast<std::ptrdiff_t>(i)) - 1001.0) / 10.0 +
                     (vp - low) / ((table[i] - low) * 10.0);
    return {r, false};
}

// The result when no table value exceeds vp. Only a table filled to its top can tell that vp
// lies above it; in one whose top slots are unfilled, vp may belong to the part the file left out.
InversionResult Unbracketed(const SvpTable& table, double vp) {
    const double last = table[kTableSize - 1];
    if (std::isnan(vp) || last == 0.0) return {std::nullopt, false};
    if (last < vp) return {0.0, true};
    return {(kTableSize - 1 - 1000) / 10.0, false};  // vp equals the last value
}

// The first slot from `from` on whose value exceeds vp, or kTableSize.
std::size_t ScanFrom(const SvpTable& table, std::size_t from, double vp) {
    std::size_t i = from;
    while (i < kTableSize && !(table[i] > vp)) ++i;
    return i;
}

}  // namespace

InversionResult InvertSvp(const SvpTable& table, double vp) {
    const std::size_t i = ScanFrom(table, 0, vp);
    return i < kTableSize ? Bracketed(table, i, vp) : Unbracketed(table, vp);
}

SvpOrder OrderOf(const SvpTable& table) {
    SvpOrder order;
    // A NaN compares false both ways, so it ends the sorted part (and can never bracket a vp).
    std::size_t sorted = 0;
    if (!std::isnan(table[0])) {
        sorted = 1;
        while (sorted < kTableSize && table[sorted - 1] <= table[sorted]) ++sorted;
    }
    order.sorted = static_cast<int>(sorted);
    order.restMax = -std::numeric_limits<double>::infinity();
    for (std::size_t i = sorted; i < kTableSize; ++i) {
        order.restMax = std::fmax(order.restMax, table[i]);
    }
    return order;
}

namespace {

// How many of the sorted slots [0, n) hold at most vp, which is the first of them above vp,
// given that slot n - 1 holds more than vp. Shar's search without branches: a first probe leaves
// a window of a power of two slots, each further probe halves it. Every table of 1024 values or
// more has a window of 1024, so its ten halvings are written out by the compiler.
static_assert(kTableSize < 2048);
std::size_t CountAtMost(const double* t, std::size_t n, double vp) {
    if (n >= 1024) {
        std::size_t i = t[1023] <= vp ? n - 1024 : 0;
#pragma GCC unroll 10
        for (std::size_t step = 512; step > 0; step /= 2) i = t[i + step - 1] <= vp ? i + step : i;
        return i;
    }
    const std::size_t window = std::bit_floor(n);
    std::size_t i = t[window - 1] <= vp ? n - window : 0;
    for (std::size_t step = window / 2; step > 0; step /= 2) {
        i = t[i + step - 1] <= vp ? i + step : i;
    }
    return i;
}

}  // namespace

InversionResult InvertSvp(const SvpTable& table, double vp, const SvpOrder& order) {
    const std::size_t sorted = static_cast<std::size_t>(std::clamp(order.sorted, 0, kTableSize));
    if (sorted > 0 && vp < table[sorted - 1]) {
        return Bracketed(table, CountAtMost(table.data(), sorted, vp), vp);
    }
    // No sorted slot exceeds vp (or vp is NaN): only the rest can bracket it.
    const std::size_t i = order.restMax > vp ? ScanFrom(table, sorted, vp) : kTableSize;
    return i < kTableSize ? Bracketed(table, i, vp) : Unbracketed(table, vp);
}

}  // namespace hygro
