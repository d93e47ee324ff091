// hygroconv as its users run it: command lines and standard input against standard output,
// standard error and the exit status.
#include <gtest/gtest.h>

#include <signal.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/cli/run_program.h"
#include "tests/support/fixture_tables.h"

namespace hygro::test {
namespace {

// The build must define HYGROCONV_PATH as a string literal. Tests that go through a shell pass
// this path as the argument after the script, where sh makes it $0.
const std::string kProgram = HYGROCONV_PATH;

// The result columns' names, and the error column, behind the input columns.
const std::string kRhResultsC =
    ",dewpoint_over_water_degC,temperature_over_water_degC,rh_over_water_pct,ppmv_over_water,"
    "wvp_over_water_Pa,swvp_over_water_Pa,frostpoint_over_ice_degC,temperature_over_ice_degC,"
    "rh_over_ice_pct,ppmv_over_ice,wvp_over_ice_Pa,swvp_over_ice_Pa,error\n";
// Strings at namespace scope in one file are initialised in the order they are defined, so
// kRhResultsC has to stay above this line. Unlike the moisture and natural gas headers below, this
// one already holds the two input columns.
const std::string kRhHeaderC = "dewpoint,temperature" + kRhResultsC;
// The twelve results without the comma before them or the empty error field after them; the cases
// add both. The halves are equal because above 0 degC the results over ice are those over water.
// The numbers hang together: 1228.13 / 2339.25 is 52.50 %, and 1228.13 / (101325 - 1228.13) is
// 12269.45 ppmv.
const std::string kRh10At20 =
    "10.00,20.00,52.50,12269.45,1228.13338951,2339.24916053,"
    "10.00,20.00,52.50,12269.45,1228.13338951,2339.24916053";
// Twelve empty fields need eleven commas between them. An error row is therefore its input fields,
// a comma, this string, a comma and the message; a row with a comma too many or too few here would
// shift the message out of the error column.
const std::string kRhEmpty = ",,,,,,,,,,,";  // the twelve results, empty
// The text form for a single conversion: each label is padded to the longest one plus two spaces.
// "Temperature over water" has 22 characters, so the values start after 24. A longer label would
// move the values of every line.
const std::string kRh10At20Lines =
    "Dewpoint over water     10.00 degC\n"
    "Temperature over water  20.00 degC\n"
    "%RH over water          52.50 %\n"
    "PPMV over water         12269.45\n"
    "WVP over water          1228.13338951 Pa\n"
    "SWVP over water         2339.24916053 Pa\n"
    "Frostpoint over ice     10.00 degC\n"
    "Temperature over ice    20.00 degC\n"
    "%RH over ice            52.50 %\n"
    "PPMV over ice           12269.45\n"
    "WVP over ice            1228.13338951 Pa\n"
    "SWVP over ice           2339.24916053 Pa\n";
// For air, ppmw is ppmv times 0.62199, hence 1000 gives 621.990. Below freezing the frostpoint
// lies above the dewpoint, so -4.37 against -8.46 is the expected order and not a swap of the two
// halves.
const std::string kMoisture1000PpmvLines =
    "Dewpoint over water  -8.46 degF\n"
    "PPMV over water      1000.000\n"
    "PPMW over water      621.990\n"
    "Frostpoint over ice  -4.37 degF\n"
    "PPMV over ice        1000.000\n"
    "PPMW over ice        621.990\n";
// Begins with a comma, to be put straight behind the names of the input columns. The cases write
// their input header in front, as these columns follow whatever columns the input has.
const std::string kMoistureResultsC =
    ",dewpoint_over_water_degC,ppmv_over_water,ppmw_over_water,"
    "frostpoint_over_ice_degC,ppmv_over_ice,ppmw_over_ice,error\n";
// Only the result part of the header, starting with its comma, with no input column in it. Natural
// gas has a single set of four results, without a second set over ice.
const std::string kNatGasHeaderC =
    ",dewpoint_degC,water_content_lbmmscf,water_content_ppm_mol,water_content_mg_m3,error\n";
// Follows the messages about a bad option value or a missing subcommand, which carry no
// "hygroconv: " prefix. Messages that have the prefix, also those on options that contradict each
// other, come without this line; both kinds exit with 2.
const std::string kHelp = "Run with --help for more information.\n";

// One run and everything it must produce. Output and messages are compared to the byte, so a
// changed space, decimal or line end in the program shows up as a failing case.
struct CommandCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique within its instantiation. That is why 14.7 is written 14_7 in
    // one of them.
    const char* name;
    // The arguments after the program's own name, with the subcommand first; the list is empty in
    // the case that expects the subcommand to be missed.
    std::vector<std::string> args;
    std::string input;
    std::string out;
    std::string err;
    // 0 when everything converted, 1 when a value or row was refused, 2 for a usage error or an
    // input, table or output that cannot be used. With 1, the rows that did convert are still in
    // the output.
    int status;
    // GoogleTest finds this friend by argument-dependent lookup and prints the case by its name;
    // otherwise it would dump the bytes of the struct in its messages.
    friend void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }
};

// Shared by the instantiations Rh, Moisture, NatGas and Options. Their prefixes keep the test
// names apart, which is why OneConversion can appear in three of them.
class CommandLineTest : public ::testing::TestWithParam<CommandCase> {};

// The three checks are EXPECTs, so that a failing run shows its output, its messages and its
// status together: a wrong status alone seldom tells what went wrong.
TEST_P(CommandLineTest, GivesTheOutputMessagesAndStatus) {
    const CommandCase& c = GetParam();
    const ProgramRun run = RunProgram(kProgram, c.args, c.input);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, c.status);
}

