#pragma once
// The natural-gas calculator without its window: from a water dewpoint or a water content in
// Lbmmscf at one of the table's line pressures, the other and the water content in ppm(mol) and
// mg/m3, as texts.
//
// Go is one press of GO: ValidateInputs and, when the inputs pass, CalculateResults. Both talk
// to the user only through the Messenger, one modal message per failed check, and nothing here
// needs a window.

#include <optional>
#include <string>

#include "core/messenger.h"
#include "core/number_text.h"
#include "core/units.h"
#include "core/vapour_tables.h"

namespace hygro::natgas {

// The one quantity the inputs give.
enum class InputCase { None, Dewpoint, WaterContent };

// What the window keeps between presses of GO.
struct State {
    double Dp = 0.0;  // degC while checking and converting; degF after a calculation in degF
    double Lb = 0.0;  // Lbmmscf
    InputCase Case = InputCase::None;
    TempUnit Temperature = TempUnit::Fahrenheit;
    int PressureRow = 0;  // row of the water-content table, the pressure list's position
};

// The texts of the four result boxes, as they stand before and after a calculation.
struct Results {
    std::string DpOut = " ";
    std::string LbOut = " ";
    std::string ppmmol = " ";
    std::string mgm3 = " ";

    bool operator==(const Results&) const = default;
};

// The numbers the four result texts show, before formatting, in the same order.
struct Values {
    double DpOut, LbOut, ppmmol, mgm3;
};

// The texts GO reads: the two input boxes, and the four result boxes as they stand, since a
// calculation that fails part way leaves the results it has not reached as they are.
struct Inputs {
    std::string dewpoint;
    std::string lb;
    Results shown;
};

// Checks the two input texts, in this order (the dewpoint wins when both hold text), and returns
// whether the calculation may run. A non-empty text that is not a number shows "Invalide input
// character" (title "Error") and leaves Dp or Lb at its previous value; the remaining checks
// still run. The stored Dp is then converted from degF when degF is selected, whichever box
// holds the input. Then: no text at all shows "No input values entered"; a dewpoint outside
// -40..+20 degC, or a water content outside W(PressureRow, 0)..W(PressureRow, 30), shows its
// limits message (title "Input Error"; the limits themselves pass). Numbers are read with
// `decimalPoint` first, then as C-locale numbers.
bool ValidateInputs(const Inputs& inputs, State& state, Messenger& messenger,
                    char decimalPoint = SystemDecimalPoint());

// From validated inputs: the water content from the dewpoint or the dewpoint from the water
// content, the dewpoint back in degF when degF is selected, the water content as ppm(mol)
// (x 21.4) and as mg/m3 (x 16.3), each written over `shown` in that order ("##0.00",
// "###0.00"). Any step that fails (no input chosen, a value outside the table, a non-finite
// result) shows "Invalid Input" (title "Error") and ends the calculation: the texts written
// before it are returned with the rest of `shown`. The texts carry `decimalPoint` as their
// decimal separator. When all four are written and `values` is given, it receives the numbers
// the texts show.
Results CalculateResults(State& state, Results shown, Messenger& messenger,
                         char decimalPoint = SystemDecimalPoint(), Values* values = nullptr);

// GO: nullopt when the inputs fail their checks (the result boxes keep what they hold),
// otherwise the texts that replace the result boxes. The vapour tables are not used: the
// water-content table is part of this calculator. `decimalPoint` is the separator read first in
// the inputs and written in the results; `values` as for CalculateResults.
std::optional<Results> Go(const Inputs& inputs, State& state, const VapourTables& tables,
                          Messenger& messenger, char decimalPoint = SystemDecimalPoint(),
                          Values* values = nullptr);

}  // namespace hygro::natgas
