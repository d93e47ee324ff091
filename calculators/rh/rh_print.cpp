/*
 * Turns the texts in PrintTexts into headings, lines and gaps from top to bottom, without
 * reformatting them. Input and unit labels are spelled out here, while result lines follow
 * kResults, so a label change there reaches the page.
 */
#include "calculators/rh/rh_print.h"

#include "calculators/rh/rh_fields.h"

namespace hygro::rh {

PrintPage ResultsPage(const PrintTexts& t) {
    PrintPage page;
    page.heading("OMBRIX Instruments Inc");
    page.heading("Input Values ");
    page.line("Dewpoint    : " + t.inputs.dewpoint);
    page.line("Temperature : " + t.inputs.temperature);
    page.line("%RH         : " + t.inputs.humidity);
    page.line("Pressure    : " + t.inputs.pressure);
    page.gap();
    page.heading("Units ");
    page.line("Temperature : deg" + t.tempUnit);
    page.line("Pressure    : " + t.pressUnit);
    page.gap();
    page.heading("Input Pressure ");
    page.line(t.inputsAtAtmosphere ? "Input values at atmospheric pressure "
                                   : "Input values at pressure  ");
    page.gap();
    page.heading("Calculated Values Over Water ");
    // The last two arguments are first index and count: 0 to 5 here, 6 to 11 for ice.
    PrintResultLines(page, t.results, kResults, 0, kColumnRows);
    page.gap();
    // The over-ice column's first box holds the frostpoint; the page labels it as a dewpoint.
    page.heading("Calculated Values Over Ice ");
    PrintResultLines(page, t.results, kResults, kColumnRows, kColumnRows);
    return page;
}

}  // namespace hygro::rh
