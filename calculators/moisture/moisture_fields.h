#pragma once
// The moisture-content calculator's boxes, described once, as rh_fields.h describes the
// relative-humidity calculator's: what the window, the printed page and hygroconv derive.

#include <array>

#include "calculators/moisture/moisture_logic.h"
#include "core/fields.h"

namespace hygro::moisture {

// The boxes of the quantities to convert, in the order of the window's input frame.
inline constexpr std::array<InputField<Inputs, Quantities>, 3> kInputs{{
    {"dewpoint", &Inputs::dewpoint, &Quantities::dewpoint},
    {"ppmv", &Inputs::ppmv, &Quantities::ppmv},
    {"ppmw", &Inputs::ppmw, &Quantities::ppmw},
}};
// The pressure box, in the pressure unit selected.
inline constexpr InputField<Inputs, Quantities> kPressureInput{"pressure", &Inputs::pressure,
                                                               &Quantities::pressure};
// Every input box: the quantities', then the pressure.
inline constexpr auto kBoxes = Append(kInputs, kPressureInput);

// The results stand in two columns of kColumnRows: over water top to bottom, then over ice.
inline constexpr std::size_t kColumnRows = 3;

// The six results in the order the window builds, shows and reads them. The over-ice column's
// first box holds the frostpoint; the page prints it under "Dewpoint". The printed labels are not
// all of one width.
inline constexpr auto kResults = [] {
    using U = ResultUnit;
    using F = ResultFormat;
    return std::array<ResultField<Results, Values>, 2 * kColumnRows>{{
        {{"dewpoint_over_water",
          "Dewpoint over water",
          U::Temperature,
          F::Fixed2,
          "DpWater",
          "Dewpoint",
          {},
          "Dewpoint    : "},
         &Results::DpWater,
         &Values::DpWater},
        {{"ppmv_over_water", "PPMV over water", U::None, F::Fixed3, "PpmvWater", "PPMV", "ppmv",
          "PPMV         : "},
         &Results::PpmvWater,
         &Values::PpmvWater},
        {{"ppmw_over_water", "PPMW over water", U::None, F::Fixed3, "PpmwWater", "PPMW", "ppmw",
          "PPMW         : "},
         &Results::PpmwWater,
         &Values::PpmwWater},
        {{"frostpoint_over_ice",
          "Frostpoint over ice",
          U::Temperature,
          F::Fixed2,
          "DpIce",
          "Frostpoint",
          {},
          "Dewpoint    : "},
         &Results::DpIce,
         &Values::DpIce},
        {{"ppmv_over_ice", "PPMV over ice", U::None, F::Fixed3, "PpmvIce", "PPMV", "ppmv",
          "PPMV         : "},
         &Results::PpmvIce,
         &Values::PpmvIce},
        {{"ppmw_over_ice", "PPMW over ice", U::None, F::Fixed3, "PpmwIce", "PPMW", "ppmw",
          "PPMW         : "},
         &Results::PpmwIce,
         &Values::PpmwIce},
    }};
}();

static_assert(DescribesEveryInput<Inputs, Quantities>(kBoxes));
static_assert(DescribesEveryResult<Results, Values>(kResults));

}  // namespace hygro::moisture