// The Fahrenheit case can be checked by hand: 14 degF is -10 degC and 68 degF is 20 degC, so its
// saturation pressure is the 2339.249 Pa of the 10/20 case. 286.52 / 2339.25 gives 12.25 % over
// water and 259.89 / 2339.25 gives 11.11 % over ice. Malformed rows keep the fields that could be
// read: 10,2"0 leaves "10" and an empty field, 1,2,3 loses its surplus field, and an unended quote
// leaves both fields empty.
INSTANTIATE_TEST_SUITE_P(
    Rh, CommandLineTest,
    ::testing::Values(
        CommandCase{"OneConversion",
                    {"rh", "--unit", "C", "--dewpoint", "10", "--temperature", "20"},
                    "",
                    kRh10At20Lines,
                    "",
                    0},
        // Without --pressure, atmospheric pressure in the unit chosen, not 14.7 of any unit.
        CommandCase{"DefaultPressureIsAtmosphericInTheUnit",
                    {"rh", "--pressure-unit", "bara", "--unit", "C", "--dewpoint", "10",
                     "--temperature", "20"},
                    "",
                    kRh10At20Lines,
                    "",
                    0},
        CommandCase{"DefaultsAreDegFAt14_7Psia",
                    {"rh", "--dewpoint", "14", "--temperature", "68"},
                    "",
                    "Dewpoint over water     14.00 degF\n"
                    "Temperature over water  68.00 degF\n"
                    "%RH over water          12.25 %\n"
                    "PPMV over water         2835.76\n"
                    "WVP over water          286.520746507 Pa\n"
                    "SWVP over water         2339.24916053 Pa\n"
                    "Frostpoint over ice     14.00 degF\n"
                    "Temperature over ice    68.00 degF\n"
                    "%RH over ice            11.11 %\n"
                    "PPMV over ice           2571.54\n"
                    "WVP over ice            259.892829498 Pa\n"
                    "SWVP over ice           2339.24916053 Pa\n",
                    "",
                    0},
        CommandCase{"RefusedWithTheWindowsMessage",
                    {"rh", "--unit", "C", "--dewpoint", "25", "--temperature", "20"},
                    "",
                    "",
                    "hygroconv: Dewpoint value is greater than temperature\n",
                    1},
        CommandCase{"SeveralMessagesInOrder",
                    {"rh", "--rh", "150"},
                    "",
                    "",
                    "hygroconv: At least two variables need to entered\n"
                    "hygroconv: Relative Humidity out of range\n",
                    1},
        CommandCase{
            "VacuumAtPressure",
            {"rh", "--dewpoint", "10", "--temperature", "20", "--pressure", "0", "--inputs-at",
             "pressure"},
            "",
            "",
            "hygroconv: Invalid input character\nhygroconv: Cannot calculate for a vacuum\n",
            1},
        CommandCase{"Csv",
                    {"rh", "--unit", "C"},
                    "dewpoint,temperature\n10,20\n25,20\n1a,5\n",
                    kRhHeaderC + "10,20," + kRh10At20 + ",\n25,20," + kRhEmpty +
                        ",line 3: Dewpoint value is greater than temperature\n1a,5," + kRhEmpty +
                        ",line 4: Invalid input character\n",
                    "hygroconv: 2 of 3 rows refused (first at line 3)\n",
                    1},
        CommandCase{
            "CsvAllConvertedFromAFileWithCrlfAndNoFinalNewline",
            {"rh", "--unit", "c", "-"},
            "Dewpoint , Temperature,note\r\n10,20,\"a, b\"",
            "Dewpoint , Temperature,note" + kRhResultsC + "10,20,\"a, b\"," + kRh10At20 + ",\n",
            "",
            0},
        CommandCase{"Tsv",
                    {"rh", "--unit", "C", "--tsv"},
                    "dewpoint\ttemperature\n10\t20\n",
                    "dewpoint\ttemperature\tdewpoint_over_water_degC\ttemperature_over_water_degC\t"
                    "rh_over_water_pct\tppmv_over_water\twvp_over_water_Pa\tswvp_over_water_Pa\t"
                    "frostpoint_over_ice_degC\ttemperature_over_ice_degC\trh_over_ice_pct\t"
                    "ppmv_over_ice\twvp_over_ice_Pa\tswvp_over_ice_Pa\terror\n"
                    "10\t20\t10.00\t20.00\t52.50\t12269.45\t1228.13338951\t2339.24916053\t"
                    "10.00\t20.00\t52.50\t12269.45\t1228.13338951\t2339.24916053\t\n",
                    "",
                    0},
        CommandCase{
            "JsonLines",
            {"rh", "--unit", "C", "--json"},
            "dewpoint,temperature\n10,20\n25,20\n",
            "{\"dewpoint\":\"10\",\"temperature\":\"20\",\"dewpoint_over_water_degC\":10.00,"
            "\"temperature_over_water_degC\":20.00,\"rh_over_water_pct\":52.50,"
            "\"ppmv_over_water\":12269.45,\"wvp_over_water_Pa\":1228.13338951,"
            "\"swvp_over_water_Pa\":2339.24916053,\"frostpoint_over_ice_degC\":10.00,"
            "\"temperature_over_ice_degC\":20.00,\"rh_over_ice_pct\":52.50,"
            "\"ppmv_over_ice\":12269.45,\"wvp_over_ice_Pa\":1228.13338951,"
            "\"swvp_over_ice_Pa\":2339.24916053,\"errors\":[]}\n"
            "{\"dewpoint\":\"25\",\"temperature\":\"20\",\"dewpoint_over_water_degC\":null,"
            "\"temperature_over_water_degC\":null,\"rh_over_water_pct\":null,"
            "\"ppmv_over_water\":null,\"wvp_over_water_Pa\":null,"
            "\"swvp_over_water_Pa\":null,\"frostpoint_over_ice_degC\":null,"
            "\"temperature_over_ice_degC\":null,\"rh_over_ice_pct\":null,"
            "\"ppmv_over_ice\":null,\"wvp_over_ice_Pa\":null,\"swvp_over_ice_Pa\":null,"
            "\"line\":3,\"errors\":[\"Dewpoint value is greater than temperature\"]}\n",
            "hygroconv: 1 of 2 rows refused (at line 3)\n",
            1},
        CommandCase{"MalformedLinesAreErrorRowsAndTheRestConverts",
                    {"rh", "--unit", "C"},
                    "dewpoint,temperature\n10,2\"0\n10,20\n1,2,3\n\"10,20\n",
                    kRhHeaderC + "10,," + kRhEmpty +
                        ",line 2: Malformed CSV: a quote inside an unquoted field\n10,20," +
                        kRh10At20 + ",\n1,2," + kRhEmpty +
                        ",line 4: Malformed CSV: 3 fields where the header has 2\n,," + kRhEmpty +
                        ",line 5: Malformed CSV: a quoted field that does not end\n",
                    "hygroconv: 3 of 4 rows refused (first at line 2)\n",
                    1},
        CommandCase{"APressureColumnIsEachRowsPressureBox",
                    {"rh", "--unit", "C", "--pressure-unit", "bara", "--json"},
                    "dewpoint,temperature,pressure\n10,20,1\n10,20,x\n",
                    "{\"dewpoint\":\"10\",\"temperature\":\"20\",\"pressure\":\"1\","
                    "\"dewpoint_over_water_degC\":10.00,\"temperature_over_water_degC\":20.00,"
                    "\"rh_over_water_pct\":52.50,\"ppmv_over_water\":12269.45,"
                    "\"wvp_over_water_Pa\":1228.13338951,\"swvp_over_water_Pa\":2339.24916053,"
                    "\"frostpoint_over_ice_degC\":10.00,\"temperature_over_ice_degC\":20.00,"
                    "\"rh_over_ice_pct\":52.50,\"ppmv_over_ice\":12269.45,"
                    "\"wvp_over_ice_Pa\":1228.13338951,\"swvp_over_ice_Pa\":2339.24916053,"
                    "\"errors\":[]}\n"
                    "{\"dewpoint\":\"10\",\"temperature\":\"20\",\"pressure\":\"x\","
                    "\"dewpoint_over_water_degC\":null,\"temperature_over_water_degC\":null,"
                    "\"rh_over_water_pct\":null,\"ppmv_over_water\":null,"
                    "\"wvp_over_water_Pa\":null,\"swvp_over_water_Pa\":null,"
                    "\"frostpoint_over_ice_degC\":null,\"temperature_over_ice_degC\":null,"
                    "\"rh_over_ice_pct\":null,\"ppmv_over_ice\":null,\"wvp_over_ice_Pa\":null,"
                    "\"swvp_over_ice_Pa\":null,\"line\":3,\"errors\":[\"Invalid input "
                    "character\"]}\n",
                    "hygroconv: 1 of 2 rows refused (at line 3)\n",
                    1},
        CommandCase{"CrOnlyLineEnds",
                    {"rh", "--unit", "C"},
                    "dewpoint,temperature\r10,20\r25,20\r",
                    kRhHeaderC + "10,20," + kRh10At20 + ",\n25,20," + kRhEmpty +
                        ",line 3: Dewpoint value is greater than temperature\n",
                    "hygroconv: 1 of 2 rows refused (at line 3)\n",
                    1},
        // The summary is a result, not progress: --quiet keeps it.
        CommandCase{"OneRowOfOneRefused",
                    {"rh", "--quiet", "--unit", "C"},
                    "dewpoint,temperature\n25,20\n",
                    kRhHeaderC + "25,20," + kRhEmpty +
                        ",line 2: Dewpoint value is greater than temperature\n",
                    "hygroconv: 1 of 1 row refused (at line 2)\n",
                    1},
        CommandCase{"EndlessHeader",
                    {"rh", "/dev/zero"},
                    "",
                    "",
                    "hygroconv: /dev/zero: the header row is not well-formed CSV: a record longer "
                    "than 1 MiB\n",
                    2},
        CommandCase{"MissingFile",
                    {"rh", "/nonexistent/log.csv"},
                    "",
                    "",
                    "hygroconv: cannot open /nonexistent/log.csv: No such file or directory\n",
                    2},
        CommandCase{
            "UnreadableFile", {"rh", "/"}, "", "", "hygroconv: cannot read /: Is a directory\n", 2},
        CommandCase{"MissingTables",
                    {"rh", "--data-dir", "/nonexistent", "--dewpoint", "1", "--temperature", "2"},
                    "",
                    "",
                    "hygroconv: cannot read the vapour pressure table /nonexistent/water.dat\n",
                    2},
        CommandCase{"HeaderWithoutInputs",
                    {"rh"},
                    "time,value\n1,2\n",
                    "",
                    "hygroconv: standard input: the header row names none of the input columns "
                    "dewpoint, temperature, rh\n",
                    2},
        CommandCase{"HeaderNamingAnOutputColumn",
                    {"rh"},
                    "dewpoint,error\n",
                    "",
                    "hygroconv: standard input: the input column \"error\" has the name of an "
                    "output column\n",
                    2},
        CommandCase{"NoHeader",
                    {"rh"},
                    "\n",
                    "",
                    "hygroconv: standard input: the input has no header row\n",
                    2},
        CommandCase{"ValuesAndAFile",
                    {"rh", "--dewpoint", "1", "log.csv"},
                    "",
                    "",
                    "hygroconv: give either input values as options or an input file, not both\n",
                    2},
        CommandCase{
            "UnknownUnit", {"rh", "--unit", "K"}, "", "", "--unit: K not in {F,C}\n" + kHelp, 2},
        CommandCase{"PressureNotANumber",
                    {"rh", "--pressure", "abc"},
                    "",
                    "",
                    "--pressure: \"abc\" is not a number\n" + kHelp,
                    2},
        CommandCase{"NoCalculator", {}, "", "", "A subcommand is required\n" + kHelp, 2}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Moisture, CommandLineTest,
    ::testing::Values(
        CommandCase{
            "OneConversion", {"moisture", "--ppmv", "1000"}, "", kMoisture1000PpmvLines, "", 0},
        CommandCase{
            "DefaultPressureIsAtmosphericInTheUnit",
            {"moisture", "--pressure-unit", "bara", "--inputs-at", "pressure", "--ppmv", "1000"},
            "",
            kMoisture1000PpmvLines,
            "",
            0},
        CommandCase{"FullPrecision",
                    {"moisture", "--ppmv", "1000", "--full-precision"},
                    "",
                    "Dewpoint over water  -8.459012933127838 degF\n"
                    "PPMV over water      1000\n"
                    "PPMW over water      621.99\n"
                    "Frostpoint over ice  -4.369445350695202 degF\n"
                    "PPMV over ice        1000\n"
                    "PPMW over ice        621.99\n",
                    "",
                    0},
        CommandCase{"NotANumber",
                    {"moisture", "--dewpoint", "x"},
                    "",
                    "",
                    "hygroconv: Invalide input character\n",
                    1},
        CommandCase{"CsvWithRefusedRows",
                    {"moisture", "--unit", "C", "--gas", "hydrogen"},
                    "dewpoint,ppmv,ppmw\n10,,\n,0.03,\n,,0.3\n1,2,\n,,\n",
                    "dewpoint,ppmv,ppmw" + kMoistureResultsC +
                        "10,,,10.00,12269.449,109651.942,10.00,12269.449,109651.942,\n"
                        ",0.03,,,,,,,,line 3: PPMV input out of range\n"
                        ",,0.3,,,,,,,line 4: PPMW input out of range\n"
                        "1,2,,,,,,,,line 5: You can only enter ONE parameter\n"
                        ",,,,,,,,,line 6: No input values entered\n",
                    "hygroconv: 4 of 5 rows refused (first at line 3)\n",
                    1},
        CommandCase{"JsonWithAnOnlyColumn",
                    {"moisture", "--json", "--gas", "CO2"},
                    "ppmw\n1000\n",
                    "{\"ppmw\":\"1000\",\"dewpoint_over_water_degF\":10.64,"
                    "\"ppmv_over_water\":2442.957,\"ppmw_over_water\":1000.000,"
                    "\"frostpoint_over_ice_degF\":12.96,\"ppmv_over_ice\":2442.957,"
                    "\"ppmw_over_ice\":1000.000,\"errors\":[]}\n",
                    "",
                    0},
        CommandCase{"UnknownGas",
                    {"moisture", "--gas", "argon"},
                    "",
                    "",
                    "--gas: argon not in {air,hydrogen,nitrogen,co2,natural-gas}\n" + kHelp,
                    2}),
    [](const auto& info) { return std::string(info.param.name); });

// The last two results follow from the water content: ppm(mol) is lbmmscf times 21.4 and mg/m3 is
// lbmmscf times 16.3. So 289 gives 6184.60 and 4710.70, and 5.5 gives 117.70 and 89.65. 0 degC and
// 32 degF are the same point and must give the same three numbers. A pressure column must hold one
// of the listed line pressures in each row; an empty field is refused as 12 is, and its message is
// quoted in CSV because it contains commas.
INSTANTIATE_TEST_SUITE_P(
    NatGas, CommandLineTest,
    ::testing::Values(
        CommandCase{"OneConversion",
                    {"natgas", "--unit", "C", "--dewpoint", "0"},
                    "",
                    "Dewpoint  0.00 degC\nLbmmscf   289.00\nppm(mol)  6184.60\nmg/m3     4710.70\n",
                    "",
                    0},
        CommandCase{"WaterContentInDegF",
                    {"natgas", "--lbmmscf", "100"},
                    "",
                    "Dewpoint  6.91 degF\nLbmmscf   100.00\nppm(mol)  2140.00\nmg/m3     1630.00\n",
                    "",
                    0},
        CommandCase{"LinePressureOption",
                    {"natgas", "--unit", "C", "--psig", "10", "--lbmmscf", "651.1"},
                    "",
                    "",
                    "hygroconv: Lbmmscf input outside +20.0 / -40.0 limits\n",
                    1},
        CommandCase{"PressureColumnInPsig",
                    {"natgas", "--unit", "C"},
                    "lbmmscf,pressure\n100,0\n5.5,10\n100,12\n,\n",
                    "lbmmscf,pressure" + kNatGasHeaderC +
                        "100,0,-13.94,100.00,2140.00,1630.00,\n"
                        "5.5,10,-40.00,5.50,117.70,89.65,\n"
                        "100,12,,,,,\"line 4: pressure must be one of the line pressures 0, 10, "
                        "20, 30, 40, 50, 75, 100, 125, 150, 175, 200, 225, 250, 275, 300, 350, "
                        "400, 450, 500, 600, 700, 800, 900, 1000, 1200, 1500 (psig)\"\n"
                        ",,,,,,\"line 5: pressure must be one of the line pressures 0, 10, 20, 30, "
                        "40, 50, 75, 100, 125, 150, 175, 200, 225, 250, 275, 300, 350, 400, 450, "
                        "500, 600, 700, 800, 900, 1000, 1200, 1500 (psig)\"\n",
                    "hygroconv: 2 of 4 rows refused (first at line 4)\n",
                    1},
        // The window keeps one of the two boxes; given both, hygroconv cannot tell which.
        CommandCase{"BothInputsAsOptions",
                    {"natgas", "--dewpoint", "20", "--lbmmscf", "3"},
                    "",
                    "",
                    "hygroconv: give one of --dewpoint and --lbmmscf, not both\n",
                    2},
        CommandCase{"RowWithBothInputs",
                    {"natgas", "--unit", "C"},
                    "dewpoint,lbmmscf\n0,3\n0,\n",
                    "dewpoint,lbmmscf" + kNatGasHeaderC +
                        "0,3,,,,,line 2: Both Dewpoint and Lbmmscf values entered\n"
                        "0,,0.00,289.00,6184.60,4710.70,\n",
                    "hygroconv: 1 of 2 rows refused (at line 2)\n",
                    1},
        CommandCase{"OneConversionAsJson",
                    {"natgas", "--unit", "C", "--dewpoint", "0", "--json"},
                    "",
                    "{\"dewpoint\":\"0\",\"dewpoint_degC\":0.00,\"water_content_lbmmscf\":289.00,"
                    "\"water_content_ppm_mol\":6184.60,\"water_content_mg_m3\":4710.70,"
                    "\"errors\":[]}\n",
                    "",
                    0},
        CommandCase{
            "NeedsNoTables",
            {"natgas", "--dewpoint", "32"},
            "",
            "Dewpoint  32.00 degF\nLbmmscf   289.00\nppm(mol)  6184.60\nmg/m3     4710.70\n",
            "",
            0},
        CommandCase{"UnlistedLinePressure",
                    {"natgas", "--psig", "12"},
                    "",
                    "",
                    "--psig: 12 is not one of the line pressures 0, 10, 20, 30, 40, 50, 75, 100, "
                    "125, 150, 175, 200, 225, 250, 275, 300, 350, 400, 450, 500, 600, 700, 800, "
                    "900, 1000, 1200, 1500\n" +
                        kHelp,
                    2}),
    [](const auto& info) { return std::string(info.param.name); });

// The options that read files as loggers and spreadsheets write them, each with its refusals.
const std::string kNatGasResultsC =
    "dewpoint_degC,water_content_lbmmscf,water_content_ppm_mol,water_content_mg_m3,error";
// The degree sign is written as its two UTF-8 bytes, and the literal is split behind them because
// a hex escape takes every hex digit that follows: with the C in the same literal, the escape
// would read it as a further digit.
const std::string kLoggerHeader =
    "Date Time,Temp (\xC2\xB0"
    "C),Dew Point (\xC2\xB0"
    "C),Pressure (hPa)";
// A whole argument list, subcommand included. "temp" and "c" in lower case stand for the header's
// "Temp" and "C", so the case also holds that column names match regardless of letter case. "Date
// Time" is given no --column and is carried through unchanged. Adjacent literals without a comma
// between them form one argument.
const std::vector<std::string> kLoggerColumns = {"rh",
                                                 "--unit",
                                                 "C",
                                                 "--pressure-unit",
                                                 "hPa",
                                                 "--column",
                                                 "dewpoint=Dew Point (\xC2\xB0"
                                                 "C)",
                                                 "--column",
                                                 "temperature=temp (\xC2\xB0"
                                                 "c)",
                                                 "--column",
                                                 "pressure=Pressure (hPa)"};

// The first list is taken by value, so the caller's own stays as it was and can be extended again
// for another run.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
    // The added options go behind the existing ones, which keeps the subcommand first.
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The logger row can be followed by hand: 2211.9625 / 4626.7261 is 47.81 %, and 2211.9625 /
// (101320 - 2211.9625) is 22318.70 ppmv, 1013.2 hPa being 101320 Pa. Each result is rounded from
// its full value and not from the one shown: at 10 psig the water content is 71.275, shown as
// 71,28, and 71.275 times 21.4 is the expected 1525,29, where 71.28 would give 1525,39.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineTest,
    ::testing::Values(
        // A logger's header: inputs by the names of its columns, the pressure in hPa; the other
        // columns carried through.
        CommandCase{"ColumnsByName", kLoggerColumns,
                    kLoggerHeader + "\n2024-05-01 08:00,31.5,19.1,1013.2\n2024-05-01 08:10,31.5,33,"
                                    "1013.2\n",
                    kLoggerHeader + kRhResultsC +
                        "2024-05-01 08:00,31.5,19.1,1013.2,19.10,31.50,47.81,22318.70,"
                        "2211.96250498,4626.72608865,19.10,31.50,47.81,22318.70,2211.96250498,"
                        "4626.72608865,\n2024-05-01 08:10,31.5,33,1013.2," +
                        kRhEmpty + ",line 3: Dewpoint value is greater than temperature\n",
                    "hygroconv: 1 of 2 rows refused (at line 3)\n", 1},
        // Each --column takes one value: the input file named after it stays the input.
        CommandCase{"ColumnBeforeTheInputFile",
                    {"natgas", "--unit", "C", "--column", "dewpoint=dp", "-"},
                    "dp\n-12.5\n",
                    "dp," + std::string("dewpoint_degC,water_content_lbmmscf,") +
                        "water_content_ppm_mol,water_content_mg_m3,error\n"
                        "-12.5,-12.50,111.88,2394.13,1823.56,\n",
                    "",
                    0},
        CommandCase{"ColumnNotInTheHeader",
                    {"natgas", "--column", "dewpoint=Dew Point"},
                    "time,dewpoint F\n1,2\n",
                    "",
                    "hygroconv: standard input: --column dewpoint=\"Dew Point\": the header row "
                    "has no column \"Dew Point\"\n",
                    2},
        CommandCase{"ColumnOfAnInputPresentByItsName",
                    {"natgas", "--column", "dewpoint=dp"},
                    "dp,Dewpoint\n1,2\n",
                    "",
                    "hygroconv: standard input: --column dewpoint=\"dp\": the input dewpoint is "
                    "also the column \"Dewpoint\"\n",
                    2},
        CommandCase{"TwoInputsOnOneColumn",
                    {"natgas", "--column", "dewpoint=lbmmscf"},
                    "lbmmscf\n1\n",
                    "",
                    "hygroconv: standard input: the column \"lbmmscf\" cannot be both dewpoint and "
                    "lbmmscf\n",
                    2},
        CommandCase{"ColumnOfAnUnknownInput",
                    {"natgas", "--column", "ppmv=x"},
                    "",
                    "",
                    "--column: ppmv is not one of the inputs dewpoint, lbmmscf, pressure\n" + kHelp,
                    2},
        CommandCase{"ColumnWithoutAName",
                    {"natgas", "--column", "dewpoint="},
                    "",
                    "",
                    "--column: \"dewpoint=\" is not INPUT=NAME\n" + kHelp,
                    2},
        CommandCase{"ColumnGivenTwice",
                    {"natgas", "--column", "dewpoint=a", "--column", "dewpoint=b"},
                    "",
                    "",
                    "hygroconv: --column gives the input dewpoint twice\n",
                    2},
        CommandCase{"ColumnWithValueOptions",
                    {"natgas", "--column", "dewpoint=a", "--dewpoint", "0"},
                    "",
                    "",
                    "hygroconv: --column names columns of an input file\n",
                    2},
        // CSV's rules with another delimiter: a field that holds it is quoted.
        CommandCase{"Semicolons",
                    {"natgas", "--unit", "C", "--delimiter", ";"},
                    "note;dewpoint\n\"a;b\";0\n",
                    "note;dewpoint;" + std::string("dewpoint_degC;water_content_lbmmscf;") +
                        "water_content_ppm_mol;water_content_mg_m3;error\n"
                        "\"a;b\";0;0.00;289.00;6184.60;4710.70;\n",
                    "",
                    0},
        // A tab by name, escaped or as it is, with CSV's quoting (unlike --tsv).
        CommandCase{"TabByName",
                    {"natgas", "--unit", "C", "--delimiter", "tab"},
                    "note\tdewpoint\n\"a\tb\"\t0\n",
                    "note\tdewpoint\tdewpoint_degC\twater_content_lbmmscf\twater_content_ppm_mol\t"
                    "water_content_mg_m3\terror\n\"a\tb\"\t0\t0.00\t289.00\t6184.60\t4710.70\t\n",
                    "",
                    0},
        CommandCase{"TabEscaped",
                    {"natgas", "--unit", "C", "--delimiter", "\\t"},
                    "dewpoint\n0\n",
                    "dewpoint\tdewpoint_degC\twater_content_lbmmscf\twater_content_ppm_mol\t"
                    "water_content_mg_m3\terror\n0\t0.00\t289.00\t6184.60\t4710.70\t\n",
                    "",
                    0},
        CommandCase{"TabAsItIs",
                    {"natgas", "--unit", "C", "--delimiter", "\t"},
                    "\"dew\tpoint\"\tdewpoint\nx\t0\n",
                    "\"dew\tpoint\"\tdewpoint\tdewpoint_degC\twater_content_lbmmscf\t"
                    "water_content_ppm_mol\twater_content_mg_m3\terror\nx\t0\t0.00\t289.00\t"
                    "6184.60\t4710.70\t\n",
                    "",
                    0},
        CommandCase{"DelimiterOfTwoBytes",
                    {"natgas", "--delimiter", "\xC2\xA7"},
                    "",
                    "",
                    "--delimiter: \"\xC2\xA7\" is not one character (a byte)\n" + kHelp,
                    2},
        CommandCase{"DelimiterAQuote",
                    {"natgas", "--delimiter", "\""},
                    "",
                    "",
                    "--delimiter: a quote, CR or LF cannot separate fields\n" + kHelp,
                    2},
        CommandCase{"DelimiterALineEnd",
                    {"natgas", "--delimiter", "\r"},
                    "",
                    "",
                    "--delimiter: a quote, CR or LF cannot separate fields\n" + kHelp,
                    2},
        CommandCase{"DelimiterInANumber",
                    {"natgas", "--delimiter", "."},
                    "",
                    "",
                    "--delimiter: \".\" is part of a number's text\n" + kHelp,
                    2},
        CommandCase{"DelimiterAndTsv",
                    {"natgas", "--delimiter", ";", "--tsv"},
                    "",
                    "",
                    "hygroconv: give --tsv or --delimiter, not both\n",
                    2},
        // A German export: semicolons and decimal commas, read and written; the comma is read
        // first, then a point as ever.
        CommandCase{"DecimalComma",
                    {"natgas", "--unit", "C", "--delimiter", ";", "--decimal-comma"},
                    "Zeit;dewpoint\n08:00;-12,5\n08:10;-12.5\n08:20;x\n",
                    "Zeit;dewpoint;dewpoint_degC;water_content_lbmmscf;water_content_ppm_mol;"
                    "water_content_mg_m3;error\n08:00;-12,5;-12,50;111,88;2394,13;1823,56;\n"
                    "08:10;-12.5;-12,50;111,88;2394,13;1823,56;\n08:20;x;;;;;line 4: Invalide "
                    "input character\n",
                    "hygroconv: 1 of 3 rows refused (at line 4)\n",
                    1},
        CommandCase{"DecimalCommaWithFullPrecision",
                    {"natgas", "--unit", "C", "--tsv", "--decimal-comma", "--full-precision"},
                    "dewpoint\n-12,5\n",
                    "dewpoint\t" + std::string("dewpoint_degC\twater_content_lbmmscf\t") +
                        "water_content_ppm_mol\twater_content_mg_m3\terror\n"
                        "-12,5\t-12,5\t111,875\t2394,125\t1823,5625\t\n",
                    "",
                    0},
        // JSON's numbers have a point.
        CommandCase{"DecimalCommaInJson",
                    {"natgas", "--unit", "C", "--delimiter", ";", "--decimal-comma", "--json"},
                    "dewpoint\n-12,5\n",
                    "{\"dewpoint\":\"-12,5\",\"dewpoint_degC\":-12.50,\"water_content_lbmmscf\":"
                    "111.88,\"water_content_ppm_mol\":2394.13,\"water_content_mg_m3\":1823.56,"
                    "\"errors\":[]}\n",
                    "",
                    0},
        CommandCase{
            "DecimalCommaOptions",
            {"natgas", "--unit", "C", "--decimal-comma", "--psig", "10,0", "--dewpoint", "-12,5"},
            "",
            "Dewpoint  -12,50 degC\nLbmmscf   71,28\nppm(mol)  1525,29\nmg/m3     "
            "1161,78\n",
            "",
            0},
        CommandCase{"DecimalCommaWithCommas",
                    {"natgas", "--decimal-comma"},
                    "",
                    "",
                    "hygroconv: --decimal-comma needs a delimiter other than the comma: add "
                    "--delimiter ';' (or another) or --tsv\n",
                    2},
        // One conversion from options has no line to name.
        CommandCase{"OneConversionAsARowNamesNoLine",
                    {"natgas", "--unit", "C", "--dewpoint", "99", "--json"},
                    "",
                    "{\"dewpoint\":\"99\",\"dewpoint_degC\":null,\"water_content_lbmmscf\":null,"
                    "\"water_content_ppm_mol\":null,\"water_content_mg_m3\":null,\"errors\":["
                    "\"Dewpoint value outside +20.0 / -40.0 limits\"]}\n",
                    "",
                    1},
        CommandCase{"OneConversionAsATsvRowNamesNoLine",
                    {"natgas", "--unit", "C", "--dewpoint", "99", "--tsv"},
                    "",
                    "dewpoint\t" + std::string("dewpoint_degC\twater_content_lbmmscf\t") +
                        "water_content_ppm_mol\twater_content_mg_m3\terror\n99\t\t\t\t\t"
                        "Dewpoint value outside +20.0 / -40.0 limits\n",
                    "",
                    1},
        // Exact SI units beside the windows' six, each with its atmospheric default.
        CommandCase{"Pascal",
                    {"rh", "--pressure-unit", "Pa", "--unit", "C", "--dewpoint", "10",
                     "--temperature", "20"},
                    "",
                    kRh10At20Lines,
                    "",
                    0},
        CommandCase{"Hectopascal",
                    {"rh", "--pressure-unit", "hpa", "--unit", "C", "--dewpoint", "10",
                     "--temperature", "20", "--inputs-at", "pressure"},
                    "",
                    kRh10At20Lines,
                    "",
                    0},
        // Several threads write what one does: here with an error row and a quoted line break.
        CommandCase{"Jobs",
                    {"natgas", "--unit", "C", "--jobs", "3"},
                    "time,dewpoint\n\"08:00\n\",1\"0\n08:10,0\n",
                    "time,dewpoint," + kNatGasResultsC +
                        "\n\"08:00\n\",,,,,,line 2: Malformed CSV: a quote inside an unquoted "
                        "field\n08:10,0,0.00,289.00,6184.60,4710.70,\n",
                    "hygroconv: 1 of 2 rows refused (at line 2)\n",
                    1},
        CommandCase{"NoJobs",
                    {"natgas", "--jobs", "0"},
                    "",
                    "",
                    "--jobs: Value 0 not in range 1 to 1024\n" + kHelp,
                    2}),
    [](const auto& info) { return std::string(info.param.name); });

