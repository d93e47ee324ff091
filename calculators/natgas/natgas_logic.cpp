/*
 * Converts between water dewpoint and water content at one line pressure, and scales the content
 * into two further units. Check settles the input case and leaves Dp in degC in the State;
 * Calculate takes both from there, so it has to follow Check on the same State. Evaluate chains
 * the two on numbers, Go adds the reading and formatting of texts, and Convert supplies a new
 * State. ValidateInputs and CalculateResults run the two halves separately.
 */
#include "calculators/natgas/natgas_logic.h"

#include <cmath>

#include "calculators/common/boxes.h"
#include "calculators/natgas/lb_table.h"
#include "calculators/natgas/natgas_fields.h"

namespace hygro::natgas {
namespace {

// A water content of 10 Lbmmscf gives 214 ppm(mol) with this factor and 163 mg/m3 with the next.
constexpr double kPpmMolPerLb = 21.4;
constexpr double kMgPerM3PerLb = 16.3;

// The degF factors by where they are used.
constexpr double kInputFactor = kFahrenheitFactorShort;  // the stored dewpoint, at every check
constexpr double kResultFactor = kFahrenheitFactor;      // the dewpoint result

// Reads a box that is not empty into `value`; a box that is not a number leaves it as it was.
void Read(double quantity, double& value, Notices& notices, bool& valid) {
    // An empty box returns silently, so it neither reports an error nor disturbs the number kept
    // in the State.
    if (IsEmptyBox(quantity)) return;
    if (IsNotANumber(quantity)) {
        notices.add("Invalide input character", "Error");
        valid = false;
    } else {
        value = quantity;
    }
}

// The results by their place in the description.
constexpr std::size_t kDpOut = IndexOf(kResults, &Values::DpOut);
// Looked up by member, so each index follows its entry in kResults and selects the matching flag
// in Outcome::written.
constexpr std::size_t kLbOut = IndexOf(kResults, &Values::LbOut);
constexpr std::size_t kPpmmol = IndexOf(kResults, &Values::ppmmol);
constexpr std::size_t kMgm3 = IndexOf(kResults, &Values::mgm3);

bool InTableRange(int row, double lb) {
    // The row is tested before the table is read, so a bad row is refused instead of used as an
    // index.
    if (row < 0 || row >= kLbRows) return false;
    return lb >= LbTableValue(row, 0) && lb <= LbTableValue(row, kLbColumns - 1);
}

// The checks of ValidateInputs on the boxes as numbers.
bool Check(const Quantities& q, State& state, Notices& notices) {
    bool valid = true;
    state.Case = InputCase::None;

    Read(q.dewpoint, state.Dp, notices, valid);
    Read(q.lbmmscf, state.Lb, notices, valid);
    if (state.Temperature == TempUnit::Fahrenheit) {
        // Runs after Read because the limits below are in degC: an entry of 50 degF becomes about
        // 10 and passes.
        state.Dp = FahrenheitToCelsius(state.Dp, kInputFactor);
    }

    // Tests the box rather than the stored number, so unreadable text still selects its case and
    // is checked with the previous value.
    if (!IsEmptyBox(q.dewpoint)) {
        state.Case = InputCase::Dewpoint;
    } else if (!IsEmptyBox(q.lbmmscf)) {
        state.Case = InputCase::WaterContent;
    } else {
        notices.add("No input values entered", "Input Error");
        valid = false;
    }
    // Written as a negated range so that a NaN, for which both comparisons are false, is refused
    // too.
    if (state.Case == InputCase::Dewpoint &&
        !(state.Dp >= kLowestDewpointC && state.Dp <= kHighestDewpointC)) {
        notices.add("Dewpoint value outside +20.0 / -40.0 limits", "Input Error");
        valid = false;
    }
    if (state.Case == InputCase::WaterContent && !InTableRange(state.PressureRow, state.Lb)) {
        notices.add("Lbmmscf input outside +20.0 / -40.0 limits", "Input Error");
        valid = false;
    }
    return valid;
}

// The calculation of CalculateResults, into `outcome`: its messages, and the numbers of the
// results it wrote, in the order it writes them; a failure stops it.
void Calculate(State& state, Outcome& outcome) {
    const auto fail = [&] { outcome.notices.add("Invalid Input", "Error"); };
    // Each result is written only once its value is known to be finite.
    const auto write = [&outcome](std::size_t result, double value) {
        // Refusing here leaves the written flag false, so TextsOf keeps the old text for this
        // result.
        if (!std::isfinite(value)) return false;
        outcome.values.*kResults[result].value = value;
        outcome.written[result] = true;
        return true;
    };

    switch (state.Case) {
        case InputCase::Dewpoint:
            state.Lb = LbFromDp(state.PressureRow, state.Dp);
            if (!write(kLbOut, state.Lb)) return fail();
            break;
        case InputCase::WaterContent:
            // Written before the dewpoint is derived, so the water content is still shown when
            // that derivation gives no finite value.
            if (!write(kLbOut, state.Lb)) return fail();
            state.Dp = DpFromLb(state.PressureRow, state.Lb);
            break;
        case InputCase::None:
            return fail();
    }
    if (state.Temperature == TempUnit::Fahrenheit) {
        // Has to come after the table lookups, which work in degC. The State then keeps degF,
        // which the next Check converts back.
        state.Dp = CelsiusToFahrenheit(state.Dp, kResultFactor);
    }
    if (!write(kDpOut, state.Dp)) return fail();
    if (!write(kPpmmol, state.Lb * kPpmMolPerLb)) return fail();
    if (!write(kMgm3, state.Lb * kMgPerM3PerLb)) return fail();
}

// `shown` with the results the outcome wrote.
Results TextsOf(const Outcome& outcome, Results shown, char decimalPoint, Values* values) {
    for (std::size_t k = 0; k < kResults.size(); ++k) {
        // Results that were not reached keep the text passed in, so a partial calculation gives a
        // mix of new and old texts.
        if (outcome.written[k]) {
            shown.*kResults[k].text =
                FormatResult(kResults[k].format, outcome.values.*kResults[k].value, decimalPoint);
        }
    }
    // Without a converted outcome the caller's numbers stay untouched, even if some texts were
    // replaced.
    if (values && outcome.converted()) *values = outcome.values;
    return shown;
}

}  // namespace

bool ValidateInputs(const Inputs& inputs, State& state, Messenger& messenger, char decimalPoint) {
    const Quantities quantities = ReadQuantities(inputs, kInputs, decimalPoint);
    return CheckShown([&](Notices& notices) { return Check(quantities, state, notices); },
                      messenger);
}

Results CalculateResults(State& state, Results shown, Messenger& messenger, char decimalPoint,
                         Values* values) {
    const auto outcome =
        CalculateShown<Outcome>([&](Outcome& into) { Calculate(state, into); }, messenger);
    return TextsOf(outcome, std::move(shown), decimalPoint, values);
}

Outcome Evaluate(const Quantities& quantities, State& state, const VapourTables& /*tables*/) {
    return Press<Outcome>([&](Notices& notices) { return Check(quantities, state, notices); },
                          [&](Outcome& into) { Calculate(state, into); });
}

Outcome Convert(const Quantities& quantities, const Settings& settings,
                const VapourTables& tables) {
    // A new State for each call keeps one conversion's Dp and Lb from reaching the next.
    State state;
    state.Temperature = settings.unit;
    state.PressureRow = settings.pressureRow;
    return Evaluate(quantities, state, tables);
}

std::optional<Results> Go(const Inputs& inputs, State& state, const VapourTables& tables,
                          Messenger& messenger, char decimalPoint, Values* values) {
    // The texts start from inputs.shown, so results not written keep what their boxes held.
    return Shown(Evaluate(ReadQuantities(inputs, kInputs, decimalPoint), state, tables), messenger,
                 [&](const Outcome& outcome) {
                     return TextsOf(outcome, inputs.shown, decimalPoint, values);
                 });
}

}  // namespace hygro::natgas
