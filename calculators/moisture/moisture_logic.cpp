#include "calculators/moisture/moisture_logic.h"

#include <cmath>

#include "calculators/common/inversions.h"

namespace hygro::moisture {
namespace {

constexpr double kMillion = 1000000;

// The degF factors by where they are used.
constexpr double kInputFactor = kFahrenheitFactor;        // the entered dewpoint
constexpr double kResultFactor = kFahrenheitFactorShort;  // the dewpoint and frostpoint results

void InputError(Messenger& messenger, bool& valid, const char* text) {
    messenger.show(Warning(text, "Input Error"));
    valid = false;
}

void NotANumber(Messenger& messenger, bool& valid) {
    messenger.show(Warning("Invalide input character", "Error"));
    valid = false;
}

// Reading the three boxes is one step: the first text that is not a number ends it, and the
// boxes after it keep their stored values.
void ReadBoxes(const Inputs& texts, State& state, Messenger& messenger, char decimalPoint,
               bool& valid) {
    const std::pair<const std::string*, double*> boxes[] = {{&texts.dewpoint, &state.MoistDewpoint},
                                                            {&texts.ppmv, &state.MoistPpmv},
                                                            {&texts.ppmw, &state.MoistPpmw}};
    for (const auto& [text, value] : boxes) {
        if (text->empty()) continue;
        const std::optional<double> number = ParseNumber(*text, decimalPoint);
        if (!number) {
            NotANumber(messenger, valid);
            return;
        }
        *value = *number;
    }
}

// The calculation's working values, degC and Pa.
struct Working {
    double dw = 0, fi = 0;
    double ppmvW = 0, ppmvI = 0;
    double ppmwW = 0, ppmwI = 0;
};

// Parts per million by volume of a vapour pressure in a gas at total pressure p. A vapour
// pressure at or above the total pressure leaves no carrier gas to measure against.
std::optional<double> PpmvFromVp(double vp, double p) {
    if (!(vp < p)) return std::nullopt;
    return vp / (p - vp) * kMillion;
}

std::optional<Working> FromDewpoint(const State& state, ReportedInversions& inversions) {
    std::optional<double> ew = inversions.tables().SvpWater(state.MoistDewpoint);
    std::optional<double> ei = inversions.tables().SvpIce(state.MoistDewpoint);
    if (!ew || !ei) return std::nullopt;
    Working w;
    const double ratio = state.units.PressureRatio;
    if (ratio < 0.999 || ratio > 1.001) {
        *ew *= ratio;
        *ei *= ratio;
        // A failure stops the calculation before the next inversion can show its message.
        const std::optional<double> dw = inversions.dewpoint(*ew);
        if (!dw) return std::nullopt;
        const std::optional<double> fi = inversions.frostpoint(*ei);
        if (!fi) return std::nullopt;
        w.dw = *dw;
        w.fi = *fi;
    } else {
        w.dw = state.MoistDewpoint;
        w.fi = state.MoistDewpoint;
    }
    const double p = state.units.Reference == PressureReference::InputsAtPressure
                         ? kAtmospherePa
                         : state.units.PressurePa;
    const std::optional<double> ppmvW = PpmvFromVp(*ew, p);
    const std::optional<double> ppmvI = PpmvFromVp(*ei, p);
    if (!ppmvW || !ppmvI) return std::nullopt;
    w.ppmvW = *ppmvW;
    w.ppmvI = *ppmvI;
    w.ppmwW = w.ppmvW * state.GasRatio;
    w.ppmwI = w.ppmvI * state.GasRatio;
    return w;
}

// From a moisture content at the entered pressure, whatever the pressure reference says; the
// ice column holds the same content as the water column.
std::optional<Working> FromContent(double ppmv, double ppmw, const State& state,
                                   ReportedInversions& inversions) {
    Working w;
    w.ppmvW = w.ppmvI = ppmv;
    w.ppmwW = w.ppmwI = ppmw;
    const double e = 1 / ((kMillion / ppmv + 1) / state.units.PressurePa);
    const std::optional<double> dw = inversions.dewpoint(e);
    if (!dw) return std::nullopt;
    const std::optional<double> fi = inversions.frostpoint(e);
    if (!fi) return std::nullopt;
    w.dw = *dw;
    w.fi = *fi;
    return w;
}

}  // namespace

void SelectGas(State& state, int index) {
    if (index < 0 || index >= static_cast<int>(kGases.size())) return;
    state.GasIndex = index;
    state.GasRatio = kGases[static_cast<std::size_t>(index)].ratio;
}

void UserEdited(State& state, InputBox box) {
    switch (box) {
        case InputBox::Dewpoint:
            state.MoistPpmv = 1;
            break;
        case InputBox::Ppmv:
            state.MoistDewpoint = 0;
            state.MoistPpmw = 1;
            break;
        case InputBox::Ppmw:
            state.MoistDewpoint = 0;
            state.MoistPpmv = 1;
            break;
    }
}

bool ValidateInputs(const Inputs& texts, State& state, Messenger& messenger, char decimalPoint) {
    bool valid = true;
    state.Case = InputCase::None;

    ReadBoxes(texts, state, messenger, decimalPoint, valid);

    const bool dp = !texts.dewpoint.empty();
    const bool ppmv = !texts.ppmv.empty();
    const bool ppmw = !texts.ppmw.empty();
    if (dp + ppmv + ppmw == 1) {
        state.Case = dp ? InputCase::Dewpoint : ppmv ? InputCase::Ppmv : InputCase::Ppmw;
    }

    if (state.units.Temperature == TempUnit::Fahrenheit) {
        state.MoistDewpoint = kInputFactor * (state.MoistDewpoint - 32.0);
    }

    if (state.MoistDewpoint < -100.0 || state.MoistDewpoint > 99.9) {
        InputError(messenger, valid, "Dewpoint value outside +/- 100 degC limits");
    } else if (!dp && !ppmv && !ppmw) {
        InputError(messenger, valid, "No input values entered");
    } else if (dp + ppmv + ppmw > 1) {
        InputError(messenger, valid, "You can only enter ONE parameter");
    }

    const Gas& gas = kGases[static_cast<std::size_t>(state.GasIndex)];
    if (state.Case == InputCase::Ppmv &&
        (state.MoistPpmv < kPpmvLow || state.MoistPpmv > kPpmvHigh)) {
        InputError(messenger, valid, "PPMV input out of range");
    } else if (state.Case == InputCase::Ppmw &&
               (state.MoistPpmw < gas.ppmwLow || state.MoistPpmw > gas.ppmwHigh)) {
        InputError(messenger, valid, "PPMW input out of range");
    }

    // Only a pressure read from the box this time can be a vacuum: a text that is not a number
    // is reported alone, not with a vacuum left from before the first calculation.
    const std::optional<double> pressure = ParseNumber(texts.pressure, decimalPoint);
    if (!pressure) {
        NotANumber(messenger, valid);
        return valid;
    }
    if (!ConvertPressure(*pressure, state.units)) NotANumber(messenger, valid);

    if (state.units.PressurePa == 0.0)
        InputError(messenger, valid, "Cannot calculate for a vacuum");
    return valid;
}

Results CalculateResults(const State& state, const VapourTables& tables, Messenger& messenger,
                         char decimalPoint, Values* values) {
    ReportedInversions inversions(tables, messenger);
    std::optional<Working> w;
    switch (state.Case) {
        case InputCase::Dewpoint:
            w = FromDewpoint(state, inversions);
            break;
        case InputCase::Ppmv:
            w = FromContent(state.MoistPpmv, state.MoistPpmv * state.GasRatio, state, inversions);
            break;
        case InputCase::Ppmw:
            w = FromContent(state.MoistPpmw / state.GasRatio, state.MoistPpmw, state, inversions);
            break;
        case InputCase::None:
            break;
    }
    if (w && state.units.Temperature == TempUnit::Fahrenheit) {
        w->dw = CelsiusToFahrenheit(w->dw, kResultFactor);
        w->fi = CelsiusToFahrenheit(w->fi, kResultFactor);
    }
    const auto finite = [](const Working& v) {
        for (double x : {v.dw, v.fi, v.ppmvW, v.ppmvI, v.ppmwW, v.ppmwI}) {
            if (!std::isfinite(x)) return false;
        }
        return true;
    };
    if (!w || !finite(*w)) {
        messenger.show(Warning("Invalid input ", "Error"));
        return {};
    }
    if (inversions.outOfRange()) return {};
    if (values) *values = {w->dw, w->ppmvW, w->ppmwW, w->fi, w->ppmvI, w->ppmwI};
    const char p = decimalPoint;
    return {Format0_00(w->dw, p), Format0_000(w->ppmvW, p), Format0_000(w->ppmwW, p),
            Format0_00(w->fi, p), Format0_000(w->ppmvI, p), Format0_000(w->ppmwI, p)};
}

std::optional<Results> Go(const Inputs& inputs, State& state, const VapourTables& tables,
                          Messenger& messenger, char decimalPoint, Values* values) {
    if (!ValidateInputs(inputs, state, messenger, decimalPoint)) return std::nullopt;
    return CalculateResults(state, tables, messenger, decimalPoint, values);
}

}  // namespace hygro::moisture
