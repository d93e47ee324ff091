#pragma once
// Saturation vapour pressure over water and over ice, read from two tables of 2001 values
// (-100.0 to +100.0 degC in steps of 0.1 degC, Pa). Nothing here computes a vapour pressure
// from a formula: lookups return table values, inversions scan a table and interpolate.

#include <array>
#include <optional>
#include <string>

namespace hygro {

inline constexpr int kTableSize = 2001;
using SvpTable = std::array<double, kTableSize>;

// Fills `table` from the text file at `path`. The file is a sequence of decimal numbers
// separated by line breaks, commas or blanks; the n-th non-zero number goes into slot n-1.
// Zeros and empty comma fields take no slot; blanks and empty lines are skipped, also at the end.
// Returns false (a table failure) when the file cannot be opened, when a field follows the 2001st
// non-zero value, or when a field is not a finite decimal number. Values stored before a failure
// stay; slots no value reached keep what they held (zero in a fresh table).
bool LoadSvpTable(const std::string& path, SvpTable& table);

// Element of `table` at the grid temperature nearest to t degC, halves rounded to even.
// Fails (nullopt) when the index falls outside 0..2000 or t is not finite.
std::optional<double> LookupSvp(const SvpTable& table, double t);

struct InversionResult {
    std::optional<double> temperature;  // nullopt: vp lies below the first table value
    bool aboveTable = false;            // true: no table value reaches vp; temperature is 0.0
};

// The temperature at which the table's vapour pressure equals vp: a linear scan from the cold
// end to the first value strictly greater than vp, then linear interpolation. A vp equal to the
// last table value gives +100.0.
InversionResult InvertSvp(const SvpTable& table, double vp);

class VapourTables {
  public:
    bool LoadWaterTable(const std::string& path = "water.dat") {
        return LoadSvpTable(path, WaterSvp);
    }
    bool LoadIceTable(const std::string& path = "ice.dat") { return LoadSvpTable(path, IceSvp); }

    std::optional<double> SvpWater(double t) const { return LookupSvp(WaterSvp, t); }
    std::optional<double> SvpIce(double t) const { return LookupSvp(IceSvp, t); }

    // Dewpoint (over water) and frostpoint (over ice) from a vapour pressure, degC: the
    // inversion's result as it is. No temperature means a vp below the table; aboveTable means
    // that no table value reaches vp (the temperature is then 0.0), which the calculators report
    // as "Value out of range" and answer by clearing their results.
    InversionResult DewpointFromVp(double vp) const { return InvertSvp(WaterSvp, vp); }
    InversionResult FrostpointFromVp(double vp) const { return InvertSvp(IceSvp, vp); }

    SvpTable WaterSvp{};
    SvpTable IceSvp{};
};

}  // namespace hygro
