#include "calculators/rh/rh_print.h"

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
    const Results& r = t.results;
    page.heading("Calculated Values Over Water ");
    page.line("Dewpoint    : " + r.DpWater);
    page.line("Temperature : " + r.TempWater);
    page.line("%RH         : " + r.RhWater);
    page.line("PPMV        : " + r.PpmvWater);
    page.line("WVP         : " + r.WvpWater);
    page.line("SWVP        : " + r.SwvpWater);
    page.gap();
    // The over-ice column's first box holds the frostpoint; the page labels it as a dewpoint.
    page.heading("Calculated Values Over Ice ");
    page.line("Dewpoint    : " + r.DpIce);
    page.line("Temperature : " + r.TempIce);
    page.line("%RH         : " + r.RhIce);
    page.line("PPMV        : " + r.PpmvIce);
    page.line("WVP         : " + r.WvpIce);
    page.line("SWVP        : " + r.SwvpIce);
    return page;
}

}  // namespace hygro::rh
