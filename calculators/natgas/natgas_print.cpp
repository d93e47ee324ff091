/*
 * Lays out the printed page from texts already held by the window, calculating nothing; an empty
 * box still gets its line.
 */
#include "calculators/natgas/natgas_print.h"

#include "calculators/natgas/natgas_fields.h"

namespace hygro::natgas {

PrintPage ResultsPage(const PrintTexts& t) {
    PrintPage page;
    page.heading("OMBRIX Instruments Inc");
    page.heading("Input Values ");
    page.line("Dewpoint    : " + t.dewpoint);
    page.line("Lbmmscf     : " + t.lb);
    page.line("Pressure    : " + t.pressure);
    page.gap();
    page.heading("Units ");
    page.line("Temperature : deg" + t.tempUnit);
    page.line("Pressure      : " + t.pressureUnits);
    page.gap();
    page.heading("Calculated Values  ");
    // Takes the whole of kResults, so the lines follow that description's order and labels.
    PrintResultLines(page, t.results, kResults, 0, kResults.size());
    page.gap();
    return page;
}

}  // namespace hygro::natgas
