// The shipped water.dat, whole, cut to its first 1000 lines (-100.0 to -0.1 degC) and empty,
// beside the shipped ice.dat: what the core, one press of GO in each calculator and hygroconv
// make of it. A value the table lacks fails the calculation; it never reads as a number.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calculators/moisture/moisture_logic.h"
#include "calculators/rh/rh_logic.h"
#include "tests/cli/run_program.h"
#include "tests/support/fixture_tables.h"
#include "tests/support/recording_messenger.h"

namespace hygro::test {
namespace {

namespace fs = std::filesystem;

std::string ShippedText(const char* name) {
    std::ifstream in(std::string(HYGRO_SOURCE_DIR) + "/data/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string FirstLines(const std::string& text, int count) {
    std::size_t end = 0;
    for (int i = 0; i < count; ++i) end = text.find('\n', end) + 1;
    return text.substr(0, end);
}

const std::vector<std::string> kFailed = {"Invalid input |Error"};

struct ShortTableCase {
    const char* name;
    std::string water;
    bool loads;
    bool hasSvpAt10;  // water table at 10 degC, slot 1100
    // Each press's messages; no message means results shown.
    std::vector<std::string> rh;            // 14 degF dewpoint at 68 degF
    std::vector<std::string> moistureDp;    // dewpoint 50 degF
    std::vector<std::string> moisturePpmv;  // PPMV 100000: a dewpoint of about 44 degC
    int status;                             // hygroconv moisture --dewpoint 50
    std::string err;                        // its standard error, DIR the data folder
    friend void PrintTo(const ShortTableCase& c, std::ostream* os) { *os << c.name; }
};

class ShortTableTest : public ::testing::TestWithParam<ShortTableCase> {
  protected:
    void SetUp() override {
        const char* tmp = std::getenv("TMPDIR");
        char pattern[] = "short-tables-XXXXXX";
        dir_ = fs::path(tmp && *tmp ? tmp : "/tmp") / pattern;
        std::string path = dir_.string();
        ASSERT_NE(mkdtemp(path.data()), nullptr);
        dir_ = path;
        ASSERT_TRUE(WriteFile((dir_ / "water.dat").string(), GetParam().water));
        ASSERT_TRUE(WriteFile((dir_ / "ice.dat").string(), ShippedText("ice.dat")));
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

TEST_P(ShortTableTest, NoNumberFromAValueTheTableLacks) {
    const ShortTableCase& c = GetParam();
    VapourTables tables;
    EXPECT_EQ(tables.LoadWaterTable((dir_ / "water.dat").string()), c.loads);
    ASSERT_TRUE(tables.LoadIceTable((dir_ / "ice.dat").string()));
    EXPECT_EQ(tables.SvpWater(10.0).has_value(), c.hasSvpAt10);

    RecordingMessenger messenger;
    rh::State rhState;
    const std::optional<rh::Results> rh =
        rh::Go({"14", "", "10", "14.7"}, rhState, tables, messenger, '.');
    EXPECT_EQ(messenger.textsAndTitles(), c.rh);
    ASSERT_TRUE(rh);
    EXPECT_EQ(rh->PpmvWater.empty(), !c.rh.empty()) << rh->PpmvWater;

    const auto moisture = [&](const moisture::Inputs& inputs, const std::vector<std::string>& shown,
                              const char* what) {
        messenger.clear();
        moisture::State state;
        const std::optional<moisture::Results> results =
            moisture::Go(inputs, state, tables, messenger, '.');
        EXPECT_EQ(messenger.textsAndTitles(), shown) << what;
        ASSERT_TRUE(results) << what;
        EXPECT_EQ(results->PpmvWater.empty(), !shown.empty()) << what << results->PpmvWater;
        if (shown.empty()) {
            EXPECT_NE(results->PpmvWater, "0.000") << what;
        }
    };
    moisture({"50", "", "", "14.7"}, c.moistureDp, "dewpoint");
    moisture({"", "100000", "", "14.7"}, c.moisturePpmv, "PPMV");

    const ProgramRun run =
        RunProgram(HYGROCONV_PATH, {"moisture", "--dewpoint", "50", "--data-dir", dir_.string()});
    EXPECT_EQ(run.status, c.status);
    std::string err = c.err;
    if (const std::size_t at = err.find("DIR"); at != std::string::npos) {
        err.replace(at, 3, dir_.string());
    }
    EXPECT_EQ(run.err, err);
    EXPECT_EQ(run.out.find("PPMV over water") != std::string::npos, c.status == 0) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    WaterDat, ShortTableTest,
    ::testing::Values(
        ShortTableCase{"Shipped", ShippedText("water.dat"), true, true, {}, {}, {}, 0, ""},
        ShortTableCase{"First1000Lines", FirstLines(ShippedText("water.dat"), 1000), true, false,
                       kFailed, kFailed, kFailed, 1, "hygroconv: Invalid input \n"},
        // A failed load, as a missing file is; the tables go on as they are.
        ShortTableCase{"Empty", "", false, false, kFailed, kFailed, kFailed, 2,
                       "hygroconv: cannot read the vapour pressure table DIR/water.dat\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hygro::test
