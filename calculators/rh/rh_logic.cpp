#include "calculators/rh/rh_logic.h"

#include <cmath>

#include "calculators/common/boxes.h"
#include "calculators/common/inversions.h"
#include "calculators/rh/rh_fields.h"

namespace hygro::rh {
namespace {

// The degF factors by where they are used.
constexpr double kInputFactor = kFahrenheitFactor;  // the entered dewpoint and temperature
constexpr double kShownFactor = kFahrenheitFactor;  // every shown temperature but the next
// The dewpoint over water when the pressure correction applies.
constexpr double kCorrectedDewpointFactor = kFahrenheitFactorShort;

// One run of the calculation written as straight-line steps: the first step that fails (a
// lookup outside a table or at an unfilled slot, an inversion below a table or into its unfilled
// part, a value that is not finite) marks the run failed, and every later step does nothing, so
// no inversion after a failure shows a message.
class Calculation {
  public:
    Calculation(const VapourTables& tables, Notices& notices) : inversions_(tables, notices) {}

    bool failed() const { return failed_; }
    bool outOfRange() const { return inversions_.outOfRange(); }
    void fail() { failed_ = true; }

    double svpWater(double t) { return take(inversions_.tables().SvpWater(t)); }
    double svpIce(double t) { return take(inversions_.tables().SvpIce(t)); }
    double dewpoint(double vp) {
        if (failed_ || !finite(vp)) return 0.0;
        return take(inversions_.dewpoint(vp));
    }
    double frostpoint(double vp) {
        if (failed_ || !finite(vp)) return 0.0;
        return take(inversions_.frostpoint(vp));
    }
    // An arithmetic result: a division by zero or an overflow ends the run here.
    double checked(double value) {
        if (failed_ || !finite(value)) return 0.0;
        return value;
    }

  private:
    bool finite(double value) {
        if (!std::isfinite(value)) failed_ = true;
        return !failed_;
    }
    double take(std::optional<double> value) {
        if (failed_) return 0.0;
        if (!value || !std::isfinite(*value)) {
            failed_ = true;
            return 0.0;
        }
        return *value;
    }

