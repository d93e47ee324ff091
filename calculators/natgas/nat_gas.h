#pragma once
// What the natural-gas window does with its fields, free of any widget: the check of the input
// fields, the calculation of the four results, and the printed page.
//
// A press of GO runs NatGasValidate on the two input texts; only when it leaves InputValid true
// and InputError false does NatGasCalculate run and replace the result texts. Both talk to the
// user only through the Messenger, one modal message per failed check.

#include <string>
#include <string_view>

#include "core/messenger.h"
#include "core/print_page.h"

namespace hygro::natgas {

// The state of one window, kept between calculations.
struct NatGasState {
    bool DpEntered = false;  // the dewpoint field is the input of the current calculation
    bool LbEntered = false;  // the water-content field is
    double Dp = 0.0;         // degC while checking and converting; degF after a calculation in degF
    double Lb = 0.0;         // Lbmmscf
    bool InputValid = true;  // no check failed in the current validation
    bool InputError = false;  // a field's text was not a number in the current validation
    int TempUnitF = 1;        // 1 = degF, 0 = degC
    int PressureRow = 0;      // row of the water-content table, the pressure list's position

    // Whether a press of GO goes on from the validation to the calculation.
    bool ReadyToCalculate() const { return InputValid && !InputError; }
};

// The texts of the four result fields, as they stand before and after a calculation.
struct NatGasResults {
    std::string DpOut = " ";
    std::string LbOut = " ";
    std::string ppmmol = " ";
    std::string mgm3 = " ";

    bool operator==(const NatGasResults&) const = default;
};

// The two input fields' texts, read in this order (the dewpoint wins when both hold text).
// A non-empty text that is not a number shows "Invalide input character" (title "Error"), sets
// InputError and leaves Dp or Lb at its previous value; the remaining checks still run. The
// stored Dp is then converted from degF when degF is selected, whichever field holds the input
// (the six-five constant). Then: no text at all shows "No input values entered"; a dewpoint
// outside -40..+20 degC, or a water content outside W(PressureRow, 0)..W(PressureRow, 30),
// shows its limits message (title "Input Error"; the limits themselves pass).
void NatGasValidate(std::string_view dpText, std::string_view lbText, NatGasState& state,
                    Messenger& messenger);

// From the validated input: the water content from the dewpoint or the dewpoint from the water
// content, the dewpoint back in degF when degF is selected (the seven-five constant), the
// water content as ppm(mol) (x 21.4) and as mg/m3 (x 16.3), each written into `results` in
// that order ("##0.00", "###0.00"). Any step that fails (no input chosen, a value outside the
// table, a non-finite result) shows "Invalid Input" (title "Error") and ends the calculation:
// texts written before it stay, the rest keep their previous text. Returns true on success.
bool NatGasCalculate(NatGasState& state, NatGasResults& results, Messenger& messenger);

// What the printed page shows: the fields' texts as they stand.
struct NatGasPrintFields {
    std::string dpInput;
    std::string lbInput;
    std::string pressure;  // the selected entry of the pressure list
    std::string tempUnit;  // "F" or "C"
    std::string pressureUnits;
    NatGasResults results;
};

// The results page: the maker's name, the input values, the units and the calculated values,
// from character column 20, 1000 twips below the top.
PrintPage NatGasPrintPage(const NatGasPrintFields& fields);

}  // namespace hygro::natgas
