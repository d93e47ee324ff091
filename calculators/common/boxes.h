#pragma once
// The one reading of an input box's text as a number that every front end shares (the windows
// through Go, hygroconv cell by cell), and what such a number means to a calculation.

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "core/fields.h"
#include "core/number_text.h"

namespace hygro {

// A box's text as a number, the one reading every front end shares: NaN for an empty text (an
// empty box), +infinity for a text that ParseNumber refuses with `decimalPoint` (a box that
// holds no number, blanks alone included), otherwise the number, which is finite.
inline double ReadBox(std::string_view text, char decimalPoint) {
    if (text.empty()) return std::numeric_limits<double>::quiet_NaN();
    // A short plain number reads the same with any separator and without blanks to skip.
    if (const std::optional<double> plain = ParseShortCNumber(text)) return *plain;
    const std::optional<double> number = ParseNumber(text, decimalPoint);
    return number ? *number : std::numeric_limits<double>::infinity();
}

// What an input number means to a calculation: an empty box (NaN), a box whose text is not a
// number (either infinity), or a number.
inline bool IsEmptyBox(double quantity) {
    return std::isnan(quantity);
}
inline bool IsNotANumber(double quantity) {
    return std::isinf(quantity);
}

// The boxes' texts read as numbers, each into its Quantities member.
template <typename Quantities, typename Inputs, std::size_t N>
Quantities ReadQuantities(const Inputs& inputs,
                          const std::array<InputField<Inputs, Quantities>, N>& fields,
                          char decimalPoint) {
    Quantities quantities;
    for (const auto& field : fields) {
        quantities.*field.quantity = ReadBox(inputs.*field.box, decimalPoint);
    }
    return quantities;
}

}  // namespace hygro
