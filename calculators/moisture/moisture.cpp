/*
 * Turns one entered dewpoint, PPMV or PPMW plus a pressure into six result texts. Go runs the two
 * halves in order: ValidateInputs parses the boxes into MoistureState and marks which quantity was
 * given, then CalculateResults reads that state and picks FromDewpoint or FromContent by the mark.
 * Both helpers fill a Working, or give nullopt when a lookup or division cannot be done. The
 * out-of-range flag runs through both halves: validation clears it, the inversions receive it, and
 * the end of the calculation reads it.
 */
#include "calculators/moisture/moisture.h"

#include <cmath>

#include "core/number_text.h"

namespace hygro::moisture {
namespace {

constexpr double kMillion = 1000000;

// Leaves the caller running, so one press can show several messages. InputsValid only ever goes
// from true to false after the start of ValidateInputs, so a later passing check cannot undo a
// failure.
void InputError(Messenger& messenger, MoistureState& state, const char* text) {
    messenger.show(Warning(text, "Input Error"));
    state.InputsValid = false;
}

void NotANumber(Messenger& messenger, MoistureState& state) {
    messenger.show(Warning("Invalide input character", "Error"));
    state.InputsValid = false;
}

// Reading the three boxes is one step: the first text that is not a number ends it, and the
// boxes after it keep their stored values.
void ReadBoxes(const InputTexts& texts, MoistureState& state, Messenger& messenger) {
    // Pointers let the loop write straight into the state. With "12", "x" and "5", MoistDewpoint
    // becomes 12, one message shows and MoistPpmw is untouched.
    const std::pair<const std::string*, double*> boxes[] = {{&texts.dewpoint, &state.MoistDewpoint},
                                                            {&texts.ppmv, &state.MoistPpmv},
                                                            {&texts.ppmw, &state.MoistPpmw}};
    for (const auto& [text, value] : boxes) {
        if (text->empty()) continue;
        const std::optional<double> number = ParseNumber(*text);
        if (!number) {
            NotANumber(messenger, state);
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
    // Written as a negated less-than so that a NaN on either side is refused too. For vp 1000 and
    // p 101000 the result is 1000 / 100000 x 1000000 = 10000 ppmv.
    if (!(vp < p)) return std::nullopt;
    return vp / (p - vp) * kMillion;
}

std::optional<Working> FromDewpoint(const MoistureState& state, const VapourTables& tables,
                                    Messenger& messenger, bool& outOfRange) {
    std::optional<double> ew = tables.SvpWater(state.MoistDewpoint);
    std::optional<double> ei = tables.SvpIce(state.MoistDewpoint);
    if (!ew || !ei) return std::nullopt;
    Working w;
    const double ratio = state.units.PressureRatio;
    // Within 0.1 % of 1, both ends included, the vapour pressures stay unscaled and the entered
    // dewpoint serves for both columns without an inversion. At a ratio of 2 both pressures double
    // and each column needs its own inversion.
    if (ratio < 0.999 || ratio > 1.001) {
        *ew *= ratio;
        *ei *= ratio;
        // A failure stops the calculation before the next inversion can show its message.
        const std::optional<double> dw = tables.DewpointFromVp(*ew, messenger, outOfRange);
        if (!dw) return std::nullopt;
        const std::optional<double> fi = tables.FrostpointFromVp(*ei, messenger, outOfRange);
        if (!fi) return std::nullopt;
        w.dw = *dw;
        w.fi = *fi;
    } else {
        w.dw = state.MoistDewpoint;
        w.fi = state.MoistDewpoint;
    }
    const double p = state.units.InputsAtPressure == 1 ? kAtmospherePa : state.units.PressurePa;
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
std::optional<Working> FromContent(double ppmv, double ppmw, const MoistureState& state,
                                   const VapourTables& tables, Messenger& messenger,
                                   bool& outOfRange) {
    Working w;
    w.ppmvW = w.ppmvI = ppmv;
    w.ppmwW = w.ppmwI = ppmw;
    // The inverse of PpmvFromVp: 10000 ppmv at 101000 Pa gives 1000000 / 10000 + 1 = 101, and
    // 101000 / 101 = 1000 Pa. It needs a ppmv other than zero, which the range checks ensure.
    const double e = 1 / ((kMillion / ppmv + 1) / state.units.PressurePa);
    const std::optional<double> dw = tables.DewpointFromVp(e, messenger, outOfRange);
    if (!dw) return std::nullopt;
    const std::optional<double> fi = tables.FrostpointFromVp(e, messenger, outOfRange);
    if (!fi) return std::nullopt;
    w.dw = *dw;
    w.fi = *fi;
    return w;
}

}  // namespace

void SelectGas(MoistureState& state, int index) {
    // ValidateInputs indexes kGases with GasIndex unchecked, so this guard keeps that lookup in
    // bounds. Index and ratio must change together: the PPMW limits come from the index, the
    // calculation from the ratio.
    if (index < 0 || index >= static_cast<int>(kGases.size())) return;
    state.GasIndex = index;
    state.GasRatio = kGases[static_cast<std::size_t>(index)].ratio;
}

void UserEdited(MoistureState& state, InputBox box) {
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

bool ValidateInputs(const InputTexts& texts, MoistureState& state, Messenger& messenger,
                    bool& outOfRange) {
    state.HaveDp = state.HavePpmv = state.HavePpmw = false;
    state.InputsValid = true;
    outOfRange = false;

    ReadBoxes(texts, state, messenger);

    const bool dp = !texts.dewpoint.empty();
    const bool ppmv = !texts.ppmv.empty();
    const bool ppmw = !texts.ppmw.empty();
    // At most one flag can be set, since each needs the other two boxes empty. With two boxes
    // filled none is set, which also skips the range checks below. A text that is not a number
    // still counts as filled.
    state.HaveDp = dp && !ppmv && !ppmw;
    state.HavePpmv = !dp && ppmv && !ppmw;
    state.HavePpmw = !dp && !ppmv && ppmw;

    if (state.units.TempUnitF == 1) {
        // Must follow ReadBoxes and precede the limit check, which is in degC: 212 degF becomes
        // about 100 and is refused, being above 99.9.
        state.MoistDewpoint = kFahrenheitFactor * (state.MoistDewpoint - 32.0);
    }

    // One chain, so at most one of these three messages shows, the dewpoint limit first. It tests
    // the stored dewpoint even when that box is empty.
    if (state.MoistDewpoint < -100.0 || state.MoistDewpoint > 99.9) {
        InputError(messenger, state, "Dewpoint value outside +/- 100 degC limits");
    } else if (!dp && !ppmv && !ppmw) {
        InputError(messenger, state, "No input values entered");
    } else if (dp + ppmv + ppmw > 1) {
        InputError(messenger, state, "You can only enter ONE parameter");
    }

    const Gas& gas = kGases[static_cast<std::size_t>(state.GasIndex)];
    if (state.HavePpmv && (state.MoistPpmv < kPpmvLow || state.MoistPpmv > kPpmvHigh)) {
        InputError(messenger, state, "PPMV input out of range");
    } else if (state.HavePpmw &&
               (state.MoistPpmw < gas.ppmwLow || state.MoistPpmw > gas.ppmwHigh)) {
        InputError(messenger, state, "PPMW input out of range");
    }

    // Only a pressure read from the box this time can be a vacuum: a text that is not a number
    // is reported alone, not with a vacuum left from before the first calculation.
    const std::optional<double> pressure = ParseNumber(texts.pressure);
    if (!pressure) {
        NotANumber(messenger, state);
        return state.InputsValid;
    }
    // A refusal here does not return, so the vacuum check still runs on PressurePa.
    if (!ConvertPressure(*pressure, state.units)) NotANumber(messenger, state);

    if (state.units.PressurePa == 0.0)
        InputError(messenger, state, "Cannot calculate for a vacuum");
    return state.InputsValid;
}

Results CalculateResults(const MoistureState& state, const VapourTables& tables,
                         Messenger& messenger, bool& outOfRange) {
    // Stays empty when no Have flag is set, which ends in the "Invalid input " message.
    std::optional<Working> w;
    if (state.HaveDp) {
        w = FromDewpoint(state, tables, messenger, outOfRange);
    } else if (state.HavePpmv) {
        w = FromContent(state.MoistPpmv, state.MoistPpmv * state.GasRatio, state, tables, messenger,
                        outOfRange);
    } else if (state.HavePpmw) {
        // The missing content comes from the gas ratio: 6219.9 ppmw in air is 6219.9 / 0.62199 =
        // 10000 ppmv.
        w = FromContent(state.MoistPpmw / state.GasRatio, state.MoistPpmw, state, tables, messenger,
                        outOfRange);
    }
    // Only the working copy changes to degF; the stored dewpoint stays in degC.
    if (w && state.units.TempUnitF == 1) {
        w->dw = CelsiusToFahrenheit(w->dw, kFahrenheitFactorShort);
        w->fi = CelsiusToFahrenheit(w->fi, kFahrenheitFactorShort);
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
    // Tested after the finite check, because an inversion can set the flag and still return a
    // number. The flag is not cleared here, so one already set on entry empties the results.
    if (outOfRange) return {};
    // Matched to Results by position, water column then ice; all six are strings, so a swapped
    // pair would still compile.
    return {Format0_00(w->dw), Format0_000(w->ppmvW), Format0_000(w->ppmwW),
            Format0_00(w->fi), Format0_000(w->ppmvI), Format0_000(w->ppmwI)};
}

std::optional<Results> Go(const InputTexts& texts, MoistureState& state, SharedState& shared,
                          Messenger& messenger) {
    if (!ValidateInputs(texts, state, messenger, shared.OutOfRange)) return std::nullopt;
    return CalculateResults(state, shared.tables, messenger, shared.OutOfRange);
}

}  // namespace hygro::moisture