// A barometer's 1013.2 hPa is not 101.32 KPa: the windows' KPa takes one bar as one standard
// atmosphere, so 101.32 KPa is 1.0132 atm, not 0.99995.
TEST(CommandLine, ABarometersHectopascalsAreNotTheWindowsKilopascals) {
    // The part both runs share. Only the pressure and its unit differ, so a difference in the
    // humidity can come from nothing else.
    const std::vector<std::string> dewpoint = {"rh",   "--unit",        "C",   "--dewpoint",
                                               "19.1", "--temperature", "31.5"};
    // 1013.2 hPa over 1013.25 is 0.99995 atmospheres, too close to one to change the second
    // decimal of the result.
    const ProgramRun hPa =
        RunProgram(kProgram, With(dewpoint, {"--pressure-unit", "hPa", "--pressure", "1013.2"}));
    // The same digits a user might get by converting the barometer's reading, entered in the unit
    // in which 100 counts as one atmosphere.
    const ProgramRun kPa =
        RunProgram(kProgram, With(dewpoint, {"--pressure-unit", "KPa", "--pressure", "101.32"}));
    // The search text holds the padding and the line end as well, so 47.81 has to be the whole
    // value of that line and not the start of a longer number. The output is printed when it is
    // not found.
    EXPECT_NE(hPa.out.find("%RH over water          47.81 %\n"), std::string::npos) << hPa.out;
    // The humidity rises with the pressure: 1.0132 / 0.99995 is 1.01325, and 47.81 times that is
    // 48.44.
    EXPECT_NE(kPa.out.find("%RH over water          48.44 %\n"), std::string::npos) << kPa.out;
}

