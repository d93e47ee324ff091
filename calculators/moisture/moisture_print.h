#pragma once
// The printed page of the moisture-content calculator: the inputs, the gas, the units, the
// pressure reference and both result columns, as the window's boxes and lists hold them.

#include <string>

#include "calculators/moisture/moisture.h"
#include "core/print_page.h"

namespace hygro::moisture {

// The current texts of the window's boxes and lists.
struct PrintTexts {
    std::string dewpoint;   // DpIn
    std::string ppmv;       // PpmvIn
    std::string ppmw;       // PpmwIn
    std::string pressure;   // PressIn
    std::string gas;        // GasIn
    std::string tempUnit;   // TempUnits: "F" or "C"
    std::string pressUnit;  // PressUnits
    bool atAtmosphere = true;
    Results results;
};

// The page, each value printed right after its label. The labels are not all of one width, and
// the frostpoint prints under "Dewpoint".
PrintPage BuildPrintPage(const PrintTexts& texts);

}  // namespace hygro::moisture
