#include "core/units.h"

#include "core/number_text.h"

namespace hygro {

std::optional<double> PressureToPa(double x, int unit) {
    switch (unit) {
        case 0:
            return x / 14.7 * 101325;
        case 1:
            return (x + 14.7) / 14.7 * 101325;
        case 2:
            return x * 14.7 / 14.7 * 101325;
        case 3:
            return (x * 14.7 + 14.7) / 14.7 * 101325;
        case 4:
            return x * 10 * 101325;
        case 5:
            return x / 100 * 101325;
        default:
            return std::nullopt;
    }
}

bool ConvertPressure(std::string_view pressureText, UnitState& state) {
    const std::optional<double> x = ParseNumber(pressureText);
    return x && ConvertPressure(*x, state);
}

bool ConvertPressure(double x, UnitState& state) {
    if (const auto pa = PressureToPa(x, state.PressUnit)) state.PressurePa = *pa;
    if (state.InputsAtPressure == 0) {
        state.PressureRatio = state.PressurePa / 101325;
    } else if (state.InputsAtPressure == 1) {
        if (state.PressurePa == 0.0) return false;
        state.PressureRatio = 1 / (state.PressurePa / 101325);
    }
    return true;
}

void SelectTemperatureUnit(UnitState& state, int index) {
    if (index == 0) state.TempUnitF = 1;
    if (index == 1) state.TempUnitF = 0;
}

std::optional<std::string> SelectPressureUnit(UnitState& state, int index, Messenger& messenger) {
    if (!state.ReferenceArmed) return std::nullopt;
    const MessageAnswer answer =
        messenger.show(Message{"Set Pressure to Atmospheric", "Resetting Pressure Units",
                               MessageIcon::Question, MessageButtons::YesNo, MessageAnswer::No});
    state.PressUnit = index;
    if (answer == MessageAnswer::Yes && index >= 0 &&
        index < static_cast<int>(kAtmosphericText.size())) {
        return std::string(kAtmosphericText[static_cast<std::size_t>(index)]);
    }
    return std::nullopt;
}

FrameCaptions CaptionsForReference(int inputsAtPressure) {
    if (inputsAtPressure == 1) {
        return {"Input Values @ Pressure", false, "Calculated Values @ Atmosphere", true};
    }
    return {"Input Values @ Atmosphere", true, "Calculated Values @ Pressure", false};
}

}  // namespace hygro
