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
const std::string kMoisture1000PpmvLines =
    "Dewpoint over water  -8.46 degF\n"
    "PPMV over water      1000.000\n"
    "PPMW over water      621.990\n"
    "Frostpoint over ice  -4.37 degF\n"
    "PPMV over ice        1000.000\n"
    "PPMW over ice        621.990\n";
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
                        ",Dewpoint value is greater than temperature\n1a,5," + kRhEmpty +
                        ",Invalid input character\n",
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
            "\"errors\":[\"Dewpoint value is greater than temperature\"]}\n",
            "hygroconv: 1 of 2 rows refused (at line 3)\n",
            1},
        CommandCase{"MalformedLinesAreErrorRowsAndTheRestConverts",
                    {"rh", "--unit", "C"},
                    "dewpoint,temperature\n10,2\"0\n10,20\n1,2,3\n\"10,20\n",
                    kRhHeaderC + ",," + kRhEmpty +
                        ",Malformed CSV at line 2: a quote inside an unquoted field\n10,20," +
                        kRh10At20 + ",\n,," + kRhEmpty +
                        ",Malformed CSV at line 4: 3 fields where the header has 2\n,," + kRhEmpty +
                        ",Malformed CSV at line 5: a quoted field that does not end\n",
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
                    "\"swvp_over_ice_Pa\":null,\"errors\":[\"Invalid input character\"]}\n",
                    "hygroconv: 1 of 2 rows refused (at line 3)\n",
                    1},
        CommandCase{"CrOnlyLineEnds",
                    {"rh", "--unit", "C"},
                    "dewpoint,temperature\r10,20\r25,20\r",
                    kRhHeaderC + "10,20," + kRh10At20 + ",\n25,20," + kRhEmpty +
                        ",Dewpoint value is greater than temperature\n",
                    "hygroconv: 1 of 2 rows refused (at line 3)\n",
                    1},
        // The summary is a result, not progress: --quiet keeps it.
        CommandCase{
            "OneRowOfOneRefused",
            {"rh", "--quiet", "--unit", "C"},
            "dewpoint,temperature\n25,20\n",
            kRhHeaderC + "25,20," + kRhEmpty + ",Dewpoint value is greater than temperature\n",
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
                        ",0.03,,,,,,,,PPMV input out of range\n"
                        ",,0.3,,,,,,,PPMW input out of range\n"
                        "1,2,,,,,,,,You can only enter ONE parameter\n"
                        ",,,,,,,,,No input values entered\n",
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
                        "0,3,,,,,Both Dewpoint and Lbmmscf values entered\n"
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
    const ProgramRun help = RunProgram(kProgram, {"rh", "--help"});
    EXPECT_NE(help.out.find("(default: atmospheric in the pressure unit)"), std::string::npos);
    EXPECT_EQ(help.out.find("14.7"), std::string::npos);
}

TEST(CommandLine, TablesFolderFromTheEnvironment) {
    const ProgramRun run = RunProgram(kProgram, {"rh", "--dewpoint", "1", "--temperature", "2"}, "",
                                      {"HYGROCONV_DATA_DIR=/nonexistent/tables"});
    EXPECT_EQ(run.err,
              "hygroconv: cannot read the vapour pressure table /nonexistent/tables/water.dat\n");
    EXPECT_EQ(run.status, 2);
}

// A folder of the test's own, removed at its end.
class Folder {
  public:
    Folder()
        : path_(std::filesystem::temp_directory_path() /
                ("hygroconv-test-" + std::to_string(::getpid()) + "-" + std::to_string(count_++))) {
        std::filesystem::create_directories(path_);
    }
    ~Folder() { std::filesystem::remove_all(path_); }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    // The names in the folder, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    static inline int count_ = 0;
    std::filesystem::path path_;
};

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::filesystem::perms Permissions(const std::string& path) {
    return std::filesystem::status(path).permissions();
}

// The shell runs `script` with the program as $0, for redirections a test cannot make otherwise.
ProgramRun RunShell(const std::string& script, const std::string& input = "") {
    return RunProgram("/bin/sh", {"-c", script, kProgram}, input);
}

const std::string kNatGas32 =
    "dewpoint,dewpoint_degF,water_content_lbmmscf,water_content_ppm_mol,"
    "water_content_mg_m3,error\n32,32.00,289.00,6184.60,4710.70,\n";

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
    const std::string missing = folder / "missing/out.csv";
    const ProgramRun unwritable =
        RunProgram(kProgram, {"natgas", "--dewpoint", "0", "-o", missing});
    EXPECT_EQ(unwritable.err,
              "hygroconv: cannot write " + missing + ": No such file or directory\n");
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"out.csv"});
}

