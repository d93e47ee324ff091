// The pressure field on any text with any unit and reference: the first line is the field's
// text, the second the settings, the unit ('0' to '5', list order) and the reference ('0' inputs
// at atmospheric pressure, '1' at the entered pressure).

#include <cmath>
#include <cstdint>
#include <string>

#include "core/number_text.h"
#include "core/units.h"
#include "fuzz/fuzz_support.h"

namespace {

using hygro::PressureReference;
using hygro::PressureToPa;
using hygro::PressureUnit;
using hygro::UnitState;
using hygro::fuzz::Require;
using hygro::fuzz::Setting;

// The tolerance comes from the caller's scale, not from a and b, so two results that nearly cancel
// to zero can still be compared. A NaN on either side makes the comparison false and so fails the
// check.
bool Near(double a, double b, double scale) {
    return std::fabs(a - b) <= 1e-12 * scale;
}

// The units agree with each other: gauge units are the absolute ones less an atmosphere,
// 14.7 psi are one bar, a MPa ten bar and a KPa a hundredth of one, and a bar an atmosphere.
void CheckUnitTable(double x, const std::string& text) {
    // Written as a negation so that NaN returns here too. The bound keeps the largest products
    // below, about 1.5e7 times x, within the range of a double.
    if (!(std::fabs(x) < 1e290)) return;
    // The 16 keeps the tolerance above zero when x is 0 or is cancelled by a gauge offset, as at
    // -14.7 psig; the 10 covers a MPa result. For x = 0 the scale is 16212000, which allows about
    // 1.6e-5 Pa.
    const double scale = (std::fabs(x) + 16.0) * 101325.0 * 10.0;
    const double bara = PressureToPa(x, PressureUnit::Bara);
    Require(Near(bara, x * 101325.0, scale), "one bar is an atmosphere", text);
    Require(Near(PressureToPa(x, PressureUnit::Psig), PressureToPa(x + 14.7, PressureUnit::Psia),
                 scale),
            "psig is psia less an atmosphere", text);
    Require(
        Near(PressureToPa(x, PressureUnit::Barg), PressureToPa(x + 1.0, PressureUnit::Bara), scale),
        "barg is bara less an atmosphere", text);
    Require(Near(PressureToPa(x * 14.7, PressureUnit::Psia), bara, scale * 14.7),
            "14.7 psia are one bar", text);
    Require(
        Near(PressureToPa(x, PressureUnit::MPa), PressureToPa(x * 10.0, PressureUnit::Bara), scale),
        "a MPa is ten bar", text);
    Require(Near(PressureToPa(x, PressureUnit::KPa), PressureToPa(x / 100.0, PressureUnit::Bara),
                 scale),
            "a KPa is a hundredth of a bar", text);
}

// Converts once, then judges the outcome by a separate parse of the same text: not a number, a
// ratio at atmosphere, or a reciprocal ratio.
void CheckConversion(const std::string& text, const std::string& settings) {
    UnitState state;
    state.Pressure = *hygro::PressureUnitAt(Setting(settings, 0, "012345", 0, 0));
    state.Reference = Setting(settings, 1, "01", 0, 0) == 0 ? PressureReference::InputsAtAtmosphere
                                                            : PressureReference::InputsAtPressure;
    // Marker values that do not belong together: 12345 Pa is about 0.12 atmospheres, with a
    // reciprocal of about 8.2. A failed conversion that writes or recalculates either field
    // therefore shows up.
    state.PressurePa = 12345.0;
    state.PressureRatio = 0.75;
    const UnitState before = state;

    const bool converted = hygro::ConvertPressure(text, state);
    const std::optional<double> x = hygro::ParseNumber(text);
    if (!x) {
        Require(!converted && state.PressurePa == before.PressurePa &&
                    state.PressureRatio == before.PressureRatio,
                "a text that is not a number fails and changes nothing", text);
        return;
    }
    CheckUnitTable(*x, text);
    const double pa = state.PressurePa;
    // Exact equality holds because both sides convert the same double. This comes before any look
    // at the return value: a zero pressure is stored even when its reciprocal fails.
    Require(pa == PressureToPa(*x, state.Pressure), "the pressure is the number in its unit", text);
    // The largest unit factor is about 1e6, so numbers below 1e300 stay finite; beyond that an
    // infinite pressure is accepted.
    if (std::fabs(*x) < 1e300) {
        Require(std::isfinite(pa), "a finite number gives a finite pressure", text);
    }
    // Zero is valid here and gives a ratio of 0; 202650 Pa gives 2.
    if (state.Reference == PressureReference::InputsAtAtmosphere) {
        Require(converted && state.PressureRatio == pa / 101325.0,
                "inputs at atmospheric pressure: the ratio is the pressure in atmospheres", text);
        return;
    }
    Require(converted == (pa != 0.0), "only a zero pressure has no reciprocal", text);
    if (!converted) {
        Require(state.PressureRatio == before.PressureRatio, "a failed reciprocal keeps the ratio",
                text);
    } else if (std::isnormal(pa) && std::isnormal(state.PressureRatio) &&
               std::isfinite(pa / 101325.0)) {
        // Multiplying back tests the reciprocal without repeating its division: 202650 Pa needs a
        // ratio near 0.5, with the product within about 1e-4 Pa of 101325. Subnormal values are
        // left out because they carry too few digits for this tolerance.
        Require(std::fabs(state.PressureRatio * pa - 101325.0) <= 1e-9 * 101325.0,
                "inputs at the entered pressure: the ratio is its reciprocal", text);
    }
}

// The text the unit list writes for "Set Pressure to Atmospheric" reads as one atmosphere.
void CheckAtmosphericTexts() {
    for (int index = 0; index < static_cast<int>(hygro::kPressureUnitNames.size()); ++index) {
        const PressureUnit unit = *hygro::PressureUnitAt(index);
        for (PressureReference reference :
             {PressureReference::InputsAtAtmosphere, PressureReference::InputsAtPressure}) {
            UnitState state;
            state.Pressure = unit;
            state.Reference = reference;
            // One atmosphere gives a ratio of 1 both directly and as a reciprocal, so both
            // references share one expectation. The comparison is exact, with no rounding allowed
            // in the text.
            Require(hygro::ConvertPressure(hygro::AtmosphericText(unit), state) &&
                        state.PressurePa == 101325.0 && state.PressureRatio == 1.0,
                    "the atmospheric text of a unit reads as one atmosphere",
                    hygro::AtmosphericText(unit));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // These checks do not depend on the input, so the static initialiser runs them once per
    // process, on the first input.
    static const bool atmosphericTexts = (CheckAtmosphericTexts(), true);
    (void)atmosphericTexts;
    const std::vector<std::string> lines = hygro::fuzz::Lines(hygro::fuzz::AsText(data, size), 2);
    CheckConversion(lines[0], lines[1]);
    return 0;
}
