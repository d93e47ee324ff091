#pragma once
// The relative-humidity calculator's boxes, described once: the window builds, shows, reads and
// describes its result boxes from here, the printed page prints its result lines from here,
// hygroconv names its columns and options and formats its numbers from here.

#include <array>

#include "calculators/rh/rh_logic.h"
#include "core/fields.h"

namespace hygro::rh {

// The boxes of the quantities to convert, in the order of the window's input frame.
inline constexpr std::array<InputField<Inputs, Quantities>, 3> kInputs{{
    {"dewpoint", &Inputs::dewpoint, &Quantities::dewpoint},
    {"temperature", &Inputs::temperature, &Quantities::temperature},
    {"rh", &Inputs::humidity, &Quantities::humidity},
}};
// The pressure box, in the pressure unit selected.
inline constexpr InputField<Inputs, Quantities> kPressureInput{"pressure", &Inputs::pressure,
                                                               &Quantities::pressure};
// Every input box: the quantities', then the pressure.
inline constexpr auto kBoxes = Append(kInputs, kPressureInput);

// The results stand in two columns of kColumnRows: over water top to bottom, then over ice.
inline constexpr std::size_t kColumnRows = 6;

// The twelve results in the order the window builds, shows and reads them. The over-ice
// column's first box holds the frostpoint; the page prints it under "Dewpoint".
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
        {{"temperature_over_water",
          "Temperature over water",
          U::Temperature,
          F::Fixed2,
          "TempWater",
          "Temperature",
          {},
          "Temperature : "},
         &Results::TempWater,
         &Values::TempWater},
        {{"rh_over_water", "%RH over water", U::Percent, F::Fixed2, "RhWater", "%RH", "%RH",
          "%RH         : "},
         &Results::RhWater,
         &Values::RhWater},
        {{"ppmv_over_water", "PPMV over water", U::None, F::Fixed2, "PpmvWater", "PPMV", "ppmv",
          "PPMV        : "},
         &Results::PpmvWater,
         &Values::PpmvWater},
        {{"wvp_over_water", "WVP over water", U::Pascal, F::General, "WvpWater", "WVP", "Pa",
          "WVP         : "},
         &Results::WvpWater,
         &Values::WvpWater},
        {{"swvp_over_water", "SWVP over water", U::Pascal, F::General, "SwvpWater", "SWVP", "Pa",
          "SWVP        : "},
         &Results::SwvpWater,
         &Values::SwvpWater},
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
        {{"temperature_over_ice",
          "Temperature over ice",
          U::Temperature,
          F::Fixed2,
          "TempIce",
          "Temperature",
          {},
          "Temperature : "},
         &Results::TempIce,
         &Values::TempIce},
        {{"rh_over_ice", "%RH over ice", U::Percent, F::Fixed2, "RhIce", "%RH", "%RH",
          "%RH         : "},
         &Results::RhIce,
         &Values::RhIce},
        {{"ppmv_over_ice", "PPMV over ice", U::None, F::Fixed2, "PpmvIce", "PPMV", "ppmv",
          "PPMV        : "},
         &Results::PpmvIce,
         &Values::PpmvIce},
        {{"wvp_over_ice", "WVP over ice", U::Pascal, F::General, "WvpIce", "WVP", "Pa",
          "WVP         : "},
         &Results::WvpIce,
         &Values::WvpIce},
        {{"swvp_over_ice", "SWVP over ice", U::Pascal, F::General, "SwvpIce", "SWVP", "Pa",
          "SWVP        : "},
         &Results::SwvpIce,
         &Values::SwvpIce},
    }};
}();

static_assert(DescribesEveryInput<Inputs, Quantities>(kBoxes));
static_assert(DescribesEveryResult<Results, Values>(kResults));

}  // namespace hygro::rh
