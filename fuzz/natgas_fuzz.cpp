// The natural-gas calculator from box texts and settings: up to three presses of GO on one
// window's state, each three lines: the dewpoint and Lbmmscf boxes, then the settings
// (temperature unit 'F' or 'C', the pressure list's position '0' to '9' then 'a' to 'q' for the
// 27 rows, the locale's decimal point '.' or ','). Every message is one of the calculator's own,
// in the order of its checks; the inputs pass exactly when no check speaks; each result box
// keeps its text or shows a finite number as ##0.00, all four of them when the calculation does
// not speak; and what they show lies within the water-content table.

#include <cmath>
#include <cstdint>
#include <string>

#include "calculators/natgas/lb_table.h"
#include "calculators/natgas/natgas_logic.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace hygro;
using fuzz::FixedValue;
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
    const std::pair<const std::string*, const std::string*> boxes[] = {{&r.DpOut, &shown.DpOut},
                                                                       {&r.LbOut, &shown.LbOut},
                                                                       {&r.ppmmol, &shown.ppmmol},
                                                                       {&r.mgm3, &shown.mgm3}};
    bool allNew = true;
    for (const auto& [text, before] : boxes) {
        if (failed && *text == *before) {
            allNew = false;
            continue;
        }
        FixedValue(*text, 2, "a result shows as ##0.00");
    }
    if (!failed) Require(allNew, "a calculation that does not speak writes every box", input);
    if (!allNew) return;
    const double dp = FixedValue(r.DpOut, 2, "a dewpoint shows as ##0.00");
    const double lb = FixedValue(r.LbOut, 2, "a water content shows as ##0.00");
    const double top = unit == TempUnit::Celsius ? 20.005 : 68.005;
    Require(dp >= -40.005 && dp <= top, "a dewpoint lies within the table's -40 to +20 degC",
            input);
    Require(lb > 0, "a water content is positive", input);
    // Each is rounded to 0.005; ppm(mol) and mg/m3 are the water content times their factors.
    const double ppmmol = FixedValue(r.ppmmol, 2, "ppm(mol) shows as ###0.00");
    const double mgm3 = FixedValue(r.mgm3, 2, "mg/m3 shows as ###0.00");
    Require(std::fabs(ppmmol - lb * 21.4) <= 0.005 * 22.4 + 1e-9,
            "ppm(mol) is the water content times 21.4", input);
    Require(std::fabs(mgm3 - lb * 16.3) <= 0.005 * 17.3 + 1e-9,
            "mg/m3 is the water content times 16.3", input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(fuzz::AsText(data, size));
    natgas::State state;
    natgas::Results shown;
    for (const std::vector<std::string>& press : fuzz::Presses(input, 3, 3)) {
        const std::string& settings = press[2];
        state.Temperature = fuzz::TemperatureSetting(settings, 0);
        state.PressureRow = Setting(settings, 1, "0123456789abcdefghijklmnopq", 0, 0);
        const char point = fuzz::DecimalPointSetting(settings, 2);
        const natgas::Inputs inputs{press[0], press[1], shown};

        if (!fuzz::CheckedValidation(
                [&](Messenger& messenger) {
                    return natgas::ValidateInputs(inputs, state, messenger, point);
                },
                kValidationMessages, kValidation, input)) {
            continue;
        }
        fuzz::CheckingMessenger calculation(kCalculationMessages);
        Require(state.Case != natgas::InputCase::None, "valid inputs give one quantity", input);
        const natgas::Results results = natgas::CalculateResults(state, shown, calculation);
        CheckResults(results, shown, !calculation.texts().empty(), state.Temperature, input);
        shown = results;
    }
    return 0;
}
