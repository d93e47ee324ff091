// hygroconv as its users run it: command lines and standard input against standard output,
// standard error and the exit status.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/run_program.h"
#include "tests/support/fixture_tables.h"

namespace hygro::test {
namespace {

const std::string kProgram = HYGROCONV_PATH;

// The result columns' names, and the error column, behind the input columns.
const std::string kRhResultsC =
    ",dewpoint_over_water_degC,temperature_over_water_degC,rh_over_water_pct,ppmv_over_water,"
    "wvp_over_water_Pa,swvp_over_water_Pa,frostpoint_over_ice_degC,temperature_over_ice_degC,"
    "rh_over_ice_pct,ppmv_over_ice,wvp_over_ice_Pa,swvp_over_ice_Pa,error\n";
const std::string kRhHeaderC = "dewpoint,temperature" + kRhResultsC;
const std::string kRh10At20 =
    "10.00,20.00,52.50,12269.45,1228.13338951,2339.24916053,"
    "10.00,20.00,52.50,12269.45,1228.13338951,2339.24916053";
const std::string kRhEmpty = ",,,,,,,,,,,";  // the twelve results, empty
const std::string kMoistureResultsC =
    ",dewpoint_over_water_degC,ppmv_over_water,ppmw_over_water,"
    "frostpoint_over_ice_degC,ppmv_over_ice,ppmw_over_ice,error\n";
const std::string kNatGasHeaderC =
    ",dewpoint_degC,water_content_lbmmscf,water_content_ppm_mol,water_content_mg_m3,error\n";
const std::string kHelp = "Run with --help for more information.\n";

struct CommandCase {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    std::string out;
    std::string err;
    int status;
    friend void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }
};

class CommandLineTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandLineTest, GivesTheOutputMessagesAndStatus) {
    const CommandCase& c = GetParam();
    const ProgramRun run = RunProgram(kProgram, c.args, c.input);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Rh, CommandLineTest,
    ::testing::Values(
        CommandCase{"OneConversion",
                    {"rh", "--unit", "C", "--dewpoint", "10", "--temperature", "20"},
                    "",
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
                    "SWVP over ice           2339.24916053 Pa\n",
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
                        ",Dewpoint value is greater than temperature\n1a,5," + kRhEmpty +
                        ",Invalid input character\n",
                    "",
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
            "\"errors\":[\"Dewpoint value is greater than temperature\"]}\n",
            "",
            1},
        CommandCase{"MalformedLinesAreErrorRowsAndTheRestConverts",
                    {"rh", "--unit", "C"},
                    "dewpoint,temperature\n10,2\"0\n10,20\n1,2,3\n\"10,20\n",
                    kRhHeaderC + ",," + kRhEmpty +
                        ",Malformed CSV at line 2: a quote inside an unquoted field\n10,20," +
                        kRh10At20 + ",\n,," + kRhEmpty +
                        ",Malformed CSV at line 4: 3 fields where the header has 2\n,," + kRhEmpty +
                        ",Malformed CSV at line 5: a quoted field that does not end\n",
                    "",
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
                    "\"swvp_over_ice_Pa\":null,\"errors\":[\"Invalid input character\"]}\n",
                    "",
                    1},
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
        CommandCase{"OneConversion",
                    {"moisture", "--ppmv", "1000"},
                    "",
                    "Dewpoint over water  -8.46 degF\n"
                    "PPMV over water      1000.000\n"
                    "PPMW over water      621.990\n"
                    "Frostpoint over ice  -4.37 degF\n"
                    "PPMV over ice        1000.000\n"
                    "PPMW over ice        621.990\n",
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
                        ",0.03,,,,,,,,PPMV input out of range\n"
                        ",,0.3,,,,,,,PPMW input out of range\n"
                        "1,2,,,,,,,,You can only enter ONE parameter\n"
                        ",,,,,,,,,No input values entered\n",
                    "",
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
                        "100,12,,,,,\"pressure must be one of the line pressures 0, 10, 20, 30, "
                        "40, 50, 75, 100, 125, 150, 175, 200, 225, 250, 275, 300, 350, 400, 450, "
                        "500, 600, 700, 800, 900, 1000, 1200, 1500 (psig)\"\n"
                        ",,,,,,\"pressure must be one of the line pressures 0, 10, 20, 30, 40, "
                        "50, 75, 100, 125, 150, 175, 200, 225, 250, 275, 300, 350, 400, 450, 500, "
                        "600, 700, 800, 900, 1000, 1200, 1500 (psig)\"\n",
                    "",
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

TEST(CommandLine, HelpAndVersion) {
    const ProgramRun version = RunProgram(kProgram, {"--version"});
    EXPECT_EQ(version.out, "hygroconv " HYGRO_VERSION "\n");
    EXPECT_EQ(version.status, 0);
    for (const char* sub : {"rh", "moisture", "natgas"}) {
        const ProgramRun help = RunProgram(kProgram, {sub, "--help"});
        EXPECT_NE(help.out.find("Usage: hygroconv " + std::string(sub)), std::string::npos);
        EXPECT_NE(help.out.find("--full-precision"), std::string::npos);
        EXPECT_EQ(help.status, 0);
    }
}

TEST(CommandLine, TablesFolderFromTheEnvironment) {
    const ProgramRun run = RunProgram(kProgram, {"rh", "--dewpoint", "1", "--temperature", "2"}, "",
                                      {"HYGROCONV_DATA_DIR=/nonexistent/tables"});
    EXPECT_EQ(run.err,
              "hygroconv: cannot read the vapour pressure table /nonexistent/tables/water.dat\n");
    EXPECT_EQ(run.status, 2);
}

TEST(CommandLine, OutputFile) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hygroconv-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string output = (dir / "out.csv").string();
    const ProgramRun run = RunProgram(kProgram, {"natgas", "-o", output}, "dewpoint\n32\n");
    EXPECT_EQ(run.status, 0);
    std::FILE* f = std::fopen(output.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char text[256] = {};
    const std::size_t n = std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    EXPECT_EQ(std::string(text, n),
              "dewpoint,dewpoint_degF,water_content_lbmmscf,water_content_ppm_mol,"
              "water_content_mg_m3,error\n32,32.00,289.00,6184.60,4710.70,\n");
    // The input is never overwritten by its own output.
    const ProgramRun same = RunProgram(kProgram, {"natgas", output, "-o", output});
    EXPECT_EQ(same.err, "hygroconv: the output file " + output + " is the input file\n");
    EXPECT_EQ(same.status, 2);
    // Into a folder of the test's own that is not there: /nonexistent is missing by custom only
    // (a program run with it as its home may make it).
    const std::string missing = (dir / "missing" / "out.csv").string();
    const ProgramRun unwritable =
        RunProgram(kProgram, {"natgas", "--dewpoint", "0", "-o", missing});
    EXPECT_EQ(unwritable.err,
              "hygroconv: cannot write " + missing + ": No such file or directory\n");
    EXPECT_EQ(unwritable.status, 2);
    std::filesystem::remove_all(dir);
}

// The progress line appears on a terminal for an input of several megabytes, and never with
// --quiet or on a pipe. The megabytes are mostly a wide column carried through, so that the
// input converts quickly also in a sanitizer build on a slow, loaded machine.
TEST(CommandLine, ProgressLineOnlyOnATerminal) {
    std::string input = "lbmmscf,note\n";
    const std::string row = "100," + std::string(640, 'x') + "\n";
    while (input.size() < (std::size_t{5} << 20)) input += row;
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("hygroconv-progress-" + std::to_string(::getpid()) + ".csv");
    ASSERT_TRUE(test::WriteFile(file.string(), input));

    const ProgramRun terminal = RunProgram(kProgram, {"natgas", file.string()}, "", {}, true);
    EXPECT_EQ(terminal.status, 0);
    EXPECT_NE(terminal.err.find(" rows/s"), std::string::npos) << terminal.err;
    EXPECT_NE(terminal.err.find("left"), std::string::npos) << terminal.err;
    const ProgramRun quiet =
        RunProgram(kProgram, {"natgas", "--quiet", file.string()}, "", {}, true);
    EXPECT_EQ(quiet.err, "");
    const ProgramRun pipe = RunProgram(kProgram, {"natgas", file.string()});
    EXPECT_EQ(pipe.err, "");
    EXPECT_EQ(pipe.status, 0);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace hygro::test
