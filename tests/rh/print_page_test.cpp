/*
 * Checks the text of the printed results page line by line, with no printer involved. A set of
 * texts goes through ResultsPage, and the page that comes back is flattened to plain strings that
 * can be compared with a list. One test pins the whole page for filled boxes, the other the lines
 * that change when the inputs are at pressure and no results exist.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculators/rh/rh_print.h"

namespace hygro::rh {
namespace {

// "B:" marks a bold line, "" an empty one.
std::vector<std::string> Lines(const PrintPage& page) {
    std::vector<std::string> out;
    // An empty bold line would come out as "B:", so an empty string in the expected list also says
    // that the gap is not bold.
    for (const PrintLine& line : page.lines) out.push_back((line.bold ? "B:" : "") + line.text);
    return out;
}

// The six values over water come first, then the six over ice, each in the order dewpoint,
// temperature, humidity, ppmv, vapour pressure, saturation pressure. The values differ between the
// halves where they can show a swap, such as 52.50 and 50.10. inputsAtAtmosphere is left at its
// default, which the first test expects to print as atmospheric pressure.
PrintTexts Filled() {
    return {.inputs = {"10", "20", "", "14.7"},
            .tempUnit = "C",
            .pressUnit = "psia",
            .results = {"10.00", "20.00", "52.50", "12000.00", "1227.97", "2339.25", "10.00",
                        "20.00", "50.10", "9000.00", "1000.5", "2000.25"}};
}

TEST(ResultsPage, LabelsValuesHeadingsAndGaps) {
    const PrintPage page = ResultsPage(Filled());
    EXPECT_EQ(page.topTwips, 1000);
    EXPECT_EQ(page.column, 20);
    // The comparison is exact, so order, double gaps, padding before the colons and trailing
    // blanks all count. The empty humidity box keeps its label and the blank after the colon.
    const std::vector<std::string> expected{"B:OMBRIX Instruments Inc",
                                            "",
                                            "B:Input Values ",
                                            "",
                                            "Dewpoint    : 10",
                                            "Temperature : 20",
                                            "%RH         : ",
                                            "Pressure    : 14.7",
                                            "",
                                            "",
                                            "B:Units ",
                                            "",
                                            "Temperature : degC",
                                            "Pressure    : psia",
                                            "",
                                            "",
                                            "B:Input Pressure ",
                                            "",
                                            "Input values at atmospheric pressure ",
                                            "",
                                            "",
                                            "B:Calculated Values Over Water ",
                                            "",
                                            "Dewpoint    : 10.00",
                                            "Temperature : 20.00",
                                            "%RH         : 52.50",
                                            "PPMV        : 12000.00",
                                            "WVP         : 1227.97",
                                            "SWVP        : 2339.25",
                                            "",
                                            "",
                                            "B:Calculated Values Over Ice ",
                                            "",
                                            "Dewpoint    : 10.00",
                                            "Temperature : 20.00",
                                            "%RH         : 50.10",
                                            "PPMV        : 9000.00",
                                            "WVP         : 1000.5",
                                            "SWVP        : 2000.25"};
    EXPECT_EQ(Lines(page), expected);
}

TEST(ResultsPage, InputsAtPressureAndNothingCalculated) {
    // The results are left out, so they keep their defaults, which print as nothing after the
    // labels.
    const PrintTexts t{.inputs = {"", "", "", "29.4"},
                       .tempUnit = "F",
                       .pressUnit = "bara",
                       .inputsAtAtmosphere = false};
    const std::vector<std::string> lines = Lines(ResultsPage(t));
    // Stops the test on a wrong count, since the indexing below is unchecked and reaches the last
    // line, 38. The count equals that of the filled page: missing results leave no line out.
    ASSERT_EQ(lines.size(), 39u);
    EXPECT_EQ(lines[12], "Temperature : degF");
    EXPECT_EQ(lines[13], "Pressure    : bara");
    // This text ends in two blanks, the one for atmospheric pressure in one.
    EXPECT_EQ(lines[18], "Input values at pressure  ");
    EXPECT_EQ(lines[23], "Dewpoint    : ");
    EXPECT_EQ(lines[38], "SWVP        : ");
}

}  // namespace
}  // namespace hygro::rh
