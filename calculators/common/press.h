#pragma once
// One press of GO as a value, the shape every calculator's logic shares.
//
// Each calculator has one calculation and two entries to it. Evaluate is a press on the boxes as
// numbers (Quantities: NaN an empty box, either infinity a box whose text is not a number) and
// the window's State, which it changes as the window's press does; it returns an Outcome: whether
// the inputs passed their checks, the messages in the order the window shows them, and the
// numbers behind the result boxes. Go is the same press on the boxes' texts: each read with
// ReadBox (calculators/common/boxes.h), the messages then shown through the Messenger and the
// numbers written in their boxes' formats (the calculator's X_fields.h). Convert is Evaluate on
// the State of a freshly opened window with the given Settings: exactly what a press of GO there
// gives, with each number's shortest round-trip text in its box and an empty box for NaN.
//
// Evaluate and Convert allocate nothing, use no string and keep no state of their own; they
// only read the tables, so they may run on many threads at once. Every message of the
// calculators is an exclamation with one OK button and nothing a calculation does depends on its
// answer, so showing the messages after the calculation is the same as showing each where it
// arises.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "core/fields.h"
#include "core/messenger.h"

namespace hygro {

// One message: its text and title are static texts of the program.
struct Notice {
    std::string_view text;
    std::string_view title;

    bool operator==(const Notice&) const = default;
};

// The messages of one press, in order, without allocating.
class Notices {
  public:
    // Room for the most that one press of any calculator can show (seven, from the
    // relative-humidity checks) and one more.
    static constexpr std::size_t kCapacity = 8;

    // Adds a message after the others. A press never shows more than kCapacity - 1, so none is
    // ever dropped; past the capacity a message would be.
    void add(std::string_view text, std::string_view title) {
        if (size_ < kCapacity) items_[size_++] = {text, title};
    }

    // Drops every message, for a Notices that is used again.
    void clear() { size_ = 0; }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Notice& operator[](std::size_t i) const { return items_[i]; }
    const Notice* begin() const { return items_.data(); }
    const Notice* end() const { return items_.data() + size_; }

  private:
    std::array<Notice, kCapacity> items_{};
    std::size_t size_ = 0;
};

// Shows each message, in order, as the exclamation box with one OK button it is.
inline void Show(const Notices& notices, Messenger& messenger) {
    for (const Notice& notice : notices) {
        messenger.show(Warning(std::string(notice.text), std::string(notice.title)));
    }
}

// What one press of GO gives, as a value: whether the inputs passed their checks, the messages
// in the order the window shows them, and, when the calculation gave every result, the numbers
// behind the result boxes (`values` holds nothing meaningful otherwise).
template <typename Values>
struct CalculatorOutcome {
    Values values{};
    Notices notices;
    // The inputs passed their checks: the press replaces the result boxes (with its results, or
    // emptied, or as far as the calculation got, as the calculator says).
    bool valid = false;

    // Every result was calculated; the press said nothing.
    bool converted() const { return valid && notices.empty(); }
};

// A calculator's pieces put together into a press. `check(notices)` runs the checks and returns
// whether the inputs pass; `calculate(outcome)` runs the calculation into an outcome whose
// inputs passed.
template <typename Outcome, typename Check, typename Calculate>
Outcome Press(Check check, Calculate calculate) {
    Outcome outcome;
    outcome.valid = check(outcome.notices);
    if (outcome.valid) calculate(outcome);
    return outcome;
}

// The checks alone, their messages shown: ValidateInputs.
template <typename Check>
bool CheckShown(Check check, Messenger& messenger) {
    Notices notices;
    const bool valid = check(notices);
    Show(notices, messenger);
    return valid;
}

// The calculation alone on inputs taken as checked, its messages shown: CalculateResults.
template <typename Outcome, typename Calculate>
Outcome CalculateShown(Calculate calculate, Messenger& messenger) {
    Outcome outcome;
    outcome.valid = true;
    calculate(outcome);
    Show(outcome.notices, messenger);
    return outcome;
}

// GO on the boxes' texts, from the press's outcome: its messages shown, then nullopt when the
// inputs failed their checks (the result boxes keep what they hold), otherwise `texts(outcome)`,
// the texts that replace the result boxes.
template <typename Outcome, typename Texts>
auto Shown(const Outcome& outcome, Messenger& messenger, Texts texts)
    -> std::optional<decltype(texts(outcome))> {
    Show(outcome.notices, messenger);
    if (!outcome.valid) return std::nullopt;
    return texts(outcome);
}

// The texts of a press whose results are all or nothing: every result in its box's format, or
// every box emptied. `kFields` is the calculator's description; `values`, when given, receives
// the numbers of a converted press.
template <const auto& kFields>
ResultsOf<kFields> AllOrNothingTexts(const CalculatorOutcome<ValuesOf<kFields>>& outcome,
                                     char decimalPoint, ValuesOf<kFields>* values) {
    if (!outcome.converted()) return {};
    if (values) *values = outcome.values;
    return FormatResults<kFields>(outcome.values, decimalPoint);
}

}  // namespace hygro