// Standard output appended to the input would read its own rows back for ever.
TEST(OutputFile, StandardOutputIsNeverTheInput) {
    const Folder folder;
    const std::string input = folder / "in.csv";
    ASSERT_TRUE(WriteFile(input, "dewpoint\n32\n"));
    for (const std::string redirection : {"\"$1\" >> \"$1\"", "< \"$1\" >> \"$1\""}) {
        const ProgramRun run =
            RunProgram("/bin/sh", {"-c", "exec \"$0\" natgas " + redirection, kProgram, input});
        EXPECT_EQ(run.status, 2) << redirection;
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
    std::filesystem::create_directory(folder / "dir.csv");
    for (const char* input : {"nocolumn.csv", "empty.csv", "dir.csv"}) {
        const ProgramRun run = RunProgram(kProgram, {"natgas", "-o", output, folder / input});
        EXPECT_EQ(run.status, 2) << input;
        EXPECT_EQ(ReadText(output), "precious\n") << input;
    }
    EXPECT_EQ(folder.names(),
              (std::vector<std::string>{"dir.csv", "empty.csv", "nocolumn.csv", "prev.csv"}));
}

// The file replaced keeps its permission bits; a new one gets those of the umask; a link stays a
// link and its target, which may not exist yet, receives the output.
TEST(OutputFile, ReplacedInPlaceThroughLinks) {
    const Folder folder;
    const std::string kept = folder / "kept.csv";
    ASSERT_TRUE(WriteFile(kept, "old\n"));
    std::filesystem::permissions(kept, std::filesystem::perms(0640));
    std::filesystem::create_symlink("kept.csv", folder / "link.csv");
    std::filesystem::create_symlink("later.csv", folder / "dangling.csv");
    for (const char* name : {"kept.csv", "link.csv", "dangling.csv", "new.csv"}) {
        const ProgramRun run =
            RunProgram(kProgram, {"natgas", "-o", folder / name}, "dewpoint\n32\n");
        EXPECT_EQ(run.status, 0) << name;
        EXPECT_EQ(ReadText(folder / name), kNatGas32) << name;
    }
    EXPECT_EQ(Permissions(kept), std::filesystem::perms(0640));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.csv"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "dangling.csv"));
    EXPECT_EQ(ReadText(folder / "later.csv"), kNatGas32);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(Permissions(folder / "new.csv"), std::filesystem::perms(0666 & ~mask));
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"dangling.csv", "kept.csv", "later.csv",
                                                        "link.csv", "new.csv"}));
}

// What cannot be replaced, such as a FIFO, is written to as it is.
TEST(OutputFile, AFifoIsWrittenDirectly) {
    const Folder folder;
    const std::string fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = ReadText(fifo); });
    const ProgramRun run = RunProgram(kProgram, {"natgas", "-o", fifo}, "dewpoint\n32\n");
    reader.join();
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(received, kNatGas32);
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"fifo"});
}

