#pragma once
// The printed page of the relative-humidity calculator, as data: the inputs, the units, the
// pressure reference and both result columns, with the texts the window's boxes hold.

#include <string>

#include "calculators/rh/rh_logic.h"
#include "core/print_page.h"

namespace hygro::rh {

// The current texts of the window's boxes and lists.
struct PrintTexts {
    Inputs inputs;          // the four input boxes
    std::string tempUnit;   // the temperature list's entry, "F" or "C"
    std::string pressUnit;  // the pressure list's entry
    bool inputsAtAtmosphere = true;
    Results results;  // the twelve result boxes, empty before a calculation
};

// The page: bold headings each followed by one empty line, fixed-width labels directly
// followed by their values, groups separated by two empty lines.
PrintPage ResultsPage(const PrintTexts& texts);

}  // namespace hygro::rh
