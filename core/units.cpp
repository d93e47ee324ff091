/*
 * Turns list positions and names into units, and a pressure entered in one of those units into
 * pascals plus a ratio to the atmosphere. The text form of ConvertPressure parses and hands over
 * to the numeric form, which takes unit and reference from the UnitState and writes its results
 * back there, so both must be set before the call.
 */
#include "core/units.h"

#include <cmath>

#include "core/number_text.h"

namespace hygro {

std::optional<TempUnit> TempUnitAt(int index) {
    if (index < 0 || index >= static_cast<int>(kTemperatureUnitNames.size())) return std::nullopt;
    return static_cast<TempUnit>(index);
}

std::optional<PressureUnit> PressureUnitAt(int index) {
    if (index < 0 || index >= static_cast<int>(kPressureUnitNames.size())) return std::nullopt;
    return static_cast<PressureUnit>(index);
}

// Exact, case-sensitive match; the position found becomes the enum value, so the name list must
// keep the enum's order.
std::optional<PressureUnit> PressureUnitNamed(std::string_view name) {
    for (std::size_t i = 0; i < kAllPressureUnitNames.size(); ++i) {
        if (kAllPressureUnitNames[i] == name) return static_cast<PressureUnit>(i);
    }
    return std::nullopt;
}

std::string_view AtmosphericText(PressureUnit unit) {
    switch (unit) {
        case PressureUnit::Psia:
            return "14.7";
        case PressureUnit::Psig:
        case PressureUnit::Barg:
            return "0";
        case PressureUnit::Bara:
            return "1";
        case PressureUnit::MPa:
            return "0.1";
        case PressureUnit::KPa:
            return "100";
        case PressureUnit::Pa:
            return "101325";
        case PressureUnit::HPa:
            return "1013.25";
    }
    return {};  // no other unit exists
}

// Bar, MPa and kPa count 1 bar as one atmosphere, so 200 kPa gives 2 * kAtmospherePa, while Pa and
// hPa are scaled directly. Gauge units add one atmosphere first: 1 barg also gives two.
double PressureToPa(double x, PressureUnit unit) {
    switch (unit) {
        case PressureUnit::Psia:
            return x / kAtmospherePsi * kAtmospherePa;
        case PressureUnit::Psig:
            return (x + kAtmospherePsi) / kAtmospherePsi * kAtmospherePa;
        case PressureUnit::Bara:
            return x * kAtmospherePsi / kAtmospherePsi * kAtmospherePa;
        case PressureUnit::Barg:
            return (x * kAtmospherePsi + kAtmospherePsi) / kAtmospherePsi * kAtmospherePa;
        case PressureUnit::MPa:
            return x * 10 * kAtmospherePa;
        case PressureUnit::KPa:
            return x / 100 * kAtmospherePa;
        case PressureUnit::Pa:
            return x;
        case PressureUnit::HPa:
            return x * 100;
    }
    return std::nan("");  // no other unit exists
}

// Text that does not parse returns false with the state untouched.
bool ConvertPressure(std::string_view pressureText, UnitState& state, char decimalPoint) {
    const std::optional<double> x = ParseNumber(pressureText, decimalPoint);
    return x && ConvertPressure(*x, state);
}

// At two atmospheres the ratio is 2 for InputsAtAtmosphere and 0.5 for InputsAtPressure.
bool ConvertPressure(double x, UnitState& state) {
    state.PressurePa = PressureToPa(x, state.Pressure);
    switch (state.Reference) {
        case PressureReference::InputsAtAtmosphere:
            state.PressureRatio = state.PressurePa / kAtmospherePa;
            return true;
        case PressureReference::InputsAtPressure:
            // Zero has no reciprocal; on this refusal PressurePa is already overwritten, but
            // PressureRatio keeps its earlier value.
            if (state.PressurePa == 0.0) return false;
            state.PressureRatio = 1 / (state.PressurePa / kAtmospherePa);
            return true;
    }
    return true;
}

FrameCaptions CaptionsForReference(PressureReference reference) {
    if (reference == PressureReference::InputsAtPressure) {
        return {"Input Values @ Pressure", false, "Calculated Values @ Atmosphere", true};
    }
    return {"Input Values @ Atmosphere", true, "Calculated Values @ Pressure", false};
}

}  // namespace hygro