// The help texts are searched for the statements users depend on and not compared whole, so other
// wording can change freely. Each phrase must stand on one line of the output, though: a line
// break within it would make the search fail.
TEST(CommandLine, HelpAndVersion) {
    const ProgramRun version = RunProgram(kProgram, {"--version"});
    // HYGRO_VERSION has to be a string literal, since it is joined to its neighbours by the
    // compiler.
    EXPECT_EQ(version.out, "hygroconv " HYGRO_VERSION "\n");
    EXPECT_EQ(version.status, 0);
    // --full-precision must be offered by every subcommand, so each one's own help is looked at.
    for (const char* sub : {"rh", "moisture", "natgas"}) {
        const ProgramRun help = RunProgram(kProgram, {sub, "--help"});
        EXPECT_NE(help.out.find("Usage: hygroconv " + std::string(sub)), std::string::npos);
        EXPECT_NE(help.out.find("--full-precision"), std::string::npos);
        EXPECT_EQ(help.status, 0);
    }
    const ProgramRun help = RunProgram(kProgram, {"rh", "--help"});
    EXPECT_NE(help.out.find("(default: atmospheric in the pressure unit)"), std::string::npos);
    // 14.7 is atmospheric pressure in psia alone. Shown as the default, it would be wrong for
    // anyone who chooses another unit.
    EXPECT_EQ(help.out.find("14.7"), std::string::npos);
    EXPECT_NE(help.out.find("bara, barg and KPa take one bar as one standard atmosphere"),
              std::string::npos);
    EXPECT_NE(help.out.find("a barometer's reading belongs in Pa or hPa"), std::string::npos);
    // The number of threads depends on the input, and the help has to say so, including that an
    // input other than a regular file gets a single thread unless --jobs is given.
    EXPECT_NE(help.out.find("every CPU for a regular file larger than 4 MiB, otherwise 1"),
              std::string::npos);
}

