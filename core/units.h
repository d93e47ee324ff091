#pragma once
// Units of temperature and pressure, and the pressure reference, as every calculator window
// holds them: one UnitState per window. The selectors' lists show the units in the order of
// their enumerators.

#include <array>
#include <optional>
#include <string_view>

namespace hygro {

inline constexpr double kAtmospherePa = 101325.0;
inline constexpr double kAtmospherePsi = 14.7;

// degF to degC is (degF - 32) x factor, degC to degF is degC / factor + 32. Two factors are in
// use and they are not interchangeable: kFahrenheitFactor for the degF inputs of the
// relative-humidity and moisture calculators, the natural-gas dewpoint result and every shown
// temperature not listed below; kFahrenheitFactorShort for the natural-gas dewpoint input, the
// moisture dewpoint and frostpoint results and the relative-humidity dewpoint over water when
// the pressure correction applies. Each calculator names its uses.
inline constexpr double kFahrenheitFactor = 0.5555555;
inline constexpr double kFahrenheitFactorShort = 0.555555;

inline double FahrenheitToCelsius(double f, double factor = kFahrenheitFactor) {
    return (f - 32.0) * factor;
}
inline double CelsiusToFahrenheit(double c, double factor = kFahrenheitFactor) {
    return c / factor + 32.0;
}

enum class TempUnit { Fahrenheit, Celsius };
// The windows' six units, then Pa and hPa (mbar), which only programs name (hygroconv, the
// library's callers): exact SI units, for a barometer's reading, where the windows' units take
// one bar as one standard atmosphere.
enum class PressureUnit { Psia, Psig, Bara, Barg, MPa, KPa, Pa, HPa };
// Where the entered dewpoint and temperature hold; the results hold at the other pressure.
enum class PressureReference { InputsAtAtmosphere, InputsAtPressure };

inline constexpr std::array<std::string_view, 2> kTemperatureUnitNames{"F", "C"};
// The windows' list of pressure units, in the order of the enumerators.
inline constexpr std::array<std::string_view, 6> kPressureUnitNames{"psia", "psig", "bara",
                                                                    "barg", "MPa",  "KPa"};
// Every pressure unit a program may name, in the order of the enumerators: the windows' list,
// then "Pa" and "hPa".
inline constexpr std::array<std::string_view, 8> kAllPressureUnitNames{
    "psia", "psig", "bara", "barg", "MPa", "KPa", "Pa", "hPa"};

// The unit at a list position; nullopt outside the list. PressureUnitAt reads the windows' list,
// which has no Pa nor hPa.
std::optional<TempUnit> TempUnitAt(int index);
std::optional<PressureUnit> PressureUnitAt(int index);
// The unit of a name in kAllPressureUnitNames, spelt as there; nullopt for any other text.
std::optional<PressureUnit> PressureUnitNamed(std::string_view name);

// The atmospheric value of a pressure unit, as written into the pressure field.
std::string_view AtmosphericText(PressureUnit unit);

struct UnitState {
    TempUnit Temperature = TempUnit::Fahrenheit;
    PressureUnit Pressure = PressureUnit::Psia;
    PressureReference Reference = PressureReference::InputsAtAtmosphere;
    double PressurePa = 0.0;
    double PressureRatio = 1.0;
    bool ReferenceArmed = false;  // the pressure-unit selector prompts only when armed
};

// The entered number x in `unit` as absolute pressure in Pa, evaluated left to right as the
// conversion is written. The windows' units take one bar as one atmosphere (1 bara is 101325 Pa,
// 1 KPa is 1013.25 Pa); Pa and hPa are exact (1 hPa is 100 Pa).
double PressureToPa(double x, PressureUnit unit);

// Reads the pressure text into state.PressurePa and sets state.PressureRatio: the pressure in
// atmospheres when the inputs hold at atmospheric pressure, its reciprocal when they hold at the
// entered pressure. The text is read as ParseNumber reads it, with `decimalPoint` first. Returns
// false when the text is not a number (state unchanged) or when the reciprocal cannot be formed
// from a zero pressure (PressurePa is then 0, the ratio unchanged).
bool ConvertPressure(std::string_view pressureText, UnitState& state, char decimalPoint = '.');
// The same for a number already read from the pressure field: fails only for the reciprocal.
bool ConvertPressure(double x, UnitState& state);

// Captions of the input frame and the result frame for the pressure reference; the frame whose
// values hold at atmospheric pressure is red, the other magenta.
struct FrameCaptions {
    std::string_view inputCaption;
    bool inputRed;
    std::string_view resultCaption;
    bool resultRed;
};
FrameCaptions CaptionsForReference(PressureReference reference);

}  // namespace hygro
