#include "calculators/moisture/moisture_logic.h"

#include <cmath>

#include "calculators/common/boxes.h"
#include "calculators/common/inversions.h"
#include "calculators/moisture/moisture_fields.h"

namespace hygro::moisture {
namespace {

constexpr double kMillion = 1000000;

// The degF factors by where they are used.
constexpr double kInputFactor = kFahrenheitFactor;        // the entered dewpoint
constexpr double kResultFactor = kFahrenheitFactorShort;  // the dewpoint and frostpoint results

void InputError(Notices& notices, bool& valid, const char* text) {
    notices.add(text, "Input Error");
    valid = false;
}

void NotANumber(Notices& notices, bool& valid) {
    notices.add("Invalide input character", "Error");
    valid = false;
}

// Reading the three boxes is one step: the first box that is not a number ends it, and the
// boxes after it keep their stored values, as empty boxes do.
void ReadBoxes(const Quantities& q, State& state, Notices& notices, bool& valid) {
    const std::pair<double, double*> boxes[] = {
        {q.dewpoint, &state.MoistDewpoint}, {q.ppmv, &state.MoistPpmv}, {q.ppmw, &state.MoistPpmw}};
    for (const auto& [quantity, value] : boxes) {
        if (IsEmptyBox(quantity)) continue;
        if (IsNotANumber(quantity)) {
            NotANumber(notices, valid);
            return;
        }
        *value = quantity;
    }
}

// The calculation's working values: the dewpoint and frostpoint in degC, the contents in ppm.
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

// The checks of ValidateInputs on the boxes as numbers.
bool Check(const Quantities& q, State& state, Notices& notices) {
    bool valid = true;
    state.Case = InputCase::None;

    ReadBoxes(q, state, notices, valid);

    const bool dp = !IsEmptyBox(q.dewpoint);
    const bool ppmv = !IsEmptyBox(q.ppmv);
    const bool ppmw = !IsEmptyBox(q.ppmw);
    if (dp + ppmv + ppmw == 1) {
        state.Case = dp ? InputCase::Dewpoint : ppmv ? InputCase::Ppmv : InputCase::Ppmw;
    }

    if (state.units.Temperature == TempUnit::Fahrenheit) {
        state.MoistDewpoint = kInputFactor * (state.MoistDewpoint - 32.0);
    }

    if (state.MoistDewpoint < -100.0 || state.MoistDewpoint > 99.9) {
        InputError(notices, valid, "Dewpoint value outside +/- 100 degC limits");
    } else if (!dp && !ppmv && !ppmw) {
        InputError(notices, valid, "No input values entered");
    } else if (dp + ppmv + ppmw > 1) {
        InputError(notices, valid, "You can only enter ONE parameter");
    }

    const Gas& gas = kGases[static_cast<std::size_t>(state.GasIndex)];
    if (state.Case == InputCase::Ppmv &&
        (state.MoistPpmv < kPpmvLow || state.MoistPpmv > kPpmvHigh)) {
        InputError(notices, valid, "PPMV input out of range");
    } else if (state.Case == InputCase::Ppmw &&
               (state.MoistPpmw < gas.ppmwLow || state.MoistPpmw > gas.ppmwHigh)) {
        InputError(notices, valid, "PPMW input out of range");
    }

    // Only a pressure read from the box this time can be a vacuum: an empty box or a text that is
    // not a number is reported alone, not with a vacuum left from before the first calculation.
    if (!std::isfinite(q.pressure)) {
        NotANumber(notices, valid);
        return valid;
    }
    if (!ConvertPressure(q.pressure, state.units)) NotANumber(notices, valid);

    if (state.units.PressurePa == 0.0) InputError(notices, valid, "Cannot calculate for a vacuum");
    return valid;
}

// The calculation of CalculateResults, into `outcome`: its messages, and its numbers when it
// gives every result.
void Calculate(const State& state, const VapourTables& tables, Outcome& outcome) {
    ReportedInversions inversions(tables, outcome.notices);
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
        outcome.notices.add("Invalid input ", "Error");
        return;
    }
    if (inversions.outOfRange()) return;
    outcome.values = {w->dw, w->ppmvW, w->ppmwW, w->fi, w->ppmvI, w->ppmwI};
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

bool ValidateInputs(const Inputs& inputs, State& state, Messenger& messenger, char decimalPoint) {
    const Quantities quantities = ReadQuantities(inputs, kBoxes, decimalPoint);
    return CheckShown([&](Notices& notices) { return Check(quantities, state, notices); },
                      messenger);
}

Results CalculateResults(const State& state, const VapourTables& tables, Messenger& messenger,
                         char decimalPoint, Values* values) {
    const auto outcome =
        CalculateShown<Outcome>([&](Outcome& into) { Calculate(state, tables, into); }, messenger);
    return AllOrNothingTexts<kResults>(outcome, decimalPoint, values);
}

Outcome Evaluate(const Quantities& quantities, State& state, const VapourTables& tables) {
    return Press<Outcome>([&](Notices& notices) { return Check(quantities, state, notices); },
                          [&](Outcome& into) { Calculate(state, tables, into); });
}

Outcome Convert(const Quantities& quantities, const Settings& settings,
                const VapourTables& tables) {
    State state;
    state.units.Temperature = settings.unit;
    state.units.Pressure = settings.pressureUnit;
    state.units.Reference = settings.reference;
    SelectGas(state, settings.gas);
    return Evaluate(quantities, state, tables);
}

std::optional<Results> Go(const Inputs& inputs, State& state, const VapourTables& tables,
                          Messenger& messenger, char decimalPoint, Values* values) {
    return Shown(Evaluate(ReadQuantities(inputs, kBoxes, decimalPoint), state, tables), messenger,
                 [&](const Outcome& outcome) {
                     return AllOrNothingTexts<kResults>(outcome, decimalPoint, values);
                 });
}

}  // namespace hygro::moisture
