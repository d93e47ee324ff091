#pragma once
// Units of temperature and pressure, and the pressure reference, as every calculator window
// holds them: one UnitState per window.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/messenger.h"

namespace hygro {

inline constexpr double kAtmospherePa = 101325.0;
inline constexpr double kAtmospherePsi = 14.7;

// degF to degC on input: (degF - 32) x 0.5555555. Output divides by it and adds 32. A few
// results use the six-five constant instead; the two are not interchangeable.
inline constexpr double kFahrenheitFactor = 0.5555555;
inline constexpr double kFahrenheitFactorShort = 0.555555;

inline double FahrenheitToCelsius(double f, double factor = kFahrenheitFactor) {
    return (f - 32.0) * factor;
}
inline double CelsiusToFahrenheit(double c, double factor = kFahrenheitFactor) {
    return c / factor + 32.0;
}

inline constexpr std::array<std::string_view, 2> kTemperatureUnitNames{"F", "C"};
inline constexpr std::array<std::string_view, 6> kPressureUnitNames{"psia", "psig", "bara",
                                                                    "barg", "MPa",  "KPa"};
// The atmospheric value of each pressure unit, as written into the pressure field.
inline constexpr std::array<std::string_view, 6> kAtmosphericText{"14.7", "0",   "1",
                                                                  "0",    "0.1", "100"};

struct UnitState {
    int TempUnitF = 1;         // 1 = degF, 0 = degC
    int PressUnit = 0;         // index into kPressureUnitNames
    int InputsAtPressure = 0;  // 0: inputs hold at atmospheric pressure, 1: at the entered one
    double PressurePa = 0.0;
    double PressureRatio = 1.0;
    bool ReferenceArmed = false;  // the pressure-unit selector prompts only when armed
};

// The entered number x in `unit` as absolute pressure in Pa, one bar taken as one atmosphere.
// Units outside 0..5 give nullopt.
std::optional<double> PressureToPa(double x, int unit);

// Reads the pressure text into state.PressurePa and sets state.PressureRatio: the pressure in
// atmospheres when the inputs hold at atmospheric pressure, its reciprocal when they hold at the
// entered pressure. Returns false when the text is not a number (state unchanged) or when the
// reciprocal cannot be formed from a zero pressure (PressurePa is then 0, the ratio unchanged).
bool ConvertPressure(std::string_view pressureText, UnitState& state);
// The same for a number already read from the pressure field: fails only for the reciprocal.
bool ConvertPressure(double x, UnitState& state);

// Temperature-unit list: entry 0 is degF, entry 1 degC.
void SelectTemperatureUnit(UnitState& state, int index);

// Pressure-unit list. Unarmed (while the window loads): nothing happens and nullopt is returned.
// Armed: asks "Set Pressure to Atmospheric" (Yes/No, No the default); sets PressUnit either way
// and returns the atmospheric text to write into the pressure field when the answer is Yes.
std::optional<std::string> SelectPressureUnit(UnitState& state, int index, Messenger& messenger);

// Captions of the input frame and the result frame for the pressure reference; the frame whose
// values hold at atmospheric pressure is red, the other magenta.
struct FrameCaptions {
    std::string_view inputCaption;
    bool inputRed;
    std::string_view resultCaption;
    bool resultRed;
};
FrameCaptions CaptionsForReference(int inputsAtPressure);

}  // namespace hygro
