#pragma once
// The natural-gas calculator without its window: from a water dewpoint or a water content in
// Lbmmscf at one of the table's line pressures, the other and the water content in ppm(mol) and
// mg/m3.
//
// One calculation, two entries (calculators/common/press.h): Evaluate on the boxes as numbers
// and the window's State, Go on the boxes' texts (formats in natgas_fields.h), Convert on a
// freshly opened window. One message per failed check. Nothing here needs a window.

#include <array>
#include <limits>
#include <optional>
#include <string>

#include "calculators/common/press.h"
#include "core/fields.h"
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

// The two input boxes as numbers, in the boxes' units (the temperature unit selected,
// Lbmmscf): NaN is an empty box; either infinity is a box whose text is not a number (a text
// never reads as infinity, see ReadBox). Any other value is the number in the box. An element
// of a numeric array or a CSV cell alike.
struct Quantities {
    double dewpoint = std::numeric_limits<double>::quiet_NaN();
    double lbmmscf = std::numeric_limits<double>::quiet_NaN();
};

// The window's settings; the defaults are those of a freshly opened window (degF, 0 psig).
// `pressureRow` is the line pressure's row of the water-content table, kPressureTexts' position.
struct Settings {
    TempUnit unit = TempUnit::Fahrenheit;
    int pressureRow = 0;
};

// What one press of GO gives: `valid` when the inputs passed their checks; the messages in the
// order the window shows them; the numbers of the results the calculation wrote (`written`, by
// the order of Values), the dewpoint in the unit selected. A calculation writes the water content
// first, then the dewpoint, ppm(mol) and mg/m3, and a failure stops it: a valid press replaces
// the result boxes it wrote and leaves the others as they were.
struct Outcome : CalculatorOutcome<Values> {
    std::array<bool, kMemberCount<Values>> written{};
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
                    char decimalPoint = '.');

// From validated inputs: the water content from the dewpoint or the dewpoint from the water
// content, the dewpoint back in degF when degF is selected, the water content as ppm(mol)
// (x 21.4) and as mg/m3 (x 16.3), each written over `shown` in that order ("##0.00",
// "###0.00"). Any step that fails (no input chosen, a value outside the table, a non-finite
// result) shows "Invalid Input" (title "Error") and ends the calculation: the texts written
// before it are returned with the rest of `shown`. The texts carry `decimalPoint` as their
// decimal separator. When all four are written and `values` is given, it receives the numbers
// the texts show.
Results CalculateResults(State& state, Results shown, Messenger& messenger, char decimalPoint = '.',
                         Values* values = nullptr);

// ValidateInputs and, when the inputs pass, CalculateResults on the boxes as numbers and the
// window's `state`, their messages kept in the Outcome (press.h). The vapour tables are not
// used: the water-content table is part of this calculator.
Outcome Evaluate(const Quantities& quantities, State& state, const VapourTables& tables);

// What a press of GO gives in a freshly opened window with these settings (press.h). A
// `pressureRow` outside the table converts nothing: a water content is refused as outside its
// limits, a dewpoint's calculation fails.
Outcome Convert(const Quantities& quantities, const Settings& settings, const VapourTables& tables);

// GO on the boxes' texts (press.h): nullopt when the inputs fail their checks (the result boxes
// keep what they hold), otherwise the texts that replace the result boxes: `inputs.shown` with
// the results the calculation wrote. `decimalPoint` is the separator read first in the inputs
// and written in the results, '.' whatever the locale unless given; the window gives the user's
// (SystemDecimalPoint()). `values` as for CalculateResults.
std::optional<Results> Go(const Inputs& inputs, State& state, const VapourTables& tables,
                          Messenger& messenger, char decimalPoint = '.', Values* values = nullptr);

}  // namespace hygro::natgas
