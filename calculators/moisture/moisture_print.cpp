/*
 * Lays out the printed page from texts it is given: it calculates and reformats nothing, so the
 * page matches the boxes. Inputs, gas, units and pressure reference come first, then the results.
 */
#include "calculators/moisture/moisture_print.h"

#include "calculators/moisture/moisture_fields.h"

namespace hygro::moisture {

PrintPage ResultsPage(const PrintTexts& t) {
    PrintPage page;
    page.heading("OMBRIX Instruments Inc");
    page.heading("Input Values ");
    page.line("Dewpoint    : " + t.inputs.dewpoint);
    page.line("PPMV         : " + t.inputs.ppmv);
    page.line("PPMW        : " + t.inputs.ppmw);
    page.line("Pressure      : " + t.inputs.pressure);
    page.line("Gas Type    : " + t.gas);
    page.gap();
    page.heading("Units ");
    page.line("Temperature : deg" + t.tempUnit);
    page.line("Pressure      : " + t.pressUnit);
    page.gap();
    page.heading("Input Pressure ");
    page.line(t.inputsAtAtmosphere ? "Input values at atmospheric pressure "
                                   : "Input values at pressure  ");
    page.gap();
    page.heading("Calculated Values Over Water ");
    // The last two arguments pick a slice of kResults by start and length: the first kColumnRows
    // entries are over water, the next kColumnRows over ice.
    PrintResultLines(page, t.results, kResults, 0, kColumnRows);
    page.gap();
    page.heading("Calculated Values Over Ice ");
    PrintResultLines(page, t.results, kResults, kColumnRows, kColumnRows);
    return page;
}

}  // namespace hygro::moisture
