#include "calculators/natgas/natgas_logic.h"

#include <cmath>

#include "calculators/natgas/lb_table.h"

namespace hygro::natgas {
namespace {

constexpr double kPpmMolPerLb = 21.4;
constexpr double kMgPerM3PerLb = 16.3;

// The degF factors by where they are used.
constexpr double kInputFactor = kFahrenheitFactorShort;  // the stored dewpoint, at every check
constexpr double kResultFactor = kFahrenheitFactor;      // the dewpoint result

// Reads a non-empty box into `value`; a text that is not a number leaves it as it was.
void ReadBox(const std::string& text, double& value, char decimalPoint, Messenger& messenger,
             bool& valid) {
    if (text.empty()) return;
    if (const std::optional<double> number = ParseNumber(text, decimalPoint)) {
        value = *number;
    } else {
        messenger.show(Warning("Invalide input character", "Error"));
        valid = false;
    }
}

bool InTableRange(int row, double lb) {
    if (row < 0 || row >= kLbRows) return false;
    return lb >= LbTableValue(row, 0) && lb <= LbTableValue(row, kLbColumns - 1);
}

}  // namespace

bool ValidateInputs(const Inputs& inputs, State& state, Messenger& messenger, char decimalPoint) {
    bool valid = true;
    state.Case = InputCase::None;

    ReadBox(inputs.dewpoint, state.Dp, decimalPoint, messenger, valid);
    ReadBox(inputs.lb, state.Lb, decimalPoint, messenger, valid);
    if (state.Temperature == TempUnit::Fahrenheit) {
        state.Dp = FahrenheitToCelsius(state.Dp, kInputFactor);
    }

    if (!inputs.dewpoint.empty()) {
        state.Case = InputCase::Dewpoint;
    } else if (!inputs.lb.empty()) {
        state.Case = InputCase::WaterContent;
    } else {
        messenger.show(Warning("No input values entered", "Input Error"));
        valid = false;
    }
    if (state.Case == InputCase::Dewpoint &&
        !(state.Dp >= kLowestDewpointC && state.Dp <= kHighestDewpointC)) {
        messenger.show(Warning("Dewpoint value outside +20.0 / -40.0 limits", "Input Error"));
        valid = false;
    }
    if (state.Case == InputCase::WaterContent && !InTableRange(state.PressureRow, state.Lb)) {
        messenger.show(Warning("Lbmmscf input outside +20.0 / -40.0 limits", "Input Error"));
        valid = false;
    }
    return valid;
}

Results CalculateResults(State& state, Results results, Messenger& messenger, char decimalPoint,
                         Values* values) {
    const auto fail = [&] {
        messenger.show(Warning("Invalid Input", "Error"));
        return results;
    };
    // Each result is written only once its value is known to be finite.
    const auto write = [decimalPoint](std::string& box, double value) {
        if (!std::isfinite(value)) return false;
        box = Format0_00(value, decimalPoint);
        return true;
    };

    switch (state.Case) {
        case InputCase::Dewpoint:
            state.Lb = LbFromDp(state.PressureRow, state.Dp);
            if (!write(results.LbOut, state.Lb)) return fail();
            break;
        case InputCase::WaterContent:
            if (!write(results.LbOut, state.Lb)) return fail();
            state.Dp = DpFromLb(state.PressureRow, state.Lb);
            break;
        case InputCase::None:
            return fail();
    }
    if (state.Temperature == TempUnit::Fahrenheit) {
        state.Dp = CelsiusToFahrenheit(state.Dp, kResultFactor);
    }
    const double ppmmol = state.Lb * kPpmMolPerLb;
    const double mgm3 = state.Lb * kMgPerM3PerLb;
    if (!write(results.DpOut, state.Dp)) return fail();
    if (!write(results.ppmmol, ppmmol)) return fail();
    if (!write(results.mgm3, mgm3)) return fail();
    if (values) *values = {state.Dp, state.Lb, ppmmol, mgm3};
    return results;
}

std::optional<Results> Go(const Inputs& inputs, State& state, const VapourTables& /*tables*/,
                          Messenger& messenger, char decimalPoint, Values* values) {
    if (!ValidateInputs(inputs, state, messenger, decimalPoint)) return std::nullopt;
    return CalculateResults(state, inputs.shown, messenger, decimalPoint, values);
}

}  // namespace hygro::natgas
