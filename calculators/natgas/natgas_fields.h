#pragma once
// The natural-gas calculator's boxes, described once, as rh_fields.h describes the
// relative-humidity calculator's: what the window, the printed page and hygroconv derive. The line
// pressure is a setting (a list), not a box.

#include <array>

#include "calculators/natgas/natgas_logic.h"
#include "core/fields.h"

namespace hygro::natgas {

// The input boxes, in the order of the window's input frame.
inline constexpr std::array<InputField<Inputs, Quantities>, 2> kInputs{{
    {"dewpoint", &Inputs::dewpoint, &Quantities::dewpoint},
    {"lbmmscf", &Inputs::lb, &Quantities::lbmmscf},
}};

// The four results in the order the window builds, shows and reads them, one column. The label
// "mg/M" has a raised "3" of its own beside it, so screen readers hear "mg/m³".
inline constexpr auto kResults = [] {
    using U = ResultUnit;
    using F = ResultFormat;
    return std::array<ResultField<Results, Values>, 4>{{
        {{"dewpoint",
          "Dewpoint",
          U::Temperature,
          F::Fixed2,
          "DpOut",
          "Dewpoint",
          {},
          "Dewpoint    : "},
         &Results::DpOut,
         &Values::DpOut},
        {{"water_content_lbmmscf", "Lbmmscf", U::None, F::Fixed2, "LbOut", "Lbmmscf", "lb/MMscf",
          "Lbmmscf     : "},
         &Results::LbOut,
         &Values::LbOut},
        {{"water_content_ppm_mol", "ppm(mol)", U::None, F::Fixed2, "ppmmol", "ppm(mol)", "ppmv",
          "ppm(mol)    : "},
         &Results::ppmmol,
         &Values::ppmmol},
        {{"water_content_mg_m3", "mg/m3", U::None, F::Fixed2, "mgm3", "mg/M", "mg/m3",
          "mg/M        : ", "mg/m³"},
         &Results::mgm3,
         &Values::mgm3},
    }};
}();

static_assert(NamesEveryMemberOnce<Quantities>(kInputs, &InputField<Inputs, Quantities>::quantity),
              "every quantity has its box, once");
static_assert(NamesNoMemberTwice(kInputs, &InputField<Inputs, Quantities>::box),
              "no input text has two boxes");
static_assert(DescribesEveryResult<Results, Values>(kResults));

}  // namespace hygro::natgas
