#pragma once
// The printed page of the natural-gas calculator, as data: the inputs, the units and the
// calculated values, with the texts the window's boxes and lists hold.

#include <string>

#include "calculators/natgas/natgas_logic.h"
#include "core/print_page.h"

namespace hygro::natgas {

// The current texts of the window's boxes and lists.
struct PrintTexts {
    std::string dewpoint;  // the two input boxes
    std::string lb;
    std::string pressure;       // the pressure list's entry
    std::string tempUnit;       // the temperature list's entry, "F" or "C"
    std::string pressureUnits;  // the unit box
    Results results;            // the four result boxes
};

// The page: the maker's name, the input values, the units and the calculated values, from
// character column 20, 1000 twips below the top.
PrintPage ResultsPage(const PrintTexts& texts);

}  // namespace hygro::natgas