// The folder does not exist, so the path in the message shows which one was tried. It has to be
// the rh subcommand: natgas converts without the tables and would succeed whatever the folder.
TEST(CommandLine, TablesFolderFromTheEnvironment) {
    // The text after the arguments is standard input, empty here, and the list after it holds
    // settings for the program's environment.
    const ProgramRun run = RunProgram(kProgram, {"rh", "--dewpoint", "1", "--temperature", "2"}, "",
                                      {"HYGROCONV_DATA_DIR=/nonexistent/tables"});
    EXPECT_EQ(run.err,
              "hygroconv: cannot read the vapour pressure table /nonexistent/tables/water.dat\n");
    EXPECT_EQ(run.status, 2);
}

// status() follows symbolic links, so for a link this gives the bits of its target;
// symlink_status() would be needed for the link itself.
std::filesystem::perms Permissions(const std::string& path) {
    return std::filesystem::status(path).permissions();
}

// The shell runs `script` with the program as $0, for redirections a test cannot make otherwise.
ProgramRun RunShell(const std::string& script, const std::string& input = "") {
    // With -c, sh takes the argument after the script as $0, so scripts can say exec "$0" without
    // quoting the path. The exec matters: the program then takes the shell's place, with its
    // limits and redirections, and its exit status or signal is the one reported.
    return RunProgram("/bin/sh", {"-c", script, kProgram}, input);
}

