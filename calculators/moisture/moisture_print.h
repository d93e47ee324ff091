#pragma once
// The printed page of the moisture-content calculator, as data: the inputs, the gas, the units,
// the pressure reference and both result columns, with the texts the window's boxes hold.

#include <string>

#include "calculators/moisture/moisture_logic.h"
#include "core/print_page.h"

namespace hygro::moisture {

// The current texts of the window's boxes and lists.
struct PrintTexts {
    Inputs inputs;          // the four input boxes
    std::string gas;        // the gas list's entry
    std::string tempUnit;   // the temperature list's entry, "F" or "C"
    std::string pressUnit;  // the pressure list's entry
    bool inputsAtAtmosphere = true;
    Results results;  // the six result boxes
};

// The page, each value printed right after its label. The labels are not all of one width, and
// the frostpoint prints under "Dewpoint".
PrintPage ResultsPage(const PrintTexts& texts);

}  // namespace hygro::moisture
