#pragma once
// The natural-gas water-content table and the two conversions built on it.
//
// W(row, column) is the water content, in lb of water per million standard cubic feet
// (Lbmmscf), of a natural gas saturated at the dewpoint -40 + 2 * column degC and the gauge line
// pressure kPressureTexts[row] psig (after the Institute of Gas Technology 1958 data). Every row
// is strictly increasing along the columns and every column is non-increasing down the rows;
// W(row, 0) and W(row, 30) bound the water contents a calculation accepts at that pressure.
// There is no interpolation between pressures.

#include <array>
#include <string_view>

namespace hygro::natgas {

inline constexpr int kLbRows = 27;
inline constexpr int kLbColumns = 31;
inline constexpr double kLowestDewpointC = -40.0;
inline constexpr double kHighestDewpointC = 20.0;

using LbTableRows = std::array<std::array<double, kLbColumns>, kLbRows>;
extern const LbTableRows LbTable;

// The line pressures in psig, row by row, as the pressure list shows them.
inline constexpr std::array<std::string_view, kLbRows> kPressureTexts{
    "0",   "10",  "20",  "30",  "40",  "50",  "75",   "100",  "125",
    "150", "175", "200", "225", "250", "275", "300",  "350",  "400",
    "450", "500", "600", "700", "800", "900", "1000", "1200", "1500"};

// W(row, column). Requires 0 <= row < kLbRows and 0 <= column < kLbColumns.
double LbTableValue(int row, int column);

// Water content in Lbmmscf at a dewpoint in degC, interpolated linearly between the two
// columns around it (an exact column gives its table value). Domain: a row of the table and
// -40 <= dewpointC <= +20; anything else (NaN included) gives NaN.
double LbFromDp(int row, double dewpointC);

// Dewpoint in degC of a water content in Lbmmscf, the inverse of LbFromDp: the first column
// whose value reaches lb, interpolated linearly from the column before it (an exact table value
// gives its column's dewpoint, W(row, 0) gives -40). Domain: a row of the table and
// W(row, 0) <= lb <= W(row, 30); anything else (NaN included) gives NaN.
double DpFromLb(int row, double lb);

}  // namespace hygro::natgas
