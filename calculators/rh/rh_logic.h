#pragma once
// The relative-humidity calculator without its window: from two of dewpoint, temperature and
// relative humidity and a pressure, the twelve results over water and over ice, as texts.
//
// Go is one press of GO: ValidateInputs and, when the inputs pass, CalculateResults. Both talk
// to the user only through the Messenger, and nothing here needs a window.

#include <optional>
#include <string>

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

// The texts of the twelve result boxes; all empty after a failure (the boxes are emptied).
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

// Checks the inputs step by step and returns whether the calculation may run. Every rejected
// entry shows its message (exclamation, OK) and checking goes on, so one call can show several,
// in this order: a box that is not a number ("Invalid input character", title "Error"; the value
// keeps what it held), at most one of the count messages, at most one range message, the
// pressure text ("Invalid input character" when it is not a number or gives no reciprocal), and
// "Cannot calculate for a vacuum" for a pressure that reads as exactly 0 Pa. Numbers are read
// with `decimalPoint` first, then as C-locale numbers.
bool ValidateInputs(const Inputs& inputs, State& state, Messenger& messenger,
                    char decimalPoint = SystemDecimalPoint());

// The results for inputs that ValidateInputs accepted; empty results when the boxes must be
// emptied. Any failure inside (a temperature outside a table, a vapour pressure below one, a
// division by zero, a value that is not finite) shows "Invalid input " (title "Error") and
// stops. An inversion above its table shows "Value out of range" (title "Input Error") when it
// happens; the calculation goes on and its results are emptied. With degF selected, the stored
// Dewpoint and Temperature are turned back to degF where they are shown unchanged. The texts
// carry `decimalPoint` as their decimal separator. When the results are not empty and `values`
// is given, it receives the numbers the texts show.
Results CalculateResults(State& state, const VapourTables& tables, Messenger& messenger,
                         char decimalPoint = SystemDecimalPoint(), Values* values = nullptr);

// GO: nullopt when the inputs fail their checks (the result boxes keep what they hold),
// otherwise the texts that replace the result boxes. `decimalPoint` is the separator read first
// in the inputs and written in the results; `values` as for CalculateResults.
std::optional<Results> Go(const Inputs& inputs, State& state, const VapourTables& tables,
                          Messenger& messenger, char decimalPoint = SystemDecimalPoint(),
                          Values* values = nullptr);

}  // namespace hygro::rh
