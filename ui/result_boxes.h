#pragma once
// A calculator window's result boxes as one table: which result each box shows, its object name
// and its label. Building, showing, reading and printing all go through the same table, so a box
// is tied to its result in one place.

#include <QLineEdit>
#include <array>
#include <cstddef>
#include <string>

#include "core/units.h"
#include "ui/accessibility.h"
#include "ui/text.h"
#include "ui/text_fit.h"

namespace hygro::ui {

template <typename Results>
struct ResultBox {
    std::string Results::*text;
    const char* name;
    const char* label;
    const char* unit;  // as screen readers read it; null for the temperature unit of the results
};

// Describes each box with its unit for screen readers, the temperature unit being
// `temperature`; `boxes` are in the order of `table`.
template <typename Results, std::size_t N>
void DescribeResults(const std::array<ResultBox<Results>, N>& table,
                     const std::array<QLineEdit*, N>& boxes, TempUnit temperature) {
    for (std::size_t k = 0; k < N; ++k) {
        DescribeUnit(boxes[k], table[k].unit ? Text(table[k].unit) : UnitText(temperature));
    }
}

// Shows `results` in the boxes, each from its start (SetResultText), calculated with the
// temperature unit `temperature`; `boxes` are in the order of `table`.
template <typename Results, std::size_t N>
void ShowResults(const std::array<ResultBox<Results>, N>& table,
                 const std::array<QLineEdit*, N>& boxes, const Results& results,
                 TempUnit temperature) {
    for (std::size_t k = 0; k < N; ++k) SetResultText(boxes[k], Text(results.*table[k].text));
    DescribeResults(table, boxes, temperature);
}

// The boxes' texts as results; `boxes` are in the order of `table`.
template <typename Results, std::size_t N>
Results ReadResults(const std::array<ResultBox<Results>, N>& table,
                    const std::array<QLineEdit*, N>& boxes) {
    Results results;
    for (std::size_t k = 0; k < N; ++k) results.*table[k].text = StdText(boxes[k]->text());
    return results;
}

}  // namespace hygro::ui
