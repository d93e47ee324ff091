// The relative-humidity calculator from box texts and settings, with the program's own tables:
// up to three presses of GO on one window's state, each five lines: the dewpoint, temperature,
// humidity and pressure boxes, then the settings (temperature unit 'F' or 'C', pressure unit
// '0' to '5', reference '0' at atmosphere or '1' at pressure, the locale's decimal point '.' or
// ','). Every message is one of the calculator's own, in the order of its checks; the inputs
// pass exactly when no check speaks; a calculation either empties every result with its message
// or shows every result as a finite number in its box's format, and none that is impossible.

#include <cstdint>
#include <string>

#include "calculators/rh/rh_logic.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace hygro;
using fuzz::FixedValue;
using fuzz::GeneralValue;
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
const std::vector<Message> kCalculationMessages =
    fuzz::Warnings({{"Invalid input ", "Error"}, {"Value out of range", "Input Error"}});

void CheckResults(const rh::Results& r, const std::vector<std::string>& messages,
                  const std::string& input) {
    const std::string* all[] = {&r.DpWater,  &r.TempWater, &r.RhWater, &r.PpmvWater,
                                &r.WvpWater, &r.SwvpWater, &r.DpIce,   &r.TempIce,
                                &r.RhIce,    &r.PpmvIce,   &r.WvpIce,  &r.SwvpIce};
    std::size_t empty = 0;
    for (const std::string* text : all) empty += text->empty();
    const bool failed = !messages.empty();
    Require(empty == (failed ? 12 : 0),
            "results are all shown, or all emptied by a calculation that spoke", input);
    if (failed) {
        Require(fuzz::SaysOnceAndLast(messages, "Invalid input "),
                "a failed calculation says so once, and last", input);
        return;
    }
    for (const std::string* text : {&r.DpWater, &r.TempWater, &r.DpIce, &r.TempIce}) {
        FixedValue(*text, 2, "a temperature shows as ##0.00");
    }
    for (const std::string* text : {&r.RhWater, &r.RhIce}) {
        const double rh = FixedValue(*text, 2, "a humidity shows as ##0.00");
        Require(rh >= 0 && rh <= 100, "a relative humidity lies in 0 to 100 %", input);
    }
    for (const std::string* text : {&r.PpmvWater, &r.PpmvIce}) {
        Require(FixedValue(*text, 2, "a PPMV shows as ##0.00") >= 0, "a PPMV is not negative",
                input);
    }
    for (const std::string* text : {&r.WvpWater, &r.SwvpWater, &r.WvpIce, &r.SwvpIce}) {
        Require(GeneralValue(*text, "a vapour pressure shows as general number text") > 0,
                "a vapour pressure is positive", input);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(fuzz::AsText(data, size));
    const VapourTables& tables = fuzz::RealTables();
    rh::State state;
    for (const std::vector<std::string>& press : fuzz::Presses(input, 5, 3)) {
        const rh::Inputs inputs{press[0], press[1], press[2], press[3]};
        const std::string& settings = press[4];
        fuzz::UnitSettings(settings, state.units);
        const char point = fuzz::DecimalPointSetting(settings, 3);

        if (!fuzz::CheckedValidation(
                [&](Messenger& messenger) {
                    return rh::ValidateInputs(inputs, state, messenger, point);
                },
                kValidationMessages, kValidation, input)) {
            continue;
        }
        Require(state.Case != rh::InputCase::None, "valid inputs give two quantities", input);
        fuzz::CheckingMessenger calculation(kCalculationMessages);
        CheckResults(rh::CalculateResults(state, tables, calculation), calculation.texts(), input);
    }
    return 0;
}
