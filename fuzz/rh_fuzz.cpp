// The relative-humidity calculator from box texts and settings, with the program's own tables:
// up to three presses of GO on one window's state, each five lines: the dewpoint, temperature,
// humidity and pressure boxes, then the settings (temperature unit 'F' or 'C', pressure unit
// '0' to '5', reference '0' at atmosphere or '1' at pressure, the locale's decimal point '.' or
// ','). Every message is one of the calculator's own, in the order of its checks; the inputs
// pass exactly when no check speaks; a calculation either empties every result with its message
// or shows every result as a finite number in its box's format (as the calculator's description
// gives it), and none that is impossible. The first press is also the stateless entry's: Convert
// on the boxes read as numbers says the same and gives the same numbers.

#include <cstdint>
#include <string>
#include <utility>

#include "calculators/common/boxes.h"
#include "calculators/rh/rh_fields.h"
#include "calculators/rh/rh_logic.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace hygro;
using fuzz::Require;

const std::vector<fuzz::Step> kValidation{
    {{"Invalid input character"}, 3},
    {{"No inputs have been entered", "At least two variables need to entered",
      "Too many inputs have been entered"}},
    {{"Dewpoint value is greater than temperature", "Dewpoint value outside +/- 100.0 degC range",
      "Temperature value outside +/- 100.0 degC range", "Relative Humidity out of range"}},
    {{"Invalid input character"}},
    {{"Cannot calculate for a vacuum"}},
};

const std::vector<Message> kValidationMessages = fuzz::Warnings({
    {"Invalid input character", "Error"},
    {"No inputs have been entered", "Input Error"},
    {"At least two variables need to entered", "Input Error"},
    {"Too many inputs have been entered", "Input Error"},
    {"Dewpoint value is greater than temperature", "Input Error"},
    {"Dewpoint value outside +/- 100.0 degC range", "Input Error"},
    {"Temperature value outside +/- 100.0 degC range", "Input Error"},
    {"Relative Humidity out of range", "Input Error"},
    {"Cannot calculate for a vacuum", "Input Error"},
});

// `samePressure`: the results hold at the inputs' pressure (the ratio lies in the band that
// counts as one pressure); `unit` is the temperature unit shown.
void CheckResults(const rh::Results& r, const std::vector<std::string>& messages, bool samePressure,
                  TempUnit unit, const std::string& input) {
    if (fuzz::CheckAllOrNothing(r, rh::kResults, messages, input)) return;
    const rh::Values v = fuzz::ShownValues(r, rh::kResults);
    // At one pressure the dewpoint and the frostpoint do not exceed the temperature, but for the
    // table's 0.1 degC grid (0.05 degC either way) and the rounding of both texts.
    const double grid = unit == TempUnit::Celsius ? 0.05 : 0.09;
    if (samePressure) {
        for (const auto& [point, temperature] :
             {std::pair{v.DpWater, v.TempWater}, std::pair{v.DpIce, v.TempIce}}) {
            Require(point <= temperature + grid + 0.0101,
                    "at one pressure the dewpoint is not above the temperature", input);
        }
    }
    for (const double rh : {v.RhWater, v.RhIce}) {
        Require(rh >= 0 && rh <= 100, "a relative humidity lies in 0 to 100 %", input);
    }
    for (const double ppmv : {v.PpmvWater, v.PpmvIce}) {
        Require(ppmv >= 0, "a PPMV is not negative", input);
    }
    for (const double vp : {v.WvpWater, v.SwvpWater, v.WvpIce, v.SwvpIce}) {
        Require(vp > 0, "a vapour pressure is positive", input);
    }
}

// The first press, on a freshly opened window, through the stateless entry: the same messages
// in order, and the numbers behind the same texts (`results`, when the press showed them).
void CheckConvert(const rh::Inputs& inputs, char point, const UnitState& units,
                  const std::vector<std::string>& messages, const rh::Results* results,
                  const VapourTables& tables, const std::string& input) {
    const rh::Outcome outcome =
        rh::Convert(ReadQuantities(inputs, rh::kBoxes, point),
                    {units.Temperature, units.Pressure, units.Reference}, tables);
    fuzz::CheckConvertOutcome(outcome, messages, input);
    Require(outcome.converted() == (results != nullptr) &&
                (!results || FormatResults<rh::kResults>(outcome.values, '.') == *results),
            "Convert gives the numbers behind the window's results", input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(fuzz::AsText(data, size));
    const VapourTables& tables = fuzz::RealTables();
    rh::State state;
    bool fresh = true;
    for (const std::vector<std::string>& press : fuzz::Presses(input, 5, 3)) {
        const rh::Inputs inputs{press[0], press[1], press[2], press[3]};
        const std::string& settings = press[4];
        fuzz::UnitSettings(settings, state.units);
        const char point = fuzz::DecimalPointSetting(settings, 3);
        const UnitState units = state.units;
        const bool first = std::exchange(fresh, false);

        std::vector<std::string> said;
        if (!fuzz::CheckedValidation(
                [&](Messenger& messenger) {
                    return rh::ValidateInputs(inputs, state, messenger, point);
                },
                kValidationMessages, kValidation, input, &said)) {
            if (first) CheckConvert(inputs, point, units, said, nullptr, tables, input);
            continue;
        }
        Require(state.Case != rh::InputCase::None, "valid inputs give two quantities", input);
        fuzz::CheckingMessenger calculation(fuzz::TableCalculationMessages());
        const double ratio = state.units.PressureRatio;
        const TempUnit unit = state.units.Temperature;
        const rh::Results results = rh::CalculateResults(state, tables, calculation);
        CheckResults(results, calculation.texts(), ratio >= 0.9999 && ratio <= 1.001, unit, input);
        if (first) {
            CheckConvert(inputs, point, units, calculation.texts(),
                         calculation.texts().empty() ? &results : nullptr, tables, input);
        }
    }
    return 0;
}
