#pragma once
// The dewpoint and frostpoint inversions of one calculation, reported as the relative-humidity
// and moisture-content calculators report them: the first inversion above its table shows "Value
// out of range" (title "Input Error") at the moment it happens and marks the calculation out of
// range; the calculation goes on with the inversion's 0.0 and empties its results at the end.
// Further inversions above a table in the same calculation say nothing more: one press of GO
// reports the fact once, whichever inversions meet it. Make one object per calculation. The
// message is kept in the press's Notices, in order with the others.

#include <optional>

#include "calculators/common/press.h"
#include "core/vapour_tables.h"

namespace hygro {

class ReportedInversions {
  public:
    ReportedInversions(const VapourTables& tables, Notices& notices)
        : tables_(tables), notices_(notices) {}

    const VapourTables& tables() const { return tables_; }
    // Whether an inversion of this calculation met a vapour pressure above its table.
    bool outOfRange() const { return outOfRange_; }

    // degC; nullopt for a vapour pressure below the table or in the part its file left
    // unfilled. One above a full table gives the inversion's 0.0 and is reported as said above.
    std::optional<double> dewpoint(double vp) { return reported(tables_.DewpointFromVp(vp)); }
    std::optional<double> frostpoint(double vp) { return reported(tables_.FrostpointFromVp(vp)); }

  private:
    std::optional<double> reported(const InversionResult& inversion) {
        if (inversion.aboveTable && !outOfRange_) {
            notices_.add("Value out of range", "Input Error");
            outOfRange_ = true;
        }
        return inversion.temperature;
    }

    const VapourTables& tables_;
    Notices& notices_;
    bool outOfRange_ = false;
};

}  // namespace hygro
