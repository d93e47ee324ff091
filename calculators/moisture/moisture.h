#pragma once
// The moisture-content calculator without its window: from one of dewpoint, PPMV or PPMW, a
// carrier gas and a pressure, the other two over water and over ice.
//
// The window hands the texts of its boxes to ValidateInputs; when that leaves InputsValid set,
// CalculateResults returns the six result texts. Both talk to the user only through the
// Messenger. Go runs the two as the GO button does.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/messenger.h"
#include "core/shared_state.h"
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

// Everything the window keeps between two presses of GO.
struct MoistureState {
    double MoistDewpoint = 0.0;  // degC after ValidateInputs
    double MoistPpmv = 0.0;
    double MoistPpmw = 0.0;
    bool HaveDp = false;  // only the dewpoint box is filled
    bool HavePpmv = false;
    bool HavePpmw = false;
    bool InputsValid = false;
    int GasIndex = 0;  // into kGases
    double GasRatio = kGases[0].ratio;
    UnitState units;  // PressureRatio starts at 1.0
};

// Selects a row of the gas table; an index outside it changes nothing.
void SelectGas(MoistureState& state, int index);

// The three input boxes.
enum class InputBox { Dewpoint, Ppmv, Ppmw };

// The user has edited `box`: the window empties the other two, and the stored values of the
// others are reset (dewpoint to 0, PPMV and PPMW to 1).
void UserEdited(MoistureState& state, InputBox box);

// The texts of the input boxes as they stand in the window.
struct InputTexts {
    std::string dewpoint;
    std::string ppmv;
    std::string ppmw;
    std::string pressure;
};

// Checks the entries and stores their values in `state`, showing one message per failed step
// ("Input Error"; "Invalide input character" / "Error" for a text that is not a number) and
// going on with the next step. A box is empty only when its text is empty; an empty box keeps
// its stored value. With degF selected the stored dewpoint is converted to degC whether or not
// its box is filled. Clears `outOfRange`. Returns InputsValid.
bool ValidateInputs(const InputTexts& texts, MoistureState& state, Messenger& messenger,
                    bool& outOfRange);

// The texts of the six result boxes; all empty after a failure (the window's ClearOutputs).
struct Results {
    std::string DpWater;
    std::string PpmvWater;
    std::string PpmwWater;
    std::string DpIce;  // the frostpoint
    std::string PpmvIce;
    std::string PpmwIce;

    bool operator==(const Results&) const = default;
};

// The six results from validated inputs (InputsValid set). A failure of the calculation (a
// lookup or inversion outside its table, a vapour pressure at or above the pressure it is
// divided against, any result that is not a finite number) shows "Invalid input " (title
// "Error") and returns empty results. An inversion above its table shows its own "Value out of
// range" and sets `outOfRange`; the results are then empty too. Changes no stored input.
Results CalculateResults(const MoistureState& state, const VapourTables& tables,
                         Messenger& messenger, bool& outOfRange);

// GO: ValidateInputs, then CalculateResults when the inputs are valid. nullopt when they are
// not: the result boxes keep what they hold.
std::optional<Results> Go(const InputTexts& texts, MoistureState& state, SharedState& shared,
                          Messenger& messenger);

}  // namespace hygro::moisture
