// The moisture-content calculator from box texts and settings, with the program's own tables: up
// to three presses of GO on one window's state, each five lines: the dewpoint, PPMV, PPMW and
// pressure boxes, then the settings (temperature unit 'F' or 'C', pressure unit '0' to '5',
// reference '0' at atmosphere or '1' at pressure, gas '0' to '4', the locale's decimal point '.'
// or ',', and the box the user edited last, 'd', 'v', 'w' or none). Every message is one of the
// calculator's own, in the order of its checks; the inputs pass exactly when no check speaks; a
// calculation either empties every result with its message or shows every result as a finite
// number in its box's format (as the calculator's description gives it), and none that is
// impossible. A first press with no box edited is also the stateless entry's: Convert on the
// boxes read as numbers says the same and gives the same numbers.

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "calculators/common/boxes.h"
#include "calculators/moisture/moisture_fields.h"
#include "calculators/moisture/moisture_logic.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace hygro;
using fuzz::Require;
using fuzz::Setting;

const std::vector<fuzz::Step> kValidation{
    {{"Invalide input character"}},  // reading stops at the first box that is no number
    {{"Dewpoint value outside +/- 100 degC limits", "No input values entered",
      "You can only enter ONE parameter"}},
    {{"PPMV input out of range", "PPMW input out of range"}},
    {{"Invalide input character"}},
    {{"Cannot calculate for a vacuum"}},
};

const std::vector<Message> kValidationMessages = fuzz::Warnings({
    {"Invalide input character", "Error"},
    {"Dewpoint value outside +/- 100 degC limits", "Input Error"},
    {"No input values entered", "Input Error"},
    {"You can only enter ONE parameter", "Input Error"},
    {"PPMV input out of range", "Input Error"},
    {"PPMW input out of range", "Input Error"},
    {"Cannot calculate for a vacuum", "Input Error"},
});

void CheckResults(const moisture::Results& r, const std::vector<std::string>& messages,
                  const moisture::State& state, const std::string& input) {
    if (fuzz::CheckAllOrNothing(r, moisture::kResults, messages, input)) return;
    const moisture::Values v = fuzz::ShownValues(r, moisture::kResults);
    const double gasRatio = state.GasRatio;
    if (state.Case != moisture::InputCase::Dewpoint) {
        // One vapour pressure over both: ice holds less vapour than water below 0 degC and the
        // same above, so the frostpoint is never below the dewpoint (but for their rounding).
        Require(v.DpIce >= v.DpWater - 0.0101,
                "a moisture content's frostpoint is not below its dewpoint", input);
    }
    for (const auto& [ppmv, ppmw] :
         {std::pair{v.PpmvWater, v.PpmwWater}, std::pair{v.PpmvIce, v.PpmwIce}}) {
        Require(ppmv >= 0 && ppmw >= 0, "a moisture content is not negative", input);
        // Both are rounded to 0.0005; the PPMW is the PPMV times the gas's ratio.
        Require(std::fabs(ppmw - ppmv * gasRatio) <=
                    0.0005 * (1 + gasRatio) * (1 + 1e-9) + 1e-13 * ppmw,
                "PPMW is PPMV times the gas's ratio", input);
    }
}

// A first press, on a freshly opened window, through the stateless entry: the same messages in
// order, and the numbers behind the same texts (`results`, when the press showed them).
void CheckConvert(const moisture::Inputs& inputs, char point, const moisture::State& window,
                  const std::vector<std::string>& messages, const moisture::Results* results,
                  const VapourTables& tables, const std::string& input) {
    const UnitState& units = window.units;
    const moisture::Outcome outcome = moisture::Convert(
        ReadQuantities(inputs, moisture::kBoxes, point),
        {units.Temperature, units.Pressure, units.Reference, window.GasIndex}, tables);
    fuzz::CheckConvertOutcome(outcome, messages, input);
    Require(outcome.converted() == (results != nullptr) &&
                (!results || FormatResults<moisture::kResults>(outcome.values, '.') == *results),
            "Convert gives the numbers behind the window's results", input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(fuzz::AsText(data, size));
    const VapourTables& tables = fuzz::RealTables();
    moisture::State state;
    bool fresh = true;
    for (const std::vector<std::string>& press : fuzz::Presses(input, 5, 3)) {
        const moisture::Inputs inputs{press[0], press[1], press[2], press[3]};
        const std::string& settings = press[4];
        fuzz::UnitSettings(settings, state.units);
        moisture::SelectGas(state, Setting(settings, 3, "01234", 0, 0));
        const char point = fuzz::DecimalPointSetting(settings, 4);
        const int edited = Setting(settings, 5, "-dvw", 0, 0);
        switch (edited) {
            case 1:
                moisture::UserEdited(state, moisture::InputBox::Dewpoint);
                break;
            case 2:
                moisture::UserEdited(state, moisture::InputBox::Ppmv);
                break;
            case 3:
                moisture::UserEdited(state, moisture::InputBox::Ppmw);
                break;
        }
        Require(state.GasRatio == moisture::kGases[static_cast<std::size_t>(state.GasIndex)].ratio,
                "the gas's ratio is its row's", input);
        // An edit's resets are not those of a freshly opened window.
        const bool first = std::exchange(fresh, false) && edited == 0;
        const moisture::State window = state;

        std::vector<std::string> said;
        if (!fuzz::CheckedValidation(
                [&](Messenger& messenger) {
                    return moisture::ValidateInputs(inputs, state, messenger, point);
                },
                kValidationMessages, kValidation, input, &said)) {
            if (first) CheckConvert(inputs, point, window, said, nullptr, tables, input);
            continue;
        }
        fuzz::CheckingMessenger calculation(fuzz::TableCalculationMessages());
        Require(state.Case != moisture::InputCase::None, "valid inputs give one quantity", input);
        const moisture::State before = state;
        const moisture::Results results = moisture::CalculateResults(state, tables, calculation);
        CheckResults(results, calculation.texts(), state, input);
        Require(before.MoistDewpoint == state.MoistDewpoint &&
                    before.MoistPpmv == state.MoistPpmv && before.MoistPpmw == state.MoistPpmw,
                "a calculation changes no stored input", input);
        if (first) {
            CheckConvert(inputs, point, window, calculation.texts(),
                         calculation.texts().empty() ? &results : nullptr, tables, input);
        }
    }
    return 0;
}
