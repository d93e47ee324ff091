// The data-file loader on any bytes. Whatever a file holds, the table ends up with finite values,
// positive and strictly rising in the slots the load filled, zeros behind them in a fresh table;
// a load that succeeds filled a slot at least; what a table held before changes neither the
// outcome nor the filled slots; the artefacts that editors leave (a byte-order mark, a DOS
// end-of-file mark, blank lines at the end, CR LF line ends) change nothing; and a loaded table
// written out again loads to the same values. On the table loaded, the inversion's scan and its
// binary search agree bit for bit, and neither gives a temperature beyond the filled slots nor
// calls a vapour pressure above a table that is not full.

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/vapour_tables.h"
#include "fuzz/fuzz_support.h"

namespace {

using hygro::kTableSize;
using hygro::SvpTable;
using hygro::fuzz::Require;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// How many slots from the first on hold a value, checking the shape of a table loaded fresh.
int FilledSlots(const SvpTable& table, std::string_view bytes) {
    int filled = 0;
    double previous = 0.0;
    while (filled < kTableSize && table[static_cast<std::size_t>(filled)] != 0.0) {
        const double value = table[static_cast<std::size_t>(filled)];
        Require(std::isfinite(value) && value > previous,
                "a loaded table's values are finite, positive and strictly rising", bytes);
        previous = value;
        ++filled;
    }
    for (int i = filled; i < kTableSize; ++i) {
        Require(table[static_cast<std::size_t>(i)] == 0.0,
                "the slots behind a fresh table's values stay zero", bytes);
    }
    return filled;
}

struct Outcome {
    bool loaded;
    SvpTable table;
};

// Held across runs: a table is too large to copy about on the stack.
Outcome& Fresh(std::string_view bytes, Outcome& out) {
    out.table.fill(0.0);
    out.loaded = hygro::ParseSvpTable(bytes, out.table);
    return out;
}

void RequireSame(const Outcome& a, const Outcome& b, std::string_view what,
                 std::string_view bytes) {
    Require(a.loaded == b.loaded && a.table == b.table, what, bytes);
}

// Inverts the table at filled values, just below and above them, half-way to the next slot and
// beyond the last filled value.
void RequireInversions(const SvpTable& table, int filled, std::string_view bytes) {
    const hygro::SvpOrder order = hygro::OrderOf(table);
    const double top = -100.0 + 0.1 * (filled - 1);  // the warmest filled slot, degC
    const auto invert = [&](double vp) {
        const hygro::InversionResult scan = hygro::InvertSvp(table, vp);
        const hygro::InversionResult search = hygro::InvertSvp(table, vp, order);
        Require(scan.aboveTable == search.aboveTable &&
                    scan.temperature.has_value() == search.temperature.has_value() &&
                    (!scan.temperature || std::bit_cast<std::uint64_t>(*scan.temperature) ==
                                              std::bit_cast<std::uint64_t>(*search.temperature)),
                "the inversion's search gives its scan's result bit for bit", bytes);
        Require(!scan.aboveTable || filled == kTableSize,
                "only a full table has vapour pressures above it", bytes);
        Require(!scan.temperature || scan.aboveTable ||
                    (*scan.temperature >= -100.0 - 1e-9 && *scan.temperature <= top + 1e-9),
                "an inversion's temperature lies within the filled slots", bytes);
    };
    // Some sixty slots spread over the table, and the last two filled ones.
    const int step = std::max(1, filled / 64);
    for (int i = filled % step; i < filled; i += i + step < filled - 2 ? step : 1) {
        const double v = table[static_cast<std::size_t>(i)];
        const double next = table[static_cast<std::size_t>(std::min(i + 1, kTableSize - 1))];
        for (double vp :
             {v, std::nextafter(v, 0.0), std::nextafter(v, INFINITY), v + (next - v) / 2})
            invert(vp);
    }
    if (filled > 0) invert(table[static_cast<std::size_t>(filled - 1)] * 2);
    invert(1.0);
}

std::string Replaced(std::string_view bytes, char from, std::string_view to) {
    std::string out;
    for (char c : bytes) {
        if (c == from) {
            out += to;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = hygro::fuzz::AsText(data, size);
    static Outcome fresh, other;
    static SvpTable held;

    Fresh(bytes, fresh);
    const int filled = FilledSlots(fresh.table, bytes);
    Require(!fresh.loaded || filled > 0, "a table without a value is a failed load", bytes);
    RequireInversions(fresh.table, filled, bytes);

    // A table that held values: the same outcome, the same filled slots, the rest as it was.
    const SvpTable& before = hygro::fuzz::RealTables().WaterSvp;
    held = before;
    Require(hygro::ParseSvpTable(bytes, held) == fresh.loaded,
            "the outcome does not depend on what the table held", bytes);
    for (int i = 0; i < kTableSize; ++i) {
        const auto k = static_cast<std::size_t>(i);
        Require(held[k] == (i < filled ? fresh.table[k] : before[k]),
                "a load changes only the slots it fills", bytes);
    }

    if (!bytes.starts_with(kByteOrderMark)) {
        RequireSame(fresh, Fresh(std::string(kByteOrderMark) + std::string(bytes), other),
                    "a byte-order mark at the start changes nothing", bytes);
    }
    if (!bytes.ends_with('\x1A')) {
        RequireSame(fresh, Fresh(std::string(bytes) + "\x1A", other),
                    "an end-of-file mark at the end changes nothing", bytes);
        RequireSame(fresh, Fresh(std::string(bytes) + "\n \n\t\r\n", other),
                    "blank lines at the end change nothing", bytes);
    }
    RequireSame(fresh, Fresh(Replaced(bytes, '\n', "\r\n"), other),
                "CR LF line ends read as LF ones", bytes);

    if (fresh.loaded) {
        // The shortest text of each value reads back to the same double.
        std::string written;
        char number[40];
        for (int i = 0; i < filled; ++i) {
            const auto end = std::to_chars(number, number + sizeof number,
                                           fresh.table[static_cast<std::size_t>(i)]);
            written.append(number, end.ptr);
            written.push_back('\n');
        }
        RequireSame(fresh, Fresh(written, other), "a loaded table written out loads the same",
                    bytes);
    }
    return 0;
}
