#pragma once
// What the fuzz targets share: a failed property ends the run as a crash that libFuzzer keeps
// with its input; the shapes of the texts the windows show; a messenger that admits only the
// program's own messages; the program's own vapour tables.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/fields.h"
#include "core/messenger.h"
#include "core/units.h"
#include "core/vapour_tables.h"

namespace hygro::fuzz {

// Prints what failed and aborts.
[[noreturn]] void Fail(std::string_view what, std::string_view detail = {});
inline void Require(bool condition, std::string_view what, std::string_view detail = {}) {
    if (!condition) Fail(what, detail);
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The first `count` - 1 lines of `bytes` (split at '\n', which goes) and the rest as the last;
// missing lines are empty. The calculators' targets read their boxes this way, so a seed is a
// readable text file.
std::vector<std::string> Lines(std::string_view bytes, std::size_t count);

// The presses of GO in one input: groups of `lines` lines (see Lines), at most `most` of them;
// always one at least.
std::vector<std::vector<std::string>> Presses(std::string_view bytes, std::size_t lines,
                                              std::size_t most);

// Setting `i` of a settings line: `first` plus the position of its character in `symbols`, so
// that a seed reads plainly ("012345" from 0 gives the pressure units in list order); any other
// byte still chooses one by its value, so that every input means something. `absent` when the
// line is shorter.
int Setting(std::string_view settings, std::size_t i, std::string_view symbols, int first,
            int absent);

// The settings the calculators share, from a settings line: the temperature unit ('F' or 'C')
// at `i`, the pressure unit ('0' to '5', list order) and the reference ('0' inputs at
// atmospheric pressure, '1' at the entered one) after it; the locale's decimal point ('.' or ',').
TempUnit TemperatureSetting(std::string_view settings, std::size_t i);
void UnitSettings(std::string_view settings, UnitState& units);
char DecimalPointSetting(std::string_view settings, std::size_t i);

// A result text in fixed point with `decimals` decimals, as "##0.00" and "#######0.000" print
// it: an optional minus, one digit or more without leading zeros, the point and exactly
// `decimals` digits; no minus before a text of zeros. The shape only: a text of a value near the
// largest double may stand for a number just above it.
bool IsFixedText(std::string_view text, int decimals);

// General number text: an optional minus, a mantissa of at most 15 significant digits without
// trailing zeros after its point, an optional exponent. The shape only, as above.
bool IsGeneralText(std::string_view text);

// The parsed number of a result text that has the shape of its format; a failure unless it is
// one, and unless the program reads it back as a finite number.
double FixedValue(std::string_view text, int decimals, std::string_view what);
double GeneralValue(std::string_view text, std::string_view what);

// One step of a validation: the messages it may show and how many of them at most.
struct Step {
    std::vector<std::string_view> texts;
    int most = 1;
};
// Whether `texts` could come from running `steps` in their order: every text belongs to a step
// not before the step of the text before it, and no step shows more than its `most`.
bool InStepOrder(const std::vector<std::string>& texts, const std::vector<Step>& steps);

// Whether `text` is among `texts` at most once, and then last: a calculation that fails stops.
bool SaysOnceAndLast(const std::vector<std::string>& texts, std::string_view text);

// The relative-humidity and moisture calculations' own messages: "Invalid input " for a failure,
// "Value out of range" for an inversion above its table.
const std::vector<Message>& TableCalculationMessages();

// A result text in its box's format, read back as the number it shows (FixedValue or
// GeneralValue); `what` names the result.
double ResultValue(std::string_view text, ResultFormat format, std::string_view what);

// The numbers a calculation's result texts show, each text checked in its own box's format as
// the calculator's description gives it.
template <typename Results, typename Values, std::size_t N>
Values ShownValues(const Results& results,
                   const std::array<ResultField<Results, Values>, N>& fields) {
    Values values{};
    for (const auto& field : fields) {
        values.*field.value = ResultValue(results.*field.text, field.format, field.key);
    }
    return values;
}

// A calculation's results: all shown when it said nothing; all emptied when it spoke, and then a
// failure says "Invalid input " once, and last, and "Value out of range" comes once at most.
// Returns whether the calculation spoke.
bool CheckAllOrNothing(std::size_t emptied, std::size_t results,
                       const std::vector<std::string>& messages, std::string_view input);
template <typename Results, typename Values, std::size_t N>
bool CheckAllOrNothing(const Results& results,
                       const std::array<ResultField<Results, Values>, N>& fields,
                       const std::vector<std::string>& messages, std::string_view input) {
    std::size_t emptied = 0;
    for (const auto& field : fields) emptied += (results.*field.text).empty();
    return CheckAllOrNothing(emptied, N, messages, input);
}

// What a stateless press promises beside its numbers: room for its messages, the window's
// messages in their order, and a message whenever it did not convert.
template <typename Outcome>
void CheckConvertOutcome(const Outcome& outcome, const std::vector<std::string>& messages,
                         std::string_view input) {
    Require(outcome.notices.size() < decltype(outcome.notices)::kCapacity,
            "a press has room for its messages", input);
    std::vector<std::string> texts;
    for (const auto& notice : outcome.notices) texts.emplace_back(notice.text);
    Require(texts == messages, "Convert says what the window's press says", input);
    Require(outcome.converted() || !texts.empty(), "a press that does not convert says why", input);
}

// Exclamation messages with one OK button: each {text, title}.
std::vector<Message> Warnings(std::initializer_list<std::pair<const char*, const char*>> list);

// Admits only the given messages (text, title, icon, buttons and default all as listed): any
// other is a failure. Keeps the texts shown; questions get `answer`.
class CheckingMessenger final : public Messenger {
  public:
    explicit CheckingMessenger(std::vector<Message> allowed) : allowed_(std::move(allowed)) {}
    MessageAnswer show(const Message& message) override;

    const std::vector<std::string>& texts() const { return texts_; }
    void clear() { texts_.clear(); }
    MessageAnswer answer = MessageAnswer::Yes;

  private:
    std::vector<Message> allowed_;
    std::vector<std::string> texts_;
};

// Runs `validate(messenger)`, which reports through the messenger and returns whether the inputs
// pass, and checks what every validation promises: only its own messages, the checks in their
// order, and the inputs passing exactly when no check spoke. `said`, when given, receives the
// texts shown.
template <typename Validate>
bool CheckedValidation(Validate validate, const std::vector<Message>& messages,
                       const std::vector<Step>& steps, std::string_view input,
                       std::vector<std::string>* said = nullptr) {
    CheckingMessenger messenger(messages);
    const bool valid = validate(messenger);
    Require(valid == messenger.texts().empty(), "the inputs pass when no check speaks", input);
    Require(InStepOrder(messenger.texts(), steps),
            "the checks speak in their order, each at most once", input);
    if (said) *said = messenger.texts();
    return valid;
}

// The program's own tables, loaded once from the data folder of the source tree.
const VapourTables& RealTables();

}  // namespace hygro::fuzz