// A run that runs out of memory says so, and its output file stays as it was. The address space
// is limited to a little more than a small run needs (found by trying), and a record of a million
// empty fields needs tens of megabytes more.
TEST(OutputFile, OutOfMemoryIsSaidAndLeavesTheFile) {
    const Folder folder;
    const std::string output = folder / "prev.csv";
    ASSERT_TRUE(WriteFile(output, "precious\n"));
    ASSERT_TRUE(WriteFile(folder / "small.csv", "dewpoint,temperature\n10,20\n"));
    ASSERT_TRUE(WriteFile(folder / "wide.csv",
                          "dewpoint,temperature\n" + std::string(1000000, ',') + "\n10,20\n"));
    const auto runLimited = [&](int megabytes, const std::string& out, const char* input) {
        return RunShell("ulimit -v " + std::to_string(megabytes * 1024) + " && exec \"$0\" rh -o " +
                        out + " " + folder / input);
    };
    int base = 0;
    for (int megabytes = 16; megabytes <= 256 && base == 0; megabytes += 8) {
        if (runLimited(megabytes, folder / "small-out.csv", "small.csv").status == 0) {
            base = megabytes;
        }
    }
    if (base == 0) GTEST_SKIP() << "no small run under a limit of 256 MB (a sanitizer build?)";
    const ProgramRun run = runLimited(base + 8, output, "wide.csv");
    EXPECT_EQ(run.err, "hygroconv: out of memory\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(ReadText(output), "precious\n");
    EXPECT_EQ(folder.names(),
              (std::vector<std::string>{"prev.csv", "small-out.csv", "small.csv", "wide.csv"}));
}

// A standard descriptor closed by the caller is not taken by the output file, whose contents
// would then hold the messages.
TEST(OutputFile, AClosedStandardErrorTakesNoFile) {
    const Folder folder;
    const std::string output = folder / "out.txt";
    const ProgramRun run = RunShell("exec \"$0\" natgas --dewpoint 99 -o " + output + " 2>&-");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(ReadText(output), "");
}

// Every output that fails is said, with exit status 2.
TEST(CommandLine, AFullStandardOutputIsAnError) {
    const Folder folder;
    ASSERT_TRUE(WriteFile(folder / "in.csv", "dewpoint\n32\n"));
    const std::vector<std::string> commands{"--help",
                                            "--version",
                                            "natgas --help",
                                            "natgas --dewpoint 32",
                                            "natgas --json --dewpoint 32",
                                            "natgas " + folder / "in.csv"};
    for (const std::string& args : commands) {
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

// A record over the limit becomes an error row as soon as it passes it; the rest of its line is
// skipped, and the next line converts.
TEST(CommandLine, AnOverlongRowIsAnErrorRow) {
    const std::string input = "dewpoint,temperature\n" + std::string(3 << 20, '1') + "\r\n10,20\n";
    const ProgramRun run = RunProgram(kProgram, {"rh", "--unit", "C"}, input);
    EXPECT_EQ(run.out, kRhHeaderC + ",," + kRhEmpty +
                           ",Malformed CSV at line 2: a record longer than 1 MiB\n10,20," +
                           kRh10At20 + ",\n");
    EXPECT_EQ(run.err, "hygroconv: 1 of 2 rows refused (at line 2)\n");
    EXPECT_EQ(run.status, 1);
}

// Interrupted, hygroconv removes its temporary file, leaves the output file as it was, says how
// far it got and dies of the signal, so that the shell sees it. Each run is signalled while it
// waits for more input, having converted what it got.
class InterruptTest : public ::testing::TestWithParam<int> {};

TEST_P(InterruptTest, LeavesTheOutputFileAsItWas) {
    const Folder folder;
    const std::string output = folder / "prev.csv";
    ASSERT_TRUE(WriteFile(output, "precious\n"));
    std::filesystem::permissions(output, std::filesystem::perms(0640));
    RunningProgram program(kProgram, {"natgas", "-o", output}, folder / "out", folder / "err");
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.write("dewpoint\n32\n20\n"));
    ASSERT_TRUE(program.waitsForInput());
    program.send(GetParam());
    const ProgramRun run = program.wait();
    EXPECT_EQ(run.signal, GetParam());
    EXPECT_EQ(ReadText(folder / "err"), "hygroconv: interrupted after 2 rows\n");
    EXPECT_EQ(ReadText(output), "precious\n");
    EXPECT_EQ(Permissions(output), std::filesystem::perms(0640));
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"err", "out", "prev.csv"}));
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptTest, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// On standard output, an interrupted run has written whole rows only, all it had: rows longer
// than the output buffer are never cut where it fills.
TEST(Interrupt, StandardOutputGetsWholeRows) {
    const Folder folder;
    RunningProgram program(kProgram, {"natgas", "--unit", "C"}, folder / "out", folder / "err");
    ASSERT_TRUE(program.started());
    const std::string note(300 << 10, 'n');
    std::string expected = "lbmmscf,note" + kNatGasHeaderC;
    ASSERT_TRUE(program.write("lbmmscf,note\n"));
    for (int row = 0; row < 5; ++row) {
        ASSERT_TRUE(program.write("100," + note + "\n"));
        expected += "100," + note + ",-13.94,100.00,2140.00,1630.00,\n";
    }
    ASSERT_TRUE(program.waitsForInput());
    program.send(SIGTERM);
    const ProgramRun run = program.wait();
    EXPECT_EQ(run.signal, SIGTERM);
    EXPECT_EQ(ReadText(folder / "err"), "hygroconv: interrupted after 5 rows\n");
    const std::string out = ReadText(folder / "out");
    EXPECT_EQ(out.size(), expected.size());
    EXPECT_TRUE(out == expected);
}

// A second signal ends a run that cannot finish stopping at once: here the whole rows it holds
// fill a pipe that nobody reads.
TEST(Interrupt, ASecondSignalEndsItAtOnce) {
    const Folder folder;
    RunningProgram program(kProgram, {"natgas"}, "", folder / "err");
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.write("lbmmscf,note\n100," + std::string(300 << 10, 'n') + "\n"));
    ASSERT_TRUE(program.waitsForInput());
    EXPECT_EQ(program.unreadOutput(), 0);
    program.send(SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (program.unreadOutput() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_GT(program.unreadOutput(), 0);
    program.send(SIGTERM);
    const ProgramRun run = program.wait();
    EXPECT_EQ(run.signal, SIGTERM);
    EXPECT_EQ(ReadText(folder / "err"), "hygroconv: interrupted\n");
}

// A reader that has gone away ends the run as it does any program's: by SIGPIPE, in silence.
TEST(Interrupt, AClosedPipeEndsTheRunQuietly) {
    const Folder folder;
    RunningProgram program(kProgram, {"natgas"}, "", folder / "err");
    ASSERT_TRUE(program.started());
    program.closeOutput();
    ASSERT_TRUE(program.write("dewpoint\n32\n"));
    program.closeInput();
    const ProgramRun run = program.wait();
    EXPECT_EQ(run.signal, SIGPIPE);
    EXPECT_EQ(ReadText(folder / "err"), "");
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
