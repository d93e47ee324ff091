#pragma once
// Saturation vapour pressure over water and over ice, read from two tables of 2001 values
// (-100.0 to +100.0 degC in steps of 0.1 degC, Pa). Nothing here computes a vapour pressure
// from a formula: lookups return table values, inversions scan a table and interpolate.

#include <array>
#include <optional>
#include <string>

#include "core/messenger.h"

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

    // Dewpoint (over water) and frostpoint (over ice) from a vapour pressure, degC. Both fail
    // (nullopt) for a vp below the table. For a vp above the table both show "Value out of range"
    // (title "Input Error"), set outOfRange and return 0.0, so that the calculator clears its
    // results instead of showing a dewpoint of 0.00 for a state hotter than the table.
    std::optional<double> DewpointFromVp(double vp, Messenger& messenger, bool& outOfRange) const;
    std::optional<double> FrostpointFromVp(double vp, Messenger& messenger, bool& outOfRange) const;

    SvpTable WaterSvp{};
    SvpTable IceSvp{};
};

}  // namespace hygro
