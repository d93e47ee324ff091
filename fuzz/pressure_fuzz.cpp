// The pressure field and the pressure-unit list on any text and any settings: the first line is
// the field's text, the second the settings (below), also units and references that the lists
// never give.

#include <cmath>
#include <cstdint>
#include <string>

#include "core/number_text.h"
#include "core/units.h"
#include "fuzz/fuzz_support.h"

namespace {

using hygro::Message;
using hygro::MessageAnswer;
using hygro::PressureToPa;
using hygro::UnitState;
using hygro::fuzz::Require;
using hygro::fuzz::Setting;

// The settings line: the unit, the reference ("-01" from -1, so one outside on either side);
// then the list's new unit, the answer ('y' Yes, 'n' No) and whether the list is armed ('a').
constexpr std::string_view kUnits = "-01234567";
constexpr std::string_view kReferences = "-012";

bool Near(double a, double b, double scale) {
    return std::fabs(a - b) <= 1e-12 * scale;
}

// The units agree with each other: gauge units are the absolute ones plus an atmosphere,
// 14.7 psi are one bar, a MPa ten bar and a KPa a hundredth of one.
void CheckUnitTable(double x, const std::string& text) {
    if (!(std::fabs(x) < 1e290)) return;
    const double scale = (std::fabs(x) + 16.0) * 101325.0 * 10.0;
    const double bara = *PressureToPa(x, 2);
    Require(Near(bara, x * 101325.0, scale), "one bar is an atmosphere", text);
    Require(Near(*PressureToPa(x, 1), *PressureToPa(x + 14.7, 0), scale),
            "psig is psia less an atmosphere", text);
    Require(Near(*PressureToPa(x, 3), *PressureToPa(x + 1.0, 2), scale),
            "barg is bara less an atmosphere", text);
    Require(Near(*PressureToPa(x * 14.7, 0), bara, scale * 14.7), "14.7 psia are one bar", text);
    Require(Near(*PressureToPa(x, 4), *PressureToPa(x * 10.0, 2), scale), "a MPa is ten bar", text);
    Require(Near(*PressureToPa(x, 5), *PressureToPa(x / 100.0, 2), scale),
            "a KPa is a hundredth of a bar", text);
}

void CheckConversion(const std::string& text, const std::string& settings) {
    UnitState state;
    state.PressUnit = Setting(settings, 0, kUnits, -1, 0);
    state.InputsAtPressure = Setting(settings, 1, kReferences, -1, 0);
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
    const bool listed = state.PressUnit >= 0 && state.PressUnit <= 5;
    if (!listed) {
        Require(state.PressurePa == before.PressurePa, "a unit outside the list keeps the pressure",
                text);
    } else {
        Require(state.PressurePa == *PressureToPa(*x, state.PressUnit),
                "the pressure is the entered number in its unit", text);
        if (std::fabs(*x) < 1e300) {
            Require(std::isfinite(state.PressurePa), "a finite number gives a finite pressure",
                    text);
        }
    }
    const double pa = state.PressurePa;
    switch (state.InputsAtPressure) {
        case 0:
            Require(converted && state.PressureRatio == pa / 101325.0,
                    "inputs at atmospheric pressure: the ratio is the pressure in atmospheres",
                    text);
            break;
        case 1:
            Require(converted == (pa != 0.0), "only a zero pressure has no reciprocal", text);
            if (!converted) {
                Require(state.PressureRatio == before.PressureRatio,
                        "a failed reciprocal keeps the ratio", text);
            } else if (std::isnormal(pa) && std::isnormal(state.PressureRatio) &&
                       std::isfinite(pa / 101325.0)) {
                Require(std::fabs(state.PressureRatio * pa - 101325.0) <= 1e-9 * 101325.0,
                        "inputs at the entered pressure: the ratio is its reciprocal", text);
            }
            break;
        default:
            Require(converted && state.PressureRatio == before.PressureRatio,
                    "a reference outside its two values keeps the ratio", text);
    }
}

// The list's question, and the atmospheric text it writes, which every unit reads as one
// atmosphere.
void CheckUnitList(const std::string& settings) {
    const int index = Setting(settings, 2, kUnits, -1, 0);
    hygro::fuzz::CheckingMessenger messenger(
        {Message{"Set Pressure to Atmospheric", "Resetting Pressure Units",
                 hygro::MessageIcon::Question, hygro::MessageButtons::YesNo, MessageAnswer::No}});
    messenger.answer =
        Setting(settings, 3, "yn", 0, 1) == 0 ? MessageAnswer::Yes : MessageAnswer::No;
    UnitState state;
    state.ReferenceArmed = Setting(settings, 4, "a-", 0, 1) == 0;
    state.PressUnit = 2;
    const std::optional<std::string> text = hygro::SelectPressureUnit(state, index, messenger);
    if (!state.ReferenceArmed) {
        Require(!text && messenger.texts().empty() && state.PressUnit == 2,
                "an unarmed list neither asks nor changes the unit", settings);
        return;
    }
    Require(messenger.texts().size() == 1 && state.PressUnit == index,
            "an armed list asks once and takes the unit", settings);
    const bool yes = messenger.answer == MessageAnswer::Yes;
    Require(text.has_value() == (yes && index >= 0 && index <= 5),
            "the atmospheric text comes for a Yes to a listed unit", settings);
    if (!text) return;
    for (int reference : {0, 1}) {
        UnitState reading;
        reading.PressUnit = index;
        reading.InputsAtPressure = reference;
        Require(hygro::ConvertPressure(*text, reading) && reading.PressurePa == 101325.0 &&
                    reading.PressureRatio == 1.0,
                "the atmospheric text of a unit reads as one atmosphere", *text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = hygro::fuzz::Lines(hygro::fuzz::AsText(data, size), 2);
    CheckConversion(lines[0], lines[1]);
    CheckUnitList(lines[1]);
    return 0;
}