    ReportedInversions inversions_;
    bool failed_ = false;
};

// The checks of ValidateInputs on the boxes as numbers.
bool Check(const Quantities& q, State& state, Notices& notices) {
    bool valid = true;
    const auto reject = [&](const char* text) {
        notices.add(text, "Input Error");
        valid = false;
    };
    const auto notANumber = [&] {
        notices.add("Invalid input character", "Error");
        valid = false;
    };
    // An empty box gives its default; a box that is not a number keeps the value it held.
    const auto read = [&](double quantity, double& value, double empty) {
        if (IsEmptyBox(quantity)) {
            value = empty;
        } else if (IsNotANumber(quantity)) {
            notANumber();
        } else {
            value = quantity;
        }
    };

    state.Case = InputCase::None;

    read(q.dewpoint, state.Dewpoint, 0.0);
    read(q.temperature, state.Temperature, 0.0);
    read(q.humidity, state.RelHumidity, 1.0);

    if (state.units.Temperature == TempUnit::Fahrenheit) {
        state.Dewpoint = FahrenheitToCelsius(state.Dewpoint, kInputFactor);
        state.Temperature = FahrenheitToCelsius(state.Temperature, kInputFactor);
    }

    // A box holding only blanks counts as filled (its text is not a number).
    const bool haveDp = !IsEmptyBox(q.dewpoint);
    const bool haveTemp = !IsEmptyBox(q.temperature);
    const bool haveRh = !IsEmptyBox(q.humidity);
    if (haveDp && haveTemp && !haveRh) {
        state.Case = InputCase::DewpointTemperature;
    } else if (haveDp && haveRh && !haveTemp) {
        state.Case = InputCase::DewpointHumidity;
    } else if (haveTemp && haveRh && !haveDp) {
        state.Case = InputCase::TemperatureHumidity;
    }

    const int filled = int{haveDp} + int{haveTemp} + int{haveRh};
    if (filled == 0) {
        reject("No inputs have been entered");
    } else if (filled == 1) {
        reject("At least two variables need to entered");
    } else if (filled == 3) {
        reject("Too many inputs have been entered");
    }

    // The defaults of empty boxes pass these checks.
    if (state.Dewpoint > state.Temperature && !haveRh) {
        reject("Dewpoint value is greater than temperature");
    } else if (state.Dewpoint > 99.9 || state.Dewpoint < -100.0) {
        reject("Dewpoint value outside +/- 100.0 degC range");
    } else if (state.Temperature > 99.9 || state.Temperature < -100.0) {
        reject("Temperature value outside +/- 100.0 degC range");
    } else if (state.RelHumidity > 100 || state.RelHumidity < 0) {
        reject("Relative Humidity out of range");
    }

    // Only a pressure read from the box can be a vacuum: an empty box or a text that is not a
    // number reports that alone, not a vacuum left over from before.
    if (!std::isfinite(q.pressure)) {
        notANumber();
        return valid;
    }
    if (!ConvertPressure(q.pressure, state.units)) notANumber();
    if (state.units.PressurePa == 0.0) reject("Cannot calculate for a vacuum");
    return valid;
}

// The calculation of CalculateResults, into `outcome`: its messages, and its numbers when it
// gives every result.
void Calculate(State& state, const VapourTables& tables, Outcome& outcome) {
    Calculation c(tables, outcome.notices);
    const bool degF = state.units.Temperature == TempUnit::Fahrenheit;
    const InputCase given = state.Case;
    const double rh = state.RelHumidity;

    double e_w = 0, es_w = 0, e_i = 0, es_i = 0;  // vapour pressures over water and ice, Pa
    double d_w = 0, f_i = 0, t_w = 0, t_i = 0;    // computed dewpoint, frostpoint, temperatures
    if (given == InputCase::DewpointTemperature) {
        e_w = c.svpWater(state.Dewpoint);
        es_w = c.svpWater(state.Temperature);
        e_i = c.svpIce(state.Dewpoint);
        es_i = c.svpIce(state.Temperature);
    } else if (given == InputCase::DewpointHumidity) {
        e_w = c.svpWater(state.Dewpoint);
        e_i = c.svpIce(state.Dewpoint);
        es_w = c.checked(e_w * 100 / rh);
        t_w = c.dewpoint(es_w);
        es_i = c.checked(e_i * 100 / rh);
        t_i = c.frostpoint(es_i);
    } else if (given == InputCase::TemperatureHumidity) {
        es_w = c.svpWater(state.Temperature);
        es_i = c.svpIce(state.Temperature);
        e_w = c.checked(es_w * rh / 100);
        d_w = c.dewpoint(e_w);
        e_i = c.checked(es_i * rh / 100);
        f_i = c.frostpoint(e_i);
    } else {
        c.fail();  // not validated: no case to calculate
    }

    // Dewpoints: a ratio from 0.9999 to 1.001 counts as the same pressure on both sides.
    // The stored Dewpoint and Temperature are turned back to degF only while the run has not
    // failed, as a failure stops the calculation where it happens.
    const double ratio = state.units.PressureRatio;
    double dpWater = 0, dpIce = 0;
    if (ratio < 0.9999 || ratio > 1.001) {
        e_w = c.checked(e_w * ratio);
        e_i = c.checked(e_i * ratio);
        d_w = c.dewpoint(e_w);
        f_i = c.frostpoint(e_i);
        if (degF) {
            d_w = CelsiusToFahrenheit(d_w, kCorrectedDewpointFactor);
            f_i = CelsiusToFahrenheit(f_i, kShownFactor);
        }
        dpWater = d_w;
        dpIce = f_i;
    } else if (given == InputCase::DewpointTemperature || given == InputCase::DewpointHumidity) {
        if (degF && !c.failed()) state.Dewpoint = CelsiusToFahrenheit(state.Dewpoint, kShownFactor);
        dpWater = dpIce = state.Dewpoint;
    } else {
        if (degF) {
            d_w = CelsiusToFahrenheit(d_w, kShownFactor);
            f_i = CelsiusToFahrenheit(f_i, kShownFactor);
        }
        dpWater = d_w;
        dpIce = f_i;
    }

    double tempWater = 0, tempIce = 0;
    if (given == InputCase::DewpointHumidity) {
        if (degF) {
            t_w = CelsiusToFahrenheit(t_w, kShownFactor);
            t_i = CelsiusToFahrenheit(t_i, kShownFactor);
        }
        tempWater = t_w;
        tempIce = t_i;
    } else {
        if (degF && !c.failed()) {
            state.Temperature = CelsiusToFahrenheit(state.Temperature, kShownFactor);
        }
        tempWater = tempIce = state.Temperature;
    }

    // Humidity at the results' pressure: e_w and e_i are the scaled values when scaling happened.
    double rh_w = c.checked(e_w / es_w * 100);
    if (rh_w >= 100) rh_w = 100;
    double rh_i = c.checked(e_i / es_i * 100);
    if (rh_i >= 100) rh_i = 100;

    const double p = state.units.Reference == PressureReference::InputsAtAtmosphere
                         ? state.units.PressurePa
                         : kAtmospherePa;
    // A vapour pressure at or above the total pressure gives no moisture content: the formula
    // would divide by zero or turn negative.
    if (p - e_w <= 0 || p - e_i <= 0) c.fail();
    const double ppmv_w = c.checked(e_w / (p - e_w) * 1000000);
    const double ppmv_i = c.checked(e_i / (p - e_i) * 1000000);

    if (c.failed()) {
        outcome.notices.add("Invalid input ", "Error");
        return;
    }
    if (c.outOfRange()) return;
    outcome.values = {dpWater, tempWater, rh_w, ppmv_w, e_w, es_w,
                      dpIce,   tempIce,   rh_i, ppmv_i, e_i, es_i};
}

}  // namespace

bool ValidateInputs(const Inputs& inputs, State& state, Messenger& messenger, char decimalPoint) {
    const Quantities quantities = ReadQuantities(inputs, kBoxes, decimalPoint);
    return CheckShown([&](Notices& notices) { return Check(quantities, state, notices); },
                      messenger);
}

Results CalculateResults(State& state, const VapourTables& tables, Messenger& messenger,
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
    return Evaluate(quantities, state, tables);
}

std::optional<Results> Go(const Inputs& inputs, State& state, const VapourTables& tables,
                          Messenger& messenger, char decimalPoint, Values* values) {
    return Shown(Evaluate(ReadQuantities(inputs, kBoxes, decimalPoint), state, tables), messenger,
                 [&](const Outcome& outcome) {
                     return AllOrNothingTexts<kResults>(outcome, decimalPoint, values);
                 });
}

}  // namespace hygro::rh
