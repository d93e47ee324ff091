#pragma once
// A calculator window's result boxes from its description (core/fields.h, X_fields.h): which
// result each box shows, its object name, its label and what screen readers hear. Building,
// showing, reading and describing go through the description, as the printed page does, so a
// box is tied to its result in one place.

#include <QLineEdit>
#include <array>
#include <cstddef>
#include <string>

#include "core/fields.h"
#include "core/units.h"
#include "ui/accessibility.h"
#include "ui/text.h"
#include "ui/text_fit.h"

namespace hygro::ui {

// The label screen readers read for a result box, before its frame's caption.
inline QString SpokenLabel(const ResultDescription& result) {
    return Text(result.spokenLabel.empty() ? result.boxLabel : result.spokenLabel);
}

// Describes each box with its unit for screen readers, a temperature result with
// `temperature`; `boxes` are in the order of `fields`.
template <typename Results, typename Values, std::size_t N>
void DescribeResults(const std::array<ResultField<Results, Values>, N>& fields,
                     const std::array<QLineEdit*, N>& boxes, TempUnit temperature) {
    for (std::size_t k = 0; k < N; ++k) {
        DescribeUnit(boxes[k], fields[k].unit == ResultUnit::Temperature
                                   ? UnitText(temperature)
                                   : Text(fields[k].spokenUnit));
    }
}

// Shows `results` in the boxes, each from its start (SetResultText), calculated with the
// temperature unit `temperature`; `boxes` are in the order of `fields`.
template <typename Results, typename Values, std::size_t N>
void ShowResults(const std::array<ResultField<Results, Values>, N>& fields,
                 const std::array<QLineEdit*, N>& boxes, const Results& results,
                 TempUnit temperature) {
    for (std::size_t k = 0; k < N; ++k) SetResultText(boxes[k], Text(results.*fields[k].text));
    DescribeResults(fields, boxes, temperature);
}

// The boxes' texts as results; `boxes` are in the order of `fields`.
template <typename Results, typename Values, std::size_t N>
Results ReadResults(const std::array<ResultField<Results, Values>, N>& fields,
                    const std::array<QLineEdit*, N>& boxes) {
    Results results;
    for (std::size_t k = 0; k < N; ++k) results.*fields[k].text = StdText(boxes[k]->text());
    return results;
}

}  // namespace hygro::ui
