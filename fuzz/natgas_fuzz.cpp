// The natural-gas calculator from box texts and settings: up to three presses of GO on one
// window's state, each three lines: the dewpoint and Lbmmscf boxes, then the settings
// (temperature unit 'F' or 'C', the pressure list's position '0' to '9' then 'a' to 'q' for the
// 27 rows, the locale's decimal point '.' or ','). Every message is one of the calculator's own,
// in the order of its checks; the inputs pass exactly when no check speaks; each result box
// keeps its text or shows a finite number in its box's format (as the calculator's description
// gives it), all four of them when the calculation does not speak; and what they show lies
// within the water-content table. The first press is also the stateless entry's: Convert on the
// boxes read as numbers says the same and gives the numbers behind the texts it wrote.

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "calculators/common/boxes.h"
#include "calculators/natgas/lb_table.h"
#include "calculators/natgas/natgas_fields.h"
#include "calculators/natgas/natgas_logic.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace hygro;
using fuzz::Require;
using fuzz::Setting;

const std::vector<fuzz::Step> kValidation{
    {{"Invalide input character"}, 2},
    {{"No input values entered"}},
    {{"Dewpoint value outside +20.0 / -40.0 limits"}},
    {{"Lbmmscf input outside +20.0 / -40.0 limits"}},
};

const std::vector<Message> kValidationMessages = fuzz::Warnings({
    {"Invalide input character", "Error"},
    {"No input values entered", "Input Error"},
    {"Dewpoint value outside +20.0 / -40.0 limits", "Input Error"},
    {"Lbmmscf input outside +20.0 / -40.0 limits", "Input Error"},
});
const std::vector<Message> kCalculationMessages = fuzz::Warnings({{"Invalid Input", "Error"}});

void CheckResults(const natgas::Results& r, const natgas::Results& shown, bool failed,
                  TempUnit unit, const std::string& input) {
    bool allNew = true;
    for (const auto& field : natgas::kResults) {
        const std::string& text = r.*field.text;
        if (failed && text == shown.*field.text) {
            allNew = false;
            continue;
        }
        fuzz::ResultValue(text, field.format, field.key);
    }
    if (!failed) Require(allNew, "a calculation that does not speak writes every box", input);
    if (!allNew) return;
    const natgas::Values v = fuzz::ShownValues(r, natgas::kResults);
    const double top = unit == TempUnit::Celsius ? 20.005 : 68.005;
    Require(v.DpOut >= -40.005 && v.DpOut <= top,
            "a dewpoint lies within the table's -40 to +20 degC", input);
    Require(v.LbOut > 0, "a water content is positive", input);
    // Each is rounded to 0.005; ppm(mol) and mg/m3 are the water content times their factors.
    Require(std::fabs(v.ppmmol - v.LbOut * 21.4) <= 0.005 * 22.4 + 1e-9,
            "ppm(mol) is the water content times 21.4", input);
    Require(std::fabs(v.mgm3 - v.LbOut * 16.3) <= 0.005 * 17.3 + 1e-9,
            "mg/m3 is the water content times 16.3", input);
}

// The first press, on a freshly opened window, through the stateless entry: the same messages
// in order, and the numbers behind each text the press wrote (`results`, when it ran).
void CheckConvert(const natgas::Inputs& inputs, char point, const natgas::State& window,
                  const std::vector<std::string>& messages, const natgas::Results* results,
                  const std::string& input) {
    const natgas::Outcome outcome =
        natgas::Convert(ReadQuantities(inputs, natgas::kInputs, point),
                        {window.Temperature, window.PressureRow}, VapourTables{});
    fuzz::CheckConvertOutcome(outcome, messages, input);
    Require(outcome.valid == (results != nullptr), "Convert refuses what the window refuses",
            input);
    for (std::size_t k = 0; results && k < natgas::kResults.size(); ++k) {
        const auto& field = natgas::kResults[k];
        const std::string& text = (*results).*field.text;
        Require(outcome.written[k]
                    ? text == FormatResult(field.format, outcome.values.*field.value, '.')
                    : text == inputs.shown.*field.text,
                "Convert gives the numbers behind the texts the window's press wrote", input);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(fuzz::AsText(data, size));
    natgas::State state;
    natgas::Results shown;
    bool fresh = true;
    for (const std::vector<std::string>& press : fuzz::Presses(input, 3, 3)) {
        const std::string& settings = press[2];
        state.Temperature = fuzz::TemperatureSetting(settings, 0);
        state.PressureRow = Setting(settings, 1, "0123456789abcdefghijklmnopq", 0, 0);
        const char point = fuzz::DecimalPointSetting(settings, 2);
        const natgas::Inputs inputs{press[0], press[1], shown};
        const bool first = std::exchange(fresh, false);
        const natgas::State window = state;

        std::vector<std::string> said;
        if (!fuzz::CheckedValidation(
                [&](Messenger& messenger) {
                    return natgas::ValidateInputs(inputs, state, messenger, point);
                },
                kValidationMessages, kValidation, input, &said)) {
            if (first) CheckConvert(inputs, point, window, said, nullptr, input);
            continue;
        }
        fuzz::CheckingMessenger calculation(kCalculationMessages);
        Require(state.Case != natgas::InputCase::None, "valid inputs give one quantity", input);
        const natgas::Results results = natgas::CalculateResults(state, shown, calculation);
        CheckResults(results, shown, !calculation.texts().empty(), state.Temperature, input);
        if (first) CheckConvert(inputs, point, window, calculation.texts(), &results, input);
        shown = results;
    }
    return 0;
}
