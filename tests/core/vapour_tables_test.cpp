#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/vapour_tables.h"
#include "tests/support/fixture_tables.h"

namespace hygro {
namespace {

namespace fs = std::filesystem;

class TempDir {
  public:
    TempDir() {
        char tmpl[] = "/tmp/hygro-tables-XXXXXX";
        path_ = mkdtemp(tmpl);
    }
    ~TempDir() { fs::remove_all(path_); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

  private:
    fs::path path_;
};

std::string Values(int count, int first = 1) {
    std::string text;
    for (int i = 0; i < count; ++i) text += std::to_string(first + i) + "\n";
    return text;
}

struct LoadCase {
    const char* name;
    std::string text;
    bool ok;
    // expected slots: {index, value}; other checks below
    std::vector<std::pair<int, double>> slots;
};

class LoadTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadTest, FillsSlotsAndReports) {
    const LoadCase& c = GetParam();
    TempDir dir;
    ASSERT_TRUE(test::WriteFile(dir.file("t.dat"), c.text));
    SvpTable table{};
    EXPECT_EQ(LoadSvpTable(dir.file("t.dat"), table), c.ok);
    for (auto [index, value] : c.slots) EXPECT_DOUBLE_EQ(table[index], value) << "slot " << index;
}

std::string WithBlankLines() {
    std::string text;
    for (int i = 1; i <= 2001; ++i) text += std::to_string(i) + (i % 3 ? "\n" : "\n\n\r\n  \n");
    return text;
}

std::string FifthIsZero() {
    std::string text = Values(4) + "0\n" + Values(1997, 5);
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Files, LoadTest,
    ::testing::Values(
        LoadCase{"Exactly2001", Values(2001), true, {{0, 1}, {1200, 1201}, {2000, 2001}}},
        LoadCase{"EmptyLinesSkipped", WithBlankLines(), true, {{0, 1}, {2000, 2001}}},
        LoadCase{"ZeroTakesNoSlot", FifthIsZero(), true, {{3, 4}, {4, 5}, {2000, 2001}}},
        LoadCase{"EmptyCommaFieldsTakeNoSlot",
                 "1,,2, ,3\n4 5\t6",
                 true,
                 {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 0}}},
        LoadCase{"FewerValuesLeaveZeros", Values(1500), true, {{1499, 1500}, {1500, 0}, {2000, 0}}},
        LoadCase{"OneTooManyFailsKeepingFirst2001", Values(2002), false, {{0, 1}, {2000, 2001}}},
        LoadCase{"ZeroAfterFullTableFails", Values(2001) + "0\n", false, {{2000, 2001}}},
        LoadCase{"NoFinalNewline", Values(2000) + "2001", true, {{2000, 2001}}},
        LoadCase{"TrailingBlankLinesAccepted", Values(2001) + "\n\n  \n", true, {{2000, 2001}}},
        LoadCase{"SignsPointsExponents",
                 "+1.5\n-2\n3e2\n.25\n",
                 true,
                 {{0, 1.5}, {1, -2}, {2, 300}, {3, 0.25}}},
        LoadCase{
            "GarbageFailsKeepingWhatCameBefore", "1\n2\nabc\n4\n", false, {{0, 1}, {1, 2}, {2, 0}}},
        LoadCase{"InfinityFails", "1\n1e999\n", false, {{0, 1}, {1, 0}}},
        LoadCase{"NanFails", "nan\n", false, {{0, 0}}},
        LoadCase{"BinaryBytesFail", std::string("1\n\x01\xff\x00\x7f\n", 7), false, {{0, 1}}},
        LoadCase{"HugeLineOfDigitsFails", std::string(10 * 1024 * 1024, '7'), false, {{0, 0}}},
        LoadCase{"EmptyFileLoadsNothing", "", true, {{0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoadSvpTable, MissingFileFailsAndLeavesTableZero) {
    SvpTable table{};
    EXPECT_FALSE(LoadSvpTable("/nonexistent/water.dat", table));
    EXPECT_EQ(table[0], 0.0);
}

TEST(LoadSvpTable, ClosesTheFileOnEveryPath) {
    // Thousands of loads, half of them failing, would run out of descriptors if one leaked.
    TempDir dir;
    ASSERT_TRUE(test::WriteFile(dir.file("bad.dat"), Values(2002)));
    ASSERT_TRUE(test::WriteFile(dir.file("good.dat"), Values(10)));
    for (int i = 0; i < 3000; ++i) {
        SvpTable table{};
        ASSERT_FALSE(LoadSvpTable(dir.file("bad.dat"), table));
        ASSERT_TRUE(LoadSvpTable(dir.file("good.dat"), table));
    }
}

TEST(LookupSvp, NearestGridPointHalvesToEven) {
    const SvpTable table = test::LinearTable(0.0, 1.0);  // slot k holds k
    struct Case {
        double t;
        std::optional<double> slot;
    };
    const Case cases[] = {
        {-100.0, 0.0},
        {100.0, 2000.0},
        {20.0, 1200.0},
        {0.04, 1000.0},
        {0.06, 1001.0},
        {-100.04, 0.0},
        {100.04, 2000.0},
        {-100.2, std::nullopt},
        {100.2, std::nullopt},
        {1e300, std::nullopt},
        {std::nan(""), std::nullopt},
        {-INFINITY, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(LookupSvp(table, c.t), c.slot) << "t = " << c.t;
    // Exact halves on the grid: x = (t + 100) * 10 is exactly 1200.5 and 1201.5 for these.
    EXPECT_EQ(LookupSvp(table, 20.05), 1200.0);
    EXPECT_EQ(LookupSvp(table, 20.15), 1202.0);
}

class InversionTest : public ::testing::Test {
  protected:
    VapourTables tables;
    void SetUp() override {
        tables.WaterSvp = test::LinearTable(100.0, 2.0);
        tables.IceSvp = test::LinearTable(50.0, 1.0);
    }
};

TEST_F(InversionTest, TableValuesAndHalfwayPoints) {
    const SvpTable& w = tables.WaterSvp;
    EXPECT_DOUBLE_EQ(*tables.DewpointFromVp(w[1200]).temperature, 20.0);
    EXPECT_DOUBLE_EQ(*tables.DewpointFromVp(w[0]).temperature, -100.0);
    EXPECT_NEAR(*tables.DewpointFromVp((w[1199] + w[1200]) / 2).temperature, 19.95, 1e-12);
    EXPECT_DOUBLE_EQ(*tables.DewpointFromVp(w[2000]).temperature, 100.0);
    EXPECT_DOUBLE_EQ(*tables.FrostpointFromVp(tables.IceSvp[2000]).temperature, 100.0);
    for (double vp : {w[1200], w[0], w[2000]}) EXPECT_FALSE(tables.DewpointFromVp(vp).aboveTable);
    EXPECT_FALSE(tables.FrostpointFromVp(tables.IceSvp[2000]).aboveTable);
}

TEST_F(InversionTest, BelowTheTableFails) {
    for (const InversionResult& r : {tables.FrostpointFromVp(49.0), tables.DewpointFromVp(99.0),
                                     tables.DewpointFromVp(std::nan(""))}) {
        EXPECT_EQ(r.temperature, std::nullopt);
        EXPECT_FALSE(r.aboveTable);
    }
}

// Above the table the inversion says so and gives 0.0; reporting it is the calculators' part.
TEST_F(InversionTest, AboveTheTableIsReported) {
    for (const InversionResult& r : {tables.FrostpointFromVp(1e6), tables.DewpointFromVp(1e6)}) {
        EXPECT_EQ(r.temperature, 0.0);
        EXPECT_TRUE(r.aboveTable);
    }
}

TEST_F(InversionTest, AllZeroTables) {
    tables.WaterSvp = SvpTable{};
    tables.IceSvp = SvpTable{};
    const InversionResult above = tables.FrostpointFromVp(100.0);
    EXPECT_EQ(above.temperature, 0.0);
    EXPECT_TRUE(above.aboveTable);
    // Nothing exceeds a zero vapour pressure either, and nothing lies below it.
    const InversionResult zero = tables.DewpointFromVp(0.0);
    EXPECT_EQ(zero.temperature, 0.0);
    EXPECT_FALSE(zero.aboveTable);
}

}  // namespace
}  // namespace hygro