// The whole output for a single dewpoint of 32 in the default unit, degF. The output tests compare
// with it, so a file cut short or written twice fails as surely as a wrong number.
const std::string kNatGas32 =
    "dewpoint,dewpoint_degF,water_content_lbmmscf,water_content_ppm_mol,"
    "water_content_mg_m3,error\n32,32.00,289.00,6184.60,4710.70,\n";

// One folder serves three runs in turn: one that writes the file, one that names this file as both
// input and output, and one whose folder is missing. The list of names at the end covers them all.
TEST(OutputFile, WrittenAndNeverTheInput) {
    const Folder folder;
    const std::string output = folder / "out.csv";
    const ProgramRun run = RunProgram(kProgram, {"natgas", "-o", output}, "dewpoint\n32\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(ReadText(output), kNatGas32);
    // The input is never overwritten by its own output.
    const ProgramRun same = RunProgram(kProgram, {"natgas", output, "-o", output});
    EXPECT_EQ(same.err, "hygroconv: the output file " + output + " is the input file\n");
    EXPECT_EQ(same.status, 2);
    // The folder "missing" is not there, and the program has to report that and not create it.
    const std::string missing = folder / "missing/out.csv";
    const ProgramRun unwritable =
        RunProgram(kProgram, {"natgas", "--dewpoint", "0", "-o", missing});
    EXPECT_EQ(unwritable.err,
              "hygroconv: cannot write " + missing + ": No such file or directory\n");
    EXPECT_EQ(unwritable.status, 2);
    // Neither a temporary file nor a folder may be left by any of the three runs.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"out.csv"});
}

// Standard output appended to the input would read its own rows back for ever.
TEST(OutputFile, StandardOutputIsNeverTheInput) {
    const Folder folder;
    const std::string input = folder / "in.csv";
    // A valid input that would convert if the program did not look where its output goes. It is
    // written again nowhere in the loop, so the second round also relies on the first having left
    // it alone.
    ASSERT_TRUE(WriteFile(input, "dewpoint\n32\n"));
    // The two ways to read the file that the output is appended to: named as an argument, and as
    // standard input. The shell opens it with >> before the program starts, so only the program
    // can notice that both are one file.
    for (const std::string redirection : {"\"$1\" >> \"$1\"", "< \"$1\" >> \"$1\""}) {
        // Calls the shell directly because the script needs a second argument: the program is $0
        // and the file is $1, quoted in the script so that its path may hold any character.
        const ProgramRun run =
            RunProgram("/bin/sh", {"-c", "exec \"$0\" natgas " + redirection, kProgram, input});
        EXPECT_EQ(run.status, 2) << redirection;
        // Only the common beginning of the message is checked.
        EXPECT_NE(run.err.find("standard output is the "), std::string::npos) << run.err;
        EXPECT_EQ(ReadText(input), "dewpoint\n32\n");
    }
}

// A run that ends in a usage error writes nothing over the file it was to write.
TEST(OutputFile, AFailedRunLeavesTheFileAsItWas) {
    const Folder folder;
    const std::string output = folder / "prev.csv";
    ASSERT_TRUE(WriteFile(output, "precious\n"));
    ASSERT_TRUE(WriteFile(folder / "nocolumn.csv", "time\n1\n"));
    ASSERT_TRUE(WriteFile(folder / "empty.csv", ""));
    // A directory can be opened for reading but not read, so the run fails at its first read and
    // not at opening the file.
    std::filesystem::create_directory(folder / "dir.csv");
    // Three failures at different points: a header that names no input, an input without a header,
    // and a read that fails. In each, the program must find the error before it puts anything in
    // place of the old output.
    for (const char* input : {"nocolumn.csv", "empty.csv", "dir.csv"}) {
        const ProgramRun run = RunProgram(kProgram, {"natgas", "-o", output, folder / input});
        EXPECT_EQ(run.status, 2) << input;
        // The old contents have to survive each round, as the file is written only once, before
        // the loop.
        EXPECT_EQ(ReadText(output), "precious\n") << input;
    }
    // A temporary file left behind by a failed run would show up as a further name. The expected
    // names are in alphabetical order.
    EXPECT_EQ(folder.names(),
              (std::vector<std::string>{"dir.csv", "empty.csv", "nocolumn.csv", "prev.csv"}));
}

// The file replaced keeps its permission bits; a new one gets those of the umask; a link stays a
// link and its target, which may not exist yet, receives the output.
TEST(OutputFile, ReplacedInPlaceThroughLinks) {
    const Folder folder;
    const std::string kept = folder / "kept.csv";
    ASSERT_TRUE(WriteFile(kept, "old\n"));
    // 0640 differs from what a new file gets under the usual umask of 022, which is 0644, so bits
    // that were not carried over would be noticed.
    std::filesystem::permissions(kept, std::filesystem::perms(0640));
    // A relative target is looked up from the folder the link is in, not from the working
    // directory. The program has to resolve it the same way, or it would write kept.csv somewhere
    // else.
    std::filesystem::create_symlink("kept.csv", folder / "link.csv");
    // later.csv does not exist yet; the run through this link has to create it.
    std::filesystem::create_symlink("later.csv", folder / "dangling.csv");
    // kept.csv is written twice, by its own name and then through link.csv, so the check of its
    // bits below covers both ways of replacing it.
    for (const char* name : {"kept.csv", "link.csv", "dangling.csv", "new.csv"}) {
        const ProgramRun run =
            RunProgram(kProgram, {"natgas", "-o", folder / name}, "dewpoint\n32\n");
        EXPECT_EQ(run.status, 0) << name;
        EXPECT_EQ(ReadText(folder / name), kNatGas32) << name;
    }
    EXPECT_EQ(Permissions(kept), std::filesystem::perms(0640));
    // Renaming a new file over the link's own name would give the right contents and yet lose the
    // link; these two checks tell the cases apart.
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.csv"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "dangling.csv"));
    EXPECT_EQ(ReadText(folder / "later.csv"), kNatGas32);
    // umask() can only be read by setting it, so it is set to 0 and put back at once. The value
    // applies to the whole process and is inherited by the programs it starts.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a umask of 022 this is 0644. A temporary file made with 0600 and merely renamed would
    // fail here.
    EXPECT_EQ(Permissions(folder / "new.csv"), std::filesystem::perms(0666 & ~mask));
    // Four names were written to, and later.csv came into being through the dangling link.
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"dangling.csv", "kept.csv", "later.csv",
                                                        "link.csv", "new.csv"}));
}

// What cannot be replaced, such as a FIFO, is written to as it is.
TEST(OutputFile, AFifoIsWrittenDirectly) {
    const Folder folder;
    const std::string fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    // Opening a FIFO waits until its other end is opened too, so the reader must already be on its
    // way when the program runs. It reads until the program closes its end, which is what lets
    // join() return.
    std::thread reader([&] { received = ReadText(fifo); });
    const ProgramRun run = RunProgram(kProgram, {"natgas", "-o", fifo}, "dewpoint\n32\n");
    reader.join();
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(received, kNatGas32);
    // Replacing the FIFO by a regular file would leave the reader without its data; it must still
    // be a FIFO, with nothing beside it in the folder.
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"fifo"});
}

