/*
 * Cuts raw bytes into lines, presses and unit settings, and checks the texts and messages a
 * calculation gives back. The decoders turn whatever bytes they get into usable values, so short
 * or odd input still gives a press. The value readers first insist on one exact spelling and only
 * then parse the number. CheckingMessenger collects the message texts that the order checks and
 * CheckAllOrNothing can then judge. A broken property ends in Fail, which aborts the process, so
 * nothing after it runs.
 */
#include "fuzz/fuzz_support.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/number_text.h"

namespace hygro::fuzz {
namespace {

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Takes the run of digits at i and leaves i on the first character after it; the result is empty
// when no digit stands there.
std::string_view Digits(std::string_view text, std::size_t& i) {
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return text.substr(start, i - start);
}

}  // namespace

void Fail(std::string_view what, std::string_view detail) {
    std::fprintf(stderr, "\n*** property failed: %.*s\n", static_cast<int>(what.size()),
                 what.data());
    if (!detail.empty()) {
        // The precision bounds the print because a string_view need not end in a zero byte; at
        // most 400 bytes of the input are shown.
        std::fprintf(stderr, "*** with: \"%.*s\"\n",
                     static_cast<int>(std::min<std::size_t>(detail.size(), 400)), detail.data());
    }
    std::abort();
}

// Missing lines come back empty, and the last line takes all the remaining bytes, line breaks
// included: "a\nb\nc" with count 2 gives "a" and "b\nc". A count of 0 still gives one line.
std::vector<std::string> Lines(std::string_view bytes, std::size_t count) {
    std::vector<std::string> lines;
    while (lines.size() + 1 < count) {
        const std::size_t end = bytes.find('\n');
        lines.emplace_back(bytes.substr(0, end));
        bytes = end == std::string_view::npos ? std::string_view{} : bytes.substr(end + 1);
    }
    lines.emplace_back(bytes);
    return lines;
}

// Both lines and most must be at least 1, or the loop below would not advance or would run past
// the list. With 4 lines a press, at most 3 presses and 6 lines given, two presses result, the
// second padded with two empty lines.
std::vector<std::vector<std::string>> Presses(std::string_view bytes, std::size_t lines,
                                              std::size_t most) {
    const std::vector<std::string> all = Lines(bytes, lines * most);
    const std::size_t given =
        std::min<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n') + 1, all.size());
    std::vector<std::vector<std::string>> presses;
    for (std::size_t first = 0; first < given; first += lines) {
        presses.emplace_back(all.begin() + static_cast<std::ptrdiff_t>(first),
                             all.begin() + static_cast<std::ptrdiff_t>(first + lines));
    }
    return presses;
}

// A listed symbol gives its position plus first; any other byte is reduced modulo the number of
// symbols, so every byte chooses something. In "012345", '3' gives 3 and 'A' (65) gives 5. The
// symbols must not be empty.
int Setting(std::string_view settings, std::size_t i, std::string_view symbols, int first,
            int absent) {
    if (i >= settings.size()) return absent;
    std::size_t position = symbols.find(settings[i]);
    if (position == std::string_view::npos) {
        position = static_cast<unsigned char>(settings[i]) % symbols.size();
    }
    return first + static_cast<int>(position);
}

TempUnit TemperatureSetting(std::string_view settings, std::size_t i) {
    return Setting(settings, i, "FC", 0, 0) == 0 ? TempUnit::Fahrenheit : TempUnit::Celsius;
}

void UnitSettings(std::string_view settings, UnitState& units) {
    units.Temperature = TemperatureSetting(settings, 0);
    // Setting yields 0 to 5 here, exactly the windows' six units, so the optional holds a value; a
    // seventh symbol would break that.
    units.Pressure = *PressureUnitAt(Setting(settings, 1, "012345", 0, 0));
    units.Reference = Setting(settings, 2, "01", 0, 0) == 0 ? PressureReference::InputsAtAtmosphere
                                                            : PressureReference::InputsAtPressure;
}

char DecimalPointSetting(std::string_view settings, std::size_t i) {
    return Setting(settings, i, ".,", 0, 0) == 0 ? '.' : ',';
}

// Accepts one spelling per value: no plus sign, no needless leading zero, exactly the given
// decimals.
bool IsFixedText(std::string_view text, int decimals) {
    std::size_t i = 0;
    const bool minus = !text.empty() && text[0] == '-';
    if (minus) ++i;
    const std::string_view whole = Digits(text, i);
    if (whole.empty() || (whole.size() > 1 && whole[0] == '0')) return false;
    if (decimals > 0) {
        if (i == text.size() || text[i] != '.') return false;
        ++i;
        if (Digits(text, i).size() != static_cast<std::size_t>(decimals)) return false;
    }
    if (i != text.size()) return false;
    // A minus before nothing but zeros is refused: "-0.00" fails, "-0.01" passes.
    return !(minus && text.find_first_not_of("-0.") == std::string_view::npos);
}

bool IsGeneralText(std::string_view text) {
    std::size_t i = 0;
    if (!text.empty() && text[0] == '-') ++i;
    const std::string_view whole = Digits(text, i);
    if (whole.empty() || (whole.size() > 1 && whole[0] == '0')) return false;
    std::string_view fraction;
    if (i < text.size() && text[i] == '.') {
        ++i;
        fraction = Digits(text, i);
        // A fraction may not be empty or end in zero, so "1.50" and "1." both fail.
        if (fraction.empty() || fraction.back() == '0') return false;
    }
    if (i < text.size() && text[i] == 'e') {
        ++i;
        if (i == text.size() || (text[i] != '+' && text[i] != '-')) return false;
        ++i;
        if (Digits(text, i).empty()) return false;
        if (whole.size() != 1 || whole[0] == '0') return false;  // d.ddde+xx
    }
    if (i != text.size()) return false;
    std::string mantissa = std::string(whole) + std::string(fraction);
    // Zeros at either end are not significant: "0.0012" leaves "12". For a plain "0" the search
    // finds nothing, and min turns that into erasing the whole string.
    mantissa.erase(0, std::min(mantissa.find_first_not_of('0'), mantissa.size()));
    while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
    return mantissa.size() <= 15;
}

double FixedValue(std::string_view text, int decimals, std::string_view what) {
    Require(IsFixedText(text, decimals), what, text);
    const std::optional<double> value = ParseCNumber(text);
    Require(value.has_value(), what, text);
    return *value;
}

double GeneralValue(std::string_view text, std::string_view what) {
    Require(IsGeneralText(text), what, text);
    const std::optional<double> value = ParseCNumber(text);
    Require(value.has_value(), what, text);
    return *value;
}

// Steps may be skipped but never returned to, and each text goes to the earliest step that can
// still take it. With steps A (most 1) and B (most 2), the texts A, B, B pass, while A, A and B, A
// fail.
bool InStepOrder(const std::vector<std::string>& texts, const std::vector<Step>& steps) {
    std::size_t step = 0;
    int shown = 0;  // by `step` so far
    for (const std::string& text : texts) {
        std::size_t s = step;
        for (; s < steps.size(); ++s) {
            const auto& own = steps[s].texts;
            const bool belongs = std::find(own.begin(), own.end(), text) != own.end();
            if (belongs && (s != step || shown < steps[s].most)) break;
        }
        if (s == steps.size()) return false;
        shown = s == step ? shown + 1 : 1;
        step = s;
    }
    return true;
}

// A text that is absent passes. Looking only at the first occurrence is enough, since a repeat
// would leave it short of the end.
bool SaysOnceAndLast(const std::vector<std::string>& texts, std::string_view text) {
    const auto first = std::find(texts.begin(), texts.end(), text);
    return first == texts.end() || first + 1 == texts.end();
}

std::vector<Message> Warnings(std::initializer_list<std::pair<const char*, const char*>> list) {
    std::vector<Message> messages;
    for (const auto& [text, title] : list) messages.push_back(Warning(text, title));
    return messages;
}

MessageAnswer CheckingMessenger::show(const Message& message) {
    // The whole message must match an allowed one, not just its text.
    if (std::find(allowed_.begin(), allowed_.end(), message) == allowed_.end()) {
        Fail("a message that is not one of the program's own", message.text + "|" + message.title);
    }
    texts_.push_back(message.text);
    if (message.buttons == MessageButtons::YesNo) return answer;
    return MessageAnswer::Ok;
}

const VapourTables& RealTables() {
    // Loaded once, on the first call, and shared afterwards; a failed load aborts, so no caller
    // sees partly filled tables.
    static const VapourTables tables = [] {
        VapourTables t;
        if (!t.LoadWaterTable(HYGRO_DATA_DIR "/water.dat") ||
            !t.LoadIceTable(HYGRO_DATA_DIR "/ice.dat")) {
            Fail("the data files of the source tree do not load", HYGRO_DATA_DIR);
        }
        return t;
    }();
    return tables;
}

const std::vector<Message>& TableCalculationMessages() {
    static const std::vector<Message> messages =
        Warnings({{"Invalid input ", "Error"}, {"Value out of range", "Input Error"}});
    return messages;
}

double ResultValue(std::string_view text, ResultFormat format, std::string_view what) {
    const std::string shape = std::string(what) + " shows in its box's format";
    switch (format) {
        case ResultFormat::Fixed2:
            return FixedValue(text, 2, shape);
        case ResultFormat::Fixed3:
            return FixedValue(text, 3, shape);
        case ResultFormat::General:
            return GeneralValue(text, shape);
    }
    // Reached only by a format outside the three cases; Fail aborts, so no value is returned.
    Fail("a result of no format", what);
}

bool CheckAllOrNothing(std::size_t emptied, std::size_t results,
                       const std::vector<std::string>& messages, std::string_view input) {
    const bool spoke = !messages.empty();
    // With 5 results, a calculation with messages must have emptied all 5 and a silent one none.
    Require(emptied == (spoke ? results : 0),
            "results are all shown, or all emptied by a calculation that spoke", input);
    if (spoke) {
        // "Value out of range" may come before "Invalid input ", but nothing may follow the
        // latter.
        Require(SaysOnceAndLast(messages, "Invalid input "),
                "a failed calculation says so once, and last", input);
        Require(std::count(messages.begin(), messages.end(), "Value out of range") <= 1,
                "a calculation reports a value out of range once", input);
    }
    return spoke;
}

}  // namespace hygro::fuzz
