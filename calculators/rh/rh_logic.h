#pragma once
// The relative-humidity calculator without its window: from two of dewpoint, temperature and
// relative humidity and a pressure, the twelve results over water and over ice.
//
// One calculation, two entries (calculators/common/press.h): Evaluate is one press of GO on the
// boxes as numbers and the window's State, giving an Outcome (the numbers, or the messages in
// order); Go is the same press on the boxes' texts, read with ReadBox, its messages shown through
// the Messenger and its numbers written in the result boxes' formats (rh_fields.h); Convert is
// Evaluate on a freshly opened window, for callers that keep no window. Nothing here needs a
// window or talks to the user but through a Messenger.

#include <limits>
#include <optional>
#include <string>

#include "calculators/common/press.h"
#include "core/messenger.h"
#include "core/number_text.h"
#include "core/units.h"
#include "core/vapour_tables.h"

namespace hygro::rh {

// The two quantities the inputs give.
enum class InputCase { None, DewpointTemperature, DewpointHumidity, TemperatureHumidity };

// What the window keeps between presses of GO. Dewpoint and Temperature are degC after
// ValidateInputs; CalculateResults turns them back to degF where the results show them so.
struct State {
    double Dewpoint = 0.0;
    double Temperature = 0.0;
    double RelHumidity = 1.0;
    InputCase Case = InputCase::None;
    UnitState units;
};

// The texts of the four input boxes as they stand.
struct Inputs {
    std::string dewpoint;
    std::string temperature;
    std::string humidity;
    std::string pressure;
};

// The texts of the twelve result boxes; all empty after a failed calculation (the boxes are
// emptied).
struct Results {
    std::string DpWater, TempWater, RhWater, PpmvWater, WvpWater, SwvpWater;
    std::string DpIce, TempIce, RhIce, PpmvIce, WvpIce, SwvpIce;  // DpIce: the frostpoint

    bool operator==(const Results&) const = default;
};

// The numbers the twelve result texts show, before formatting, in the same order.
struct Values {
    double DpWater, TempWater, RhWater, PpmvWater, WvpWater, SwvpWater;
    double DpIce, TempIce, RhIce, PpmvIce, WvpIce, SwvpIce;
};

// The four input boxes as numbers, in the boxes' units (the temperature unit selected, %RH, the
// pressure unit selected): NaN is an empty box; either infinity is a box whose text is not a
// number (a text never reads as infinity, see ReadBox). Any other value is the number in the
// box. An element of a numeric array or a CSV cell alike.
struct Quantities {
    double dewpoint = std::numeric_limits<double>::quiet_NaN();
    double temperature = std::numeric_limits<double>::quiet_NaN();
    double humidity = std::numeric_limits<double>::quiet_NaN();
    double pressure = std::numeric_limits<double>::quiet_NaN();
};

// The window's settings; the defaults are those of a freshly opened window (degF, psia, inputs
// at atmospheric pressure). The pressure box is a quantity, not a setting.
struct Settings {
    TempUnit unit = TempUnit::Fahrenheit;
    PressureUnit pressureUnit = PressureUnit::Psia;
    PressureReference reference = PressureReference::InputsAtAtmosphere;
};

// What one press of GO gives: `valid` when the inputs passed their checks; the messages in the
// order the window shows them; when converted(), the twelve numbers, degrees in the unit
// selected. A valid press that is not converted empties the result boxes.
using Outcome = CalculatorOutcome<Values>;

// Checks the inputs step by step and returns whether the calculation may run. Every rejected
// entry shows its message (exclamation, OK) and checking goes on, so one call can show several,
// in this order: each box that is not a number ("Invalid input character", title "Error"; the
// value keeps what it held), at most one of the count messages and at most one range message
// (title "Input Error"), the pressure box ("Invalid input character" when it is empty, not a
// number or gives no reciprocal), and "Cannot calculate for a vacuum" (title "Input Error") for
// a pressure that reads as exactly 0 Pa. Numbers are read with `decimalPoint` first, then as
// C-locale numbers.
bool ValidateInputs(const Inputs& inputs, State& state, Messenger& messenger,
                    char decimalPoint = '.');

// The results for inputs that ValidateInputs accepted; empty results when the boxes must be
// emptied. Any failure inside (a temperature outside a table or at a slot its file left
// unfilled, a vapour pressure below a table or in its unfilled part, a division by zero, a
// vapour pressure at or above the total pressure, a value that is not finite) shows "Invalid
// input " (title "Error") and stops. The first inversion above its table shows "Value out of
// range" (title "Input Error") when it happens, once for the whole calculation; the calculation
// goes on and its results are emptied. With degF selected, the stored Dewpoint and Temperature
// are turned back to degF where they are shown unchanged. The texts carry `decimalPoint` as
// their decimal separator. When the results are not empty and `values` is given, it receives
// the numbers the texts show.
Results CalculateResults(State& state, const VapourTables& tables, Messenger& messenger,
                         char decimalPoint = '.', Values* values = nullptr);

// One press of GO on the boxes as numbers: ValidateInputs and, when the inputs pass,
// CalculateResults, on `state` as the window keeps it, with their messages kept in the Outcome
// instead of shown. Allocates nothing; reads `tables` only.
Outcome Evaluate(const Quantities& quantities, State& state, const VapourTables& tables);

// Exactly what a press of GO gives in a freshly opened window with these settings and these
// boxes, the text of each number being its shortest round-trip text and NaN an empty box. No
// press depends on another. Cheap, reentrant and thread-safe: no allocation, no string, no
// state of its own; `tables` are only read.
Outcome Convert(const Quantities& quantities, const Settings& settings, const VapourTables& tables);

// GO on the boxes' texts: Evaluate on the texts read with ReadBox, its messages shown through
// `messenger` in order; nullopt when the inputs fail their checks (the result boxes keep what
// they hold), otherwise the texts that replace the result boxes, in the formats of rh_fields.h.
// `decimalPoint` is the separator read first in the inputs and written in the results: '.' by
// default, whatever the locale; the window passes the user's (SystemDecimalPoint()). `values` as
// for CalculateResults.
std::optional<Results> Go(const Inputs& inputs, State& state, const VapourTables& tables,
                          Messenger& messenger, char decimalPoint = '.', Values* values = nullptr);

}  // namespace hygro::rh