// The smallest address space, in steps of 8 MB, in which a small run converts; 0 when none up to
// 256 MB does (a sanitizer build), for a test to skip.
int SmallRunMegabytes(const Folder& folder) {
    // A header and one row, so what is measured is nearly all the program itself: its libraries,
    // its tables and its fixed buffers.
    const std::string small = folder / "small.csv";
    // A file that cannot be written also gives 0, and so the caller skips.
    if (!WriteFile(small, "dewpoint,temperature\n10,20\n")) return 0;
    for (int megabytes = 16; megabytes <= 256; megabytes += 8) {
        // ulimit -v counts in units of 1024 bytes, hence the factor: 16 MB becomes 16384. The
        // paths stand unquoted in the script, so the folder's path must hold no spaces or
        // characters special to the shell.
        const ProgramRun run =
            RunShell("ulimit -v " + std::to_string(megabytes * 1024) + " && exec \"$0\" rh -o " +
                     folder / "small-out.csv" + " " + small);
        // Any other end, such as libraries that do not load or an allocation that fails, means the
        // limit was too low, and the next step is tried.
        if (run.status == 0) return megabytes;
    }
    return 0;
}

// A record needs memory in proportion to its bytes, with a small factor: one of a million empty
// fields converts in a few megabytes more than a small run.
TEST(Memory, ARecordOfAMillionEmptyFieldsNeedsAFewMegabytes) {
    const Folder folder;
    // Measured on the spot and not fixed, because the address space a small run needs depends on
    // the build and the system's libraries.
    const int base = SmallRunMegabytes(folder);
    if (base == 0) GTEST_SKIP() << "no small run under a limit of 256 MB (a sanitizer build?)";
    // A million commas make a million and one fields in 1,000,000 bytes. That stays below the
    // record limit of 1 MiB, 1,048,576 bytes, so the row is read in full and refused for its
    // number of fields, not for its length.
    ASSERT_TRUE(WriteFile(folder / "wide.csv",
                          "dewpoint,temperature\n" + std::string(1000000, ',') + "\n10,20\n"));
    // 16 MB more for about a million fields leaves some 16 bytes a field. A string object for
    // every field, typically 24 or 32 bytes even when empty, would not fit.
    const ProgramRun run =
        RunShell("ulimit -v " + std::to_string((base + 16) * 1024) + " && exec \"$0\" rh -o " +
                 folder / "out.csv" + " " + folder / "wide.csv");
    EXPECT_EQ(run.err, "hygroconv: 1 of 2 rows refused (at line 2)\n");
    EXPECT_EQ(run.status, 1);
}

// A standard descriptor closed by the caller is not taken by the output file, whose contents
// would then hold the messages.
TEST(OutputFile, AClosedStandardErrorTakesNoFile) {
    const Folder folder;
    const std::string output = folder / "out.txt";
    // 2>&- starts the program with descriptor 2 closed. A file opened next gets the lowest free
    // number, which would be 2, and the refusal message would then be written into it.
    const ProgramRun run = RunShell("exec \"$0\" natgas --dewpoint 99 -o " + output + " 2>&-");
    EXPECT_EQ(run.status, 1);
    // The refused value gives no result and its message has nowhere to go, so the file must be
    // empty.
    EXPECT_EQ(ReadText(output), "");
}

// Every output that fails is said, with exit status 2.
TEST(CommandLine, AFullStandardOutputIsAnError) {
    const Folder folder;
    ASSERT_TRUE(WriteFile(folder / "in.csv", "dewpoint\n32\n"));
    // Help and version texts are in the list because they are output like any other. The others
    // cover a single conversion as text and as JSON, and the conversion of a file.
    const std::vector<std::string> commands{"--help",
                                            "--version",
                                            "natgas --help",
                                            "natgas --dewpoint 32",
                                            "natgas --json --dewpoint 32",
                                            "natgas " + folder / "in.csv"};
    for (const std::string& args : commands) {
        // Every write to /dev/full fails for want of space. Short outputs may fail only when a
        // buffer is flushed at the end, so the program has to check that last flush too. The
        // arguments are left unquoted for the shell to split them into words.
        const ProgramRun run = RunShell("exec \"$0\" " + args + " > /dev/full");
        EXPECT_EQ(run.err, "hygroconv: cannot write standard output: No space left on device\n")
            << args;
        EXPECT_EQ(run.status, 2) << args;
    }
}

TEST(CommandLine, RefusedRowsAreCountedInGroupsOfThousands) {
    std::string input = "lbmmscf\n100\n";
    for (int i = 0; i < 1233; ++i) input += "x\n";
    const ProgramRun run = RunProgram(kProgram, {"natgas"}, input);
    EXPECT_EQ(run.err, "hygroconv: 1,233 of 1,234 rows refused (first at line 3)\n");
    EXPECT_EQ(run.status, 1);
}

// A header's checks take time in proportion to its size: a header of a MiB of distinct names
// (every name of one to four letters that fits) converts in a fraction of a second, where
// comparing each name with every other took minutes. The bound is on the CPU time, generous for
// any machine or build.
TEST(CommandLine, AHeaderOfAMiBOfDistinctNamesIsCheckedAtOnce) {
    std::string header;
    std::size_t names = 0;
    // What the generated names and their commas may take: 1,048,576 less the 9 bytes of
    // ",dewpoint", that is 1,048,567. The finished header thus stays within the record limit.
    const std::size_t room = (std::size_t{1} << 20) - std::string(",dewpoint").size();
    std::string name;
    // Names of one to three letters take 72,384 bytes with their commas; about 195,000 of the
    // 456,976 names of four letters fill the rest. No name this short can equal dewpoint, another
    // natgas input or a result column, which would be refused.
    for (std::size_t length = 1; length <= 4; ++length) {
        // The name as the digits of a number in base 26, 0 for a, with the first letter the most
        // significant.
        std::vector<int> letters(length, 0);
        // The count goes up in the loop's last part, which a break skips: a name that no longer
        // fits is not counted, and names stays equal to the number of commas in the header.
        for (bool more = true; more; ++names) {
            name.clear();
            for (const int letter : letters) name += static_cast<char>('a' + letter);
            // The extra byte is the comma that follows each name.
            if (header.size() + name.size() + 1 > room) break;
            header.append(name).append(",");
            std::size_t i = length;  // the next name of this length, the last letter first
            while (i > 0 && ++letters[i - 1] == 26) letters[--i] = 0;
            // Counting up with a carry: "az" sets its last letter back to a and raises the first,
            // giving "ba" with i at 1. After "zz" the carry runs out of the front, i is 0, and
            // this length is done.
            more = i > 0;
        }
        // The next length needs length + 1 letters and a comma. When that does not fit either, the
        // header is full.
        if (header.size() + length + 2 > room) break;
    }
    const Folder folder;
    // The header already ends in a comma, so dewpoint becomes its last column. The row's commas,
    // one for each generated name, put 32 under it with all other fields empty.
    ASSERT_TRUE(
        WriteFile(folder / "wide.csv", header + "dewpoint\n" + std::string(names, ',') + "32\n"));
    // ulimit -t limits the seconds of CPU time; a run that passes it is killed by a signal and
    // fails the check of the status. Time spent waiting on a busy machine does not count.
    const ProgramRun run = RunShell("ulimit -t 20 && exec \"$0\" natgas -o " + folder / "out.csv" +
                                    " " + folder / "wide.csv");
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string out = ReadText(folder / "out.csv");
    const std::string last = ",,32,32.00,289.00,6184.60,4710.70,\n";
    // Without this the subtraction below could wrap around for a short output, and substr() would
    // throw where a plain failure is wanted.
    ASSERT_GT(out.size(), last.size());
    EXPECT_EQ(out.substr(out.size() - last.size()), last);
}

