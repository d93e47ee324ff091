/*
 * Converts between dewpoint and Lbmmscf at one line pressure and derives ppm(mol) and mg/M from
 * the latter. NatGasValidate has to run first: it stores the numbers in NatGasState and sets
 * DpEntered or LbEntered, which tells NatGasCalculate which way to convert. Dp changes unit along
 * the way, being degC after validation and in the selected unit after a successful calculation.
 * NatGasPrintPage only arranges texts it is given.
 */
#include "calculators/natgas/nat_gas.h"

#include <cmath>
#include <optional>

#include "calculators/natgas/lb_table.h"
#include "core/number_text.h"
#include "core/units.h"

namespace hygro::natgas {
namespace {

constexpr double kPpmMolPerLb = 21.4;
constexpr double kMgPerM3PerLb = 16.3;

void InputError(NatGasState& state, Messenger& messenger) {
    state.InputError = true;
    messenger.show(Warning("Invalide input character", "Error"));
}

// Reads a non-empty field into `value`; a text that is not a number leaves it as it was.
void ReadField(std::string_view text, double& value, NatGasState& state, Messenger& messenger) {
    if (text.empty()) return;
    if (const std::optional<double> number = ParseNumber(text)) {
        value = *number;
    } else {
        InputError(state, messenger);
    }
}

bool InTableRange(int row, double lb) {
    // The row is checked first because LbTableValue requires a valid one. The limits belong to the
    // row, so the accepted range depends on the pressure.
    if (row < 0 || row >= kLbRows) return false;
    return lb >= LbTableValue(row, 0) && lb <= LbTableValue(row, kLbColumns - 1);
}

}  // namespace

void NatGasValidate(std::string_view dpText, std::string_view lbText, NatGasState& state,
                    Messenger& messenger) {
    state.DpEntered = false;
    state.LbEntered = false;
    state.InputValid = true;
    state.InputError = false;

    ReadField(dpText, state.Dp, state, messenger);
    ReadField(lbText, state.Lb, state, messenger);
    // The limits below are in degC, so the conversion comes first: 50 degF becomes about 10 and
    // passes, while 50 unconverted would exceed +20.
    if (state.TempUnitF == 1) state.Dp = FahrenheitToCelsius(state.Dp, kFahrenheitFactorShort);

    // With both fields filled the dewpoint wins; the Lbmmscf number is then not range-checked, and
    // NatGasCalculate overwrites it.
    if (!dpText.empty()) {
        state.DpEntered = true;
    } else if (!lbText.empty()) {
        state.LbEntered = true;
    } else {
        messenger.show(Warning("No input values entered", "Input Error"));
        state.InputValid = false;
    }
    // Negating the in-range test also refuses NaN, for which both comparisons are false.
    if (state.DpEntered && !(state.Dp >= kLowestDewpointC && state.Dp <= kHighestDewpointC)) {
        messenger.show(Warning("Dewpoint value outside +20.0 / -40.0 limits", "Input Error"));
        state.InputValid = false;
    }
    if (state.LbEntered && !InTableRange(state.PressureRow, state.Lb)) {
        messenger.show(Warning("Lbmmscf input outside +20.0 / -40.0 limits", "Input Error"));
        state.InputValid = false;
    }
}

bool NatGasCalculate(NatGasState& state, NatGasResults& results, Messenger& messenger) {
    const auto fail = [&] {
        messenger.show(Warning("Invalid Input", "Error"));
        return false;
    };
    // Each result is written only once its value is known to be finite.
    const auto write = [](std::string& field, double value) {
        if (!std::isfinite(value)) return false;
        field = Format0_00(value);
        return true;
    };

    if (state.DpEntered) {
        state.Lb = LbFromDp(state.PressureRow, state.Dp);
        if (!write(results.LbOut, state.Lb)) return fail();
    } else if (state.LbEntered) {
        if (!write(results.LbOut, state.Lb)) return fail();
        state.Dp = DpFromLb(state.PressureRow, state.Lb);
    } else {
        return fail();
    }
    if (state.TempUnitF == 1) state.Dp = CelsiusToFahrenheit(state.Dp, kFahrenheitFactor);
    // A NaN from DpFromLb is caught only here, since it stays NaN through the conversion to degF.
    // LbOut is already replaced by then, while the other three fields keep their texts.
    if (!write(results.DpOut, state.Dp)) return fail();
    // Both remaining results are proportional to Lb: 10 Lbmmscf gives 214 ppm(mol) and 163 mg/M.
    if (!write(results.ppmmol, state.Lb * kPpmMolPerLb)) return fail();
    if (!write(results.mgm3, state.Lb * kMgPerM3PerLb)) return fail();
    return true;
}

PrintPage NatGasPrintPage(const NatGasPrintFields& fields) {
    // A heading ends early with a carriage return: one empty line below it. A line holding only
    // the carriage return leaves two.
    PrintPage page;
    page.heading("OMBRIX Instruments Inc");
    page.heading("Input Values ");
    page.line("Dewpoint    : " + fields.dpInput);
    page.line("Lbmmscf     : " + fields.lbInput);
    page.line("Pressure    : " + fields.pressure);
    page.gap();
    page.heading("Units ");
    page.line("Temperature : deg" + fields.tempUnit);
    page.line("Pressure      : " + fields.pressureUnits);
    page.gap();
    page.heading("Calculated Values  ");
    page.line("Dewpoint    : " + fields.results.DpOut);
    page.line("Lbmmscf     : " + fields.results.LbOut);
    page.line("ppm(mol)    : " + fields.results.ppmmol);
    page.line("mg/M        : " + fields.results.mgm3);
    page.gap();
    return page;
}

}  // namespace hygro::natgas
