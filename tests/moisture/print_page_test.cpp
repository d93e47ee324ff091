// The printed page of the moisture-content calculator, as data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculators/moisture/moisture_print.h"

namespace hygro::moisture {
namespace {

// The six results run over water first, then over ice, each as dewpoint, PPMV and PPMW. They all
// differ, so a page that swaps two columns or quantities fails the comparison.
PrintTexts Sample(bool atAtmosphere) {
    return {.inputs = {"10", "", "", "14.7"},
            .gas = "C Dioxide",
            .tempUnit = "C",
            .pressUnit = "psia",
            .inputsAtAtmosphere = atAtmosphere,
            .results = {"10.00", "12.345", "5.053", "9.99", "11.000", "4.503"}};
}

TEST(ResultsPage, LinesInOrder) {
    const PrintPage page = ResultsPage(Sample(true));
    EXPECT_EQ(page.topTwips, 1000);
    EXPECT_EQ(page.column, 20);
    const PrintLine empty{};
    // The flag is part of the comparison, so a heading printed as a plain line fails even when its
    // text is right.
    const auto heading = [](const char* text) { return PrintLine{text, true}; };
    const auto line = [](const char* text) { return PrintLine{text, false}; };
    // Spaces count here. The PPMW label is one space narrower among the inputs than among the
    // results, so one shared label for both blocks would fail. The unit "C" is expected as "degC",
    // while "psia" is printed as it stands.
    const std::vector<PrintLine> expected{
        heading("OMBRIX Instruments Inc"),
        empty,
        heading("Input Values "),
        empty,
        // The labels differ in width: 14, 15, 14, 16 and 14 characters.
        line("Dewpoint    : 10"),
        line("PPMV         : "),
        line("PPMW        : "),
        line("Pressure      : 14.7"),
        line("Gas Type    : C Dioxide"),
        empty,
        empty,
        heading("Units "),
        empty,
        line("Temperature : degC"),
        line("Pressure      : psia"),
        empty,
        empty,
        heading("Input Pressure "),
        empty,
        line("Input values at atmospheric pressure "),
        empty,
        empty,
        heading("Calculated Values Over Water "),
        empty,
        line("Dewpoint    : 10.00"),
        line("PPMV         : 12.345"),
        line("PPMW         : 5.053"),
        empty,
        empty,
        heading("Calculated Values Over Ice "),
        empty,
        line("Dewpoint    : 9.99"),
        line("PPMV         : 11.000"),
        line("PPMW         : 4.503"),
    };
    EXPECT_EQ(page.lines, expected);
}

TEST(ResultsPage, PressureReferenceLine) {
    // Counting from 0, entry 19 is the line below the "Input Pressure" heading and its blank line.
    // Adding or removing a line above it shifts this index.
    EXPECT_EQ(ResultsPage(Sample(false)).lines.at(19).text, "Input values at pressure  ");
}

}  // namespace
}  // namespace hygro::moisture