// A record over the limit becomes an error row as soon as it passes it; the rest of its line is
// skipped, and the next line converts.
TEST(CommandLine, AnOverlongRowIsAnErrorRow) {
    const std::string input = "dewpoint,temperature\n" + std::string(3 << 20, '1') + "\r\n10,20\n";
    const ProgramRun run = RunProgram(kProgram, {"rh", "--unit", "C"}, input);
    // An overlong record keeps none of its fields: the row starts with two empty inputs. The row
    // after it must come out as if nothing had happened.
    EXPECT_EQ(run.out, kRhHeaderC + ",," + kRhEmpty +
                           ",line 2: Malformed CSV: a record longer than 1 MiB\n10,20," +
                           kRh10At20 + ",\n");
    EXPECT_EQ(run.err, "hygroconv: 1 of 2 rows refused (at line 2)\n");
    EXPECT_EQ(run.status, 1);
}

// Interrupted, hygroconv removes its temporary file, leaves the output file as it was, says how
// far it got and dies of the signal, so that the shell sees it. Each run is signalled while it
// waits for more input, having converted what it got.
class InterruptTest : public ::testing::TestWithParam<int> {};

// The parameter is the signal, and the same checks hold for each: the old file with its old
// contents and bits, and the count of rows in the message.
TEST_P(InterruptTest, LeavesTheOutputFileAsItWas) {
    const Folder folder;
    const std::string output = folder / "prev.csv";
    ASSERT_TRUE(WriteFile(output, "precious\n"));
    std::filesystem::permissions(output, std::filesystem::perms(0640));
    RunningProgram program(kProgram, {"natgas", "-o", output}, folder / "out", folder / "err");
    ASSERT_TRUE(program.started());
    // A header and two rows, with the input left open: at its end the program would finish
    // normally and put the new file in place.
    ASSERT_TRUE(program.write("dewpoint\n32\n20\n"));
    // The signal may go out only now. Sent earlier, it could reach the program before it handles
    // signals or before both rows are converted, and the count of 2 would be a matter of luck.
    ASSERT_TRUE(program.waitsForInput());
    program.send(GetParam());
    const ProgramRun run = program.wait();
    // The program must really die of the signal and not exit with a status of its own: a shell
    // stops a script or loop on the strength of this.
    EXPECT_EQ(run.signal, GetParam());
    EXPECT_EQ(ReadText(folder / "err"), "hygroconv: interrupted after 2 rows\n");
    EXPECT_EQ(ReadText(output), "precious\n");
    EXPECT_EQ(Permissions(output), std::filesystem::perms(0640));
    // err and out are the files that hold the run's own messages and output. Beyond them only the
    // old file may remain, so a temporary file would be noticed.
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"err", "out", "prev.csv"}));
}

// sigabbrev_np() is a glibc function that gives the name without SIG, such as INT or TERM, which
// is a valid end for a test's name.
INSTANTIATE_TEST_SUITE_P(Signals, InterruptTest, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// On standard output, an interrupted run has written whole rows only, all it had: rows longer
// than the output buffer are never cut where it fills.
TEST(Interrupt, StandardOutputGetsWholeRows) {
    const Folder folder;
    RunningProgram program(kProgram, {"natgas", "--unit", "C"}, folder / "out", folder / "err");
    ASSERT_TRUE(program.started());
    // 300 << 10 is 307,200 bytes: below the limit of 1 MiB for a record, and five such rows make
    // about 1.5 MB of output.
    const std::string note(300 << 10, 'n');
    std::string expected = "lbmmscf,note" + kNatGasHeaderC;
    ASSERT_TRUE(program.write("lbmmscf,note\n"));
    for (int row = 0; row < 5; ++row) {
        ASSERT_TRUE(program.write("100," + note + "\n"));
        expected += "100," + note + ",-13.94,100.00,2140.00,1630.00,\n";
    }
    // Once the program waits again, it has taken in all five rows, so the output after the signal
    // must hold all five and not merely some whole number of them.
    ASSERT_TRUE(program.waitsForInput());
    program.send(SIGTERM);
    const ProgramRun run = program.wait();
    EXPECT_EQ(run.signal, SIGTERM);
    EXPECT_EQ(ReadText(folder / "err"), "hygroconv: interrupted after 5 rows\n");
    const std::string out = ReadText(folder / "out");
    // Size and contents are checked apart, the contents by EXPECT_TRUE, so that a failure does not
    // print two strings of 1.5 MB.
    EXPECT_EQ(out.size(), expected.size());
    EXPECT_TRUE(out == expected);
}

// A second signal ends a run that cannot finish stopping at once: here the whole rows it holds
// fill a pipe that nobody reads.
TEST(Interrupt, ASecondSignalEndsItAtOnce) {
    const Folder folder;
    RunningProgram program(kProgram, {"natgas"}, "", folder / "err");
    ASSERT_TRUE(program.started());
    // The row is longer than a pipe holds by default on Linux, 64 KiB, so writing it out cannot
    // finish while nobody reads.
    ASSERT_TRUE(program.write("lbmmscf,note\n100," + std::string(300 << 10, 'n') + "\n"));
    ASSERT_TRUE(program.waitsForInput());
    // Nothing may have been written so far: the row is still held by the program. This is what
    // makes unread output, further down, a sign that the first signal was acted on.
    EXPECT_EQ(program.unreadOutput(), 0);
    program.send(SIGTERM);
    // The steady clock is not moved by changes to the system's time, so the wait ends after a
    // minute at the latest.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The second signal has to wait until the first has taken effect. Two equal signals sent in
    // quick succession can merge into one while the first is pending, and the program would then
    // see a single interrupt.
    while (program.unreadOutput() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_GT(program.unreadOutput(), 0);
    program.send(SIGTERM);
    const ProgramRun run = program.wait();
    EXPECT_EQ(run.signal, SIGTERM);
    // Without a number of rows, unlike the message of a run that stops in good order, since the
    // rows were not all written.
    EXPECT_EQ(ReadText(folder / "err"), "hygroconv: interrupted\n");
}

// A reader that has gone away ends the run as it does any program's: by SIGPIPE, in silence.
TEST(Interrupt, AClosedPipeEndsTheRunQuietly) {
    const Folder folder;
    RunningProgram program(kProgram, {"natgas"}, "", folder / "err");
    ASSERT_TRUE(program.started());
    // The reading end is closed before any input is sent, so the program's first write of results
    // already meets a pipe without a reader.
    program.closeOutput();
    ASSERT_TRUE(program.write("dewpoint\n32\n"));
    // The end of the input makes the program write what it holds; while it waited for more, it
    // might not touch the pipe at all.
    program.closeInput();
    const ProgramRun run = program.wait();
    EXPECT_EQ(run.signal, SIGPIPE);
    // A message here would appear whenever output is piped into a command that stops early, such
    // as head.
    EXPECT_EQ(ReadText(folder / "err"), "");
}

// The progress line appears on a terminal for an input of several megabytes, and never with
// --quiet or on a pipe. The megabytes are mostly a wide column carried through, so that the
// input converts quickly also in a sanitizer build on a slow, loaded machine.
TEST(CommandLine, ProgressLineOnlyOnATerminal) {
    std::string input = "lbmmscf,note\n";
    // Each row has 645 bytes, so 5 MiB take a little over 8,000 rows: few numbers to convert for
    // the size of the file.
    const std::string row = "100," + std::string(640, 'x') + "\n";
    while (input.size() < (std::size_t{5} << 20)) input += row;
    // The process id keeps test processes that run at the same time from using the same file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("hygroconv-progress-" + std::to_string(::getpid()) + ".csv");
    ASSERT_TRUE(test::WriteFile(file.string(), input));

    // The last argument gives the program a terminal for its messages; the calls without it use a
    // pipe.
    const ProgramRun terminal = RunProgram(kProgram, {"natgas", file.string()}, "", {}, true);
    EXPECT_EQ(terminal.status, 0);
    // Only fixed parts of the line are looked for, the rate and the time left, because its numbers
    // differ from run to run.
    EXPECT_NE(terminal.err.find(" rows/s"), std::string::npos) << terminal.err;
    EXPECT_NE(terminal.err.find("left"), std::string::npos) << terminal.err;
    const ProgramRun quiet =
        RunProgram(kProgram, {"natgas", "--quiet", file.string()}, "", {}, true);
    // Even on a terminal --quiet leaves nothing, not so much as an erased line's control
    // characters, as the comparison is with the exact text.
    EXPECT_EQ(quiet.err, "");
    const ProgramRun pipe = RunProgram(kProgram, {"natgas", file.string()});
    EXPECT_EQ(pipe.err, "");
    EXPECT_EQ(pipe.status, 0);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace hygro::test
