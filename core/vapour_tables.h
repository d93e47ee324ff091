#pragma once
// Saturation vapour pressure over water and over ice, read from two tables of 2001 values
// (-100.0 to +100.0 degC in steps of 0.1 degC, Pa). Nothing here computes a vapour pressure
// from a formula: lookups return table values, inversions find the two slots around a vapour
// pressure and interpolate between them.

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace hygro {

inline constexpr int kTableSize = 2001;
using SvpTable = std::array<double, kTableSize>;

// Fills `table` from the data file at `path` (symbolic links followed). The file is a sequence of
// decimal numbers (sign, point and exponent allowed; up to 4096 characters each) separated by line
// breaks, commas or blanks; the n-th non-zero number goes into slot n-1. Zeros and empty comma
// fields take no slot; blanks and empty lines are skipped, also at the end. A UTF-8 byte-order
// mark at the start and one DOS end-of-file mark (Ctrl-Z) as the last byte are accepted. Numbers
// too small for a double read as the nearest double (zero or subnormal).
// Returns false (a table failure) when the path is not a regular file that can be read to the end,
// when a field follows the 2001st non-zero value, or when a field is not a finite decimal number.
// Values stored before such a failure stay. A file whose values are not all positive and strictly
// increasing is no vapour pressure table: it fails too and leaves `table` as it was, as a missing
// file does. So does a file without a single non-zero value (empty, blank or all zeros). Fewer
// than 2001 values is no failure: slots no value reached keep what they held (zero in a fresh
// table), and lookups and inversions treat a zero slot as unfilled.
bool LoadSvpTable(const std::string& path, SvpTable& table);

// The same on the bytes of a file held in memory.
bool ParseSvpTable(std::string_view bytes, SvpTable& table);

// A slot holding 0 is unfilled: the loader never stores a zero, so such a slot is one that a
// short file did not reach. No lookup or inversion gives a number from one.

// Element of `table` at the grid temperature nearest to t degC, halves rounded to even.
// Fails (nullopt) when the index falls outside 0..2000, t is not finite or the slot is unfilled.
std::optional<double> LookupSvp(const SvpTable& table, double t);

struct InversionResult {
    // nullopt: no temperature, reported as a vp below the table. That is a vp below the first
    // table value, one whose interpolation would use an unfilled slot, and any vp that no value
    // exceeds in a table whose top slot is unfilled: such a table cannot tell whether vp lies
    // above its range or in the part its file left out, so the calculation fails as a lookup in
    // that part does, and no "Value out of range" is claimed for it.
    std::optional<double> temperature;
    // true: the table is filled to its top and no value reaches vp; temperature is then 0.0.
    bool aboveTable = false;
};

// The temperature at which the table's vapour pressure equals vp: a linear scan from the cold
// end to the first value strictly greater than vp, then linear interpolation between it and the
// slot before. A vp equal to the last table value gives +100.0. Any table is scanned as it is;
// nothing is assumed of its order.
InversionResult InvertSvp(const SvpTable& table, double vp);

// What a table's order allows an inversion to skip: slots 0 to sorted-1 never decrease, and no
// slot from `sorted` on holds a value greater than restMax. The default assumes nothing. An
// order describes the values it was taken from (OrderOf), and only those.
struct SvpOrder {
    int sorted = 0;
    double restMax = std::numeric_limits<double>::infinity();
};
SvpOrder OrderOf(const SvpTable& table);

// The same result as InvertSvp(table, vp), bit for bit, found by a binary search over the part
// of the table that `order` gives as sorted; the rest is scanned only where a value there could
// exceed vp. `order` must describe `table` as it is now.
InversionResult InvertSvp(const SvpTable& table, double vp, const SvpOrder& order);

class VapourTables {
  public:
    // Each loader also records its table's order.
    bool LoadWaterTable(const std::string& path = "water.dat") {
        const bool loaded = LoadSvpTable(path, WaterSvp);
        WaterOrder = OrderOf(WaterSvp);
        return loaded;
    }
    bool LoadIceTable(const std::string& path = "ice.dat") {
        const bool loaded = LoadSvpTable(path, IceSvp);
        IceOrder = OrderOf(IceSvp);
        return loaded;
    }

    std::optional<double> SvpWater(double t) const { return LookupSvp(WaterSvp, t); }
    std::optional<double> SvpIce(double t) const { return LookupSvp(IceSvp, t); }

    // Dewpoint (over water) and frostpoint (over ice) from a vapour pressure, degC: the
    // inversion's result as it is. No temperature means a vp below the table or in its unfilled
    // part, a failure of the calculation; aboveTable means that the table is full and no value
    // reaches vp (the temperature is then 0.0), which the calculators report as "Value out of
    // range" and answer by clearing their results.
    InversionResult DewpointFromVp(double vp) const { return InvertSvp(WaterSvp, vp, WaterOrder); }
    InversionResult FrostpointFromVp(double vp) const { return InvertSvp(IceSvp, vp, IceOrder); }

    SvpTable WaterSvp{};
    SvpTable IceSvp{};
    // The tables' orders as the loaders recorded them, for InvertSvp's binary search. Whoever
    // writes a table other than through its loader records the orders again (RecordOrders);
    // an order never recorded assumes nothing and fits any table.
    SvpOrder WaterOrder{};
    SvpOrder IceOrder{};
    void RecordOrders() {
        WaterOrder = OrderOf(WaterSvp);
        IceOrder = OrderOf(IceSvp);
    }
};

}  // namespace hygro
