#pragma once
// The moisture-content calculator without its window: from one of dewpoint, PPMV or PPMW, a
// carrier gas and a pressure, the other two over water and over ice.
//
// One calculation, two entries (calculators/common/press.h): Evaluate on the boxes as numbers
// and the window's State, Go on the boxes' texts (formats in moisture_fields.h), Convert on a
// freshly opened window. Nothing here needs a window.

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "calculators/common/press.h"
#include "core/messenger.h"
#include "core/number_text.h"
#include "core/units.h"
#include "core/vapour_tables.h"

namespace hygro::moisture {

// A carrier gas: the molar-mass ratio of water to the gas (PPMW = PPMV x ratio) and the
// accepted PPMW range, both ends included.
struct Gas {
    std::string_view name;
    double ratio;
    double ppmwLow;
    double ppmwHigh;
};

inline constexpr std::array<Gas, 5> kGases{{
    {"Air", 0.62199, 0.022, 231381843},
    {"Hydrogen", 8.93699, 0.32, 340134031},
    {"Nitrogen", 0.643, 0.023, 242931283},
    {"C Dioxide", 0.40934, 0.015, 154606034},
    {"Nat Gas", 1.0588, 0.038, 400148791},
}};

// The accepted PPMV range for every gas, both ends included.
inline constexpr double kPpmvLow = 0.036;
inline constexpr double kPpmvHigh = 13612103;

// The one quantity the inputs give.
enum class InputCase { None, Dewpoint, Ppmv, Ppmw };

// What the window keeps between presses of GO.
struct State {
    double MoistDewpoint = 0.0;  // degC after ValidateInputs
    double MoistPpmv = 0.0;
    double MoistPpmw = 0.0;
    InputCase Case = InputCase::None;
    int GasIndex = 0;  // into kGases
    double GasRatio = kGases[0].ratio;
    UnitState units;  // PressureRatio starts at 1.0
};

// Selects a row of the gas table; an index outside it changes nothing.
void SelectGas(State& state, int index);

// The three input boxes.
enum class InputBox { Dewpoint, Ppmv, Ppmw };

// The user has edited `box`: the window empties the other two boxes. Of the stored values, an
// edit of the dewpoint resets PPMV to 1 (PPMW keeps its value); an edit of PPMV resets the
// dewpoint to 0 and PPMW to 1; an edit of PPMW resets the dewpoint to 0 and PPMV to 1.
void UserEdited(State& state, InputBox box);

// The texts of the four input boxes as they stand.
struct Inputs {
    std::string dewpoint;
    std::string ppmv;
    std::string ppmw;
    std::string pressure;
};

// The texts of the six result boxes; all empty after a failed calculation (the boxes are
// emptied).
struct Results {
    std::string DpWater;
    std::string PpmvWater;
    std::string PpmwWater;
    std::string DpIce;  // the frostpoint
    std::string PpmvIce;
    std::string PpmwIce;

    bool operator==(const Results&) const = default;
};

// The numbers the six result texts show, before formatting, in the same order.
struct Values {
    double DpWater, PpmvWater, PpmwWater, DpIce, PpmvIce, PpmwIce;
};

// The four input boxes as numbers, in the boxes' units (the temperature unit selected, PPMV,
// PPMW, the pressure unit selected): NaN is an empty box; either infinity is a box whose text is
// not a number (a text never reads as infinity, see ReadBox). Any other value is the number in
// the box. An element of a numeric array or a CSV cell alike.
struct Quantities {
    double dewpoint = std::numeric_limits<double>::quiet_NaN();
    double ppmv = std::numeric_limits<double>::quiet_NaN();
    double ppmw = std::numeric_limits<double>::quiet_NaN();
    double pressure = std::numeric_limits<double>::quiet_NaN();
};

// The window's settings; the defaults are those of a freshly opened window (degF, psia, inputs
// at atmospheric pressure, air). `gas` indexes kGases; an index outside it keeps air, as
// SelectGas does. The pressure box is a quantity, not a setting.
struct Settings {
    TempUnit unit = TempUnit::Fahrenheit;
    PressureUnit pressureUnit = PressureUnit::Psia;
    PressureReference reference = PressureReference::InputsAtAtmosphere;
    int gas = 0;
};

// What one press of GO gives: `valid` when the inputs passed their checks; the messages in the
// order the window shows them; when converted(), the six numbers, degrees in the unit selected.
// A valid press that is not converted empties the result boxes.
using Outcome = CalculatorOutcome<Values>;

// Checks the entries, stores their values in `state` and returns whether the calculation may
// run. Every failed step shows one message ("Input Error"; "Invalide input character" / "Error"
// for a text that is not a number) and checking goes on with the next step. A box is empty only
// when its text is empty; an empty box keeps its stored value. With degF selected the stored
// dewpoint is converted to degC whether or not its box is filled. Numbers are read with
// `decimalPoint` first, then as C-locale numbers.
bool ValidateInputs(const Inputs& inputs, State& state, Messenger& messenger,
                    char decimalPoint = '.');

// The six results from validated inputs; empty results when the boxes must be emptied. A
// failure of the calculation (a lookup outside its table or at a slot its file left unfilled,
// an inversion below its table or into its unfilled part, a vapour pressure at or above the
// pressure it is divided against, any result that is not a finite number) shows "Invalid
// input " (title "Error"). The first inversion above its table shows "Value out of range" (title
// "Input Error") when it happens, once for the whole calculation, and the results are empty
// too. Changes no stored input. The texts carry `decimalPoint` as their decimal separator. When
// the results are not empty and `values` is given, it receives the numbers the texts show.
Results CalculateResults(const State& state, const VapourTables& tables, Messenger& messenger,
                         char decimalPoint = '.', Values* values = nullptr);

// ValidateInputs and, when the inputs pass, CalculateResults on the boxes as numbers and the
// window's `state`, their messages kept in the Outcome (press.h).
Outcome Evaluate(const Quantities& quantities, State& state, const VapourTables& tables);

// What a press of GO gives in a freshly opened window with these settings (press.h).
Outcome Convert(const Quantities& quantities, const Settings& settings, const VapourTables& tables);

// GO on the boxes' texts (press.h): nullopt when the inputs fail their checks (the result boxes
// keep what they hold), otherwise the texts that replace the result boxes. `decimalPoint` is
// the separator read first in the inputs and written in the results, '.' whatever the locale
// unless given; the window gives the user's (SystemDecimalPoint()). `values` as for
// CalculateResults.
std::optional<Results> Go(const Inputs& inputs, State& state, const VapourTables& tables,
                          Messenger& messenger, char decimalPoint = '.', Values* values = nullptr);

}  // namespace hygro::moisture
