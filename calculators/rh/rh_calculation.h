#pragma once
// The relative-humidity calculator without its window: checking the four input texts, the
// twelve results over water and over ice, and their texts. The window reads its boxes into
// InputTexts, calls ValidateInputs and, when the inputs are valid, CalculateResults, and writes
// back the texts it gets (all twelve emptied when the calculation fails).

#include <array>
#include <optional>
#include <string>

#include "core/messenger.h"
#include "core/number_text.h"
#include "core/units.h"
#include "core/vapour_tables.h"

namespace hygro::rh {

// The texts of the four input boxes as they stand.
struct InputTexts {
    std::string dewpoint;
    std::string temperature;
    std::string humidity;
    std::string pressure;
};

// What the window keeps between presses of GO. Dewpoint and Temperature are degC after
// ValidateInputs; CalculateResults turns them back to degF where the results show them so.
struct RhState {
    double Dewpoint = 0.0;
    double Temperature = 0.0;
    double RelHumidity = 1.0;
    bool HaveDpTemp = false;
    bool HaveDpRh = false;
    bool HaveTempRh = false;
    bool InputsValid = false;
    UnitState units;
};

// Checks the inputs step by step and leaves the verdict in state.InputsValid. Every rejected
// entry shows its message (exclamation, OK) and checking goes on, so one call can show several,
// in this order: a box that is not a number ("Invalid input character", title "Error"; the value
// keeps what it held), at most one of the count messages, at most one range message, the
// pressure text ("Invalid input character" when it is not a number or gives no reciprocal), and
// "Cannot calculate for a vacuum" for a pressure that reads as exactly 0 Pa. Clears outOfRange.
// Numbers are read with `decimalPoint` first, then as C-locale numbers.
void ValidateInputs(RhState& state, const InputTexts& texts, bool& outOfRange, Messenger& messenger,
                    char decimalPoint = SystemDecimalPoint());

// The twelve result boxes' texts, in the window's order.
struct ResultTexts {
    std::string DpWater, TempWater, RhWater, PpmvWater, WvpWater, SwvpWater;
    std::string DpIce, TempIce, RhIce, PpmvIce, WvpIce, SwvpIce;

    std::array<std::string, 12> inOrder() const {
        return {DpWater, TempWater, RhWater, PpmvWater, WvpWater, SwvpWater,
                DpIce,   TempIce,   RhIce,   PpmvIce,   WvpIce,   SwvpIce};
    }
    bool operator==(const ResultTexts&) const = default;
};

// The results for inputs that ValidateInputs accepted. Returns nullopt when the result boxes must
// be emptied: any failure inside (a temperature outside a table, a vapour pressure below one,
// a division by zero, a value that is not finite) shows "Invalid input " (title "Error") and
// stops; an inversion above its table shows its own "Value out of range", sets outOfRange, and
// the calculation finishes to nullopt. With degF selected, the stored Dewpoint and Temperature
// are turned back to degF where they are shown unchanged.
std::optional<ResultTexts> CalculateResults(RhState& state, const VapourTables& tables,
                                            bool& outOfRange, Messenger& messenger);

}  // namespace hygro::rh
