#include <gtest/gtest.h>

#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>

#include "core/vapour_tables.h"
#include "tests/support/fixture_tables.h"

namespace hygro {
namespace {

namespace fs = std::filesystem;

class TempDir {
  public:
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "hygro-tables-XXXXXX").string();
        path_ = mkdtemp(tmpl.data());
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

// The file and its bytes in memory load alike.
TEST_P(LoadTest, FillsSlotsAndReports) {
    const LoadCase& c = GetParam();
    TempDir dir;
    ASSERT_TRUE(test::WriteFile(dir.file("t.dat"), c.text));
    SvpTable fromFile{};
    EXPECT_EQ(LoadSvpTable(dir.file("t.dat"), fromFile), c.ok);
    for (auto [index, value] : c.slots) EXPECT_EQ(fromFile[index], value) << "slot " << index;
    SvpTable fromBytes{};
    EXPECT_EQ(ParseSvpTable(c.text, fromBytes), c.ok);
    EXPECT_EQ(fromBytes, fromFile);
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

// A number of `length` characters with the value 1.
std::string LongOne(std::size_t length) {
    return "1." + std::string(length - 2, '0');
}

const std::string kByteOrderMark = "\xEF\xBB\xBF";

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
        LoadCase{"EmptyFieldAfterFullTableFails", Values(2001) + ",\n", false, {{2000, 2001}}},
        LoadCase{"NoFinalNewline", Values(2000) + "2001", true, {{2000, 2001}}},
        LoadCase{"TrailingBlankLinesAccepted", Values(2001) + "\n\n  \n", true, {{2000, 2001}}},
        LoadCase{"SignsPointsExponents",
                 "+.5\n1.5\n+2E0\n3e2\n4.5e+2\n",
                 true,
                 {{0, 0.5}, {1, 1.5}, {2, 2}, {3, 300}, {4, 450}}},
        LoadCase{
            "GarbageFailsKeepingWhatCameBefore", "1\n2\nabc\n4\n", false, {{0, 1}, {1, 2}, {2, 0}}},
        LoadCase{"NumberRunningIntoGarbageFails", "1\n2x\n", false, {{0, 1}, {1, 0}}},
        LoadCase{"InfinityFails", "1\n1e999\n", false, {{0, 1}, {1, 0}}},
        LoadCase{"NanFails", "nan\n", false, {{0, 0}}},
        LoadCase{"BinaryBytesFail", std::string("1\n\x01\xff\x00\x7f\n", 7), false, {{0, 1}}},
        LoadCase{"HugeLineOfDigitsFails", std::string(10 * 1024 * 1024, '7'), false, {{0, 0}}},
        // A file without a value is no table; one with fewer values than slots is.
        LoadCase{"EmptyFileFails", "", false, {{0, 0}}},
        LoadCase{"BlankFileFails", "\n \n\t\r\n", false, {{0, 0}}},
        LoadCase{"OnlyZerosFail", "0\n0,0\n-0\n", false, {{0, 0}}},
        LoadCase{"OneValueLoads", "7\n", true, {{0, 7}, {1, 0}}},
        // Number texts of any reasonable length; too small for a double reads as the nearest.
        LoadCase{"LongestNumberAccepted", LongOne(4096) + "\n2\n", true, {{0, 1}, {1, 2}}},
        LoadCase{"LongerNumberFails", LongOne(4097) + "\n2\n", false, {{0, 0}}},
        LoadCase{"TooSmallForADoubleReadsAsNearest",
                 "1e-400\n4e-324\n1\n",
                 true,
                 {{0, 4.9406564584124654e-324}, {1, 1}, {2, 0}}},
        // Editors' marks: a byte-order mark first, one end-of-file mark last.
        LoadCase{
            "ByteOrderMarkAccepted", kByteOrderMark + Values(2001), true, {{0, 1}, {2000, 2001}}},
        LoadCase{"EndOfFileMarkAccepted", Values(2001) + "\x1A", true, {{0, 1}, {2000, 2001}}},
        LoadCase{"BothMarksRightAfterNumbers", kByteOrderMark + "1\n2\x1A", true, {{0, 1}, {1, 2}}},
        LoadCase{"OnlyTheMarksFail", kByteOrderMark + "\x1A", false, {{0, 0}}},
        LoadCase{"EndOfFileMarkBeforeTheEndFails", "1\n\x1A\n", false, {{0, 1}}},
        LoadCase{
            "ByteOrderMarkAfterTheStartFails", "1\n" + kByteOrderMark + "2\n", false, {{0, 1}}},
        // A table is positive and rises; one that does not is left as a missing file leaves it.
        LoadCase{"NegativeValuesFail", "-1\n-2\n-3\n", false, {{0, 0}, {1, 0}}},
        LoadCase{"FallingValuesFail", Values(1999, 3) + "2\n1\n", false, {{0, 0}, {2000, 0}}},
        LoadCase{"RepeatedValueFails", "1\n2\n2\n3\n", false, {{0, 0}, {1, 0}}},
        LoadCase{"NegativeFirstValueFails", "-1\n2\n3\n", false, {{0, 0}}},
        LoadCase{"FallingBeforeAFailureKeepsNothing", "2\n1\nabc\n", false, {{0, 0}}},
        LoadCase{"OverfullFallingKeepsNothing", "5\n" + Values(2001), false, {{0, 0}, {1, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The loader reads a file in pieces of 64 KiB: a number, a mark or a run of blanks across the
// end of a piece reads as it does in one piece.
TEST(LoadSvpTable, PiecesOfTheFileJoinUp) {
    constexpr std::size_t kPiece = 64 * 1024;
    struct Case {
        std::string text;
        bool ok;
        double first;
    };
    const auto pad = [](std::size_t length, char c = ' ') { return std::string(length, c); };
    std::vector<Case> cases;
    for (std::size_t cut = 0; cut <= 8; ++cut) {
        cases.push_back({pad(kPiece - cut) + "12.5e-1\n22.5\n", true, 1.25});
        cases.push_back({pad(kPiece - cut, '\n') + "12.5e-1,22.5", true, 1.25});
    }
    for (std::size_t cut : {1, 2, 3, 100, 4095, 4096}) {
        cases.push_back({pad(kPiece - cut) + LongOne(4096) + "\n22.5\n", true, 1.0});
    }
    cases.push_back({pad(kPiece - 4000) + LongOne(4097) + "\n22.5\n", false, 0.0});
    // The end-of-file mark last in the first piece, first in the second, and not last.
    cases.push_back({"1\n" + pad(kPiece - 3) + "\x1A", true, 1.0});
    cases.push_back({"1\n" + pad(kPiece - 2) + "\x1A", true, 1.0});
    cases.push_back({"1\n" + pad(kPiece - 3) + "\x1A" + "1", false, 1.0});
    cases.push_back({pad(3 * kPiece) + "1", true, 1.0});
    TempDir dir;
    for (const Case& c : cases) {
        ASSERT_TRUE(test::WriteFile(dir.file("t.dat"), c.text));
        SvpTable fromFile{}, fromBytes{};
        EXPECT_EQ(LoadSvpTable(dir.file("t.dat"), fromFile), c.ok) << c.text.size();
        EXPECT_EQ(fromFile[0], c.first) << c.text.size();
        EXPECT_EQ(ParseSvpTable(c.text, fromBytes), c.ok) << c.text.size();
        EXPECT_EQ(fromBytes, fromFile) << c.text.size();
    }
}

TEST(LoadSvpTable, MissingFileFailsAndLeavesTableZero) {
    SvpTable table{};
    EXPECT_FALSE(LoadSvpTable("/nonexistent/water.dat", table));
    EXPECT_EQ(table[0], 0.0);
}

// Only a regular file that reads to its end is a data file; nothing else may keep the loader
// waiting (a FIFO without a writer, a device that never ends).
TEST(LoadSvpTable, RefusesWhatIsNotARegularFileAtOnce) {
    TempDir dir;
    ASSERT_TRUE(test::WriteFile(dir.file("good.dat"), Values(3)));
    ASSERT_EQ(mkfifo(dir.file("fifo.dat").c_str(), 0600), 0);
    fs::create_directory(dir.file("folder.dat"));
    fs::create_symlink("/dev/zero", dir.file("zero.dat"));
    fs::create_symlink(dir.file("good.dat"), dir.file("link.dat"));
    fs::create_symlink(dir.file("missing.dat"), dir.file("dangling.dat"));
    const std::pair<const char*, bool> cases[] = {
        {"fifo.dat", false},     {"folder.dat", false}, {"zero.dat", false},
        {"dangling.dat", false}, {"link.dat", true},
    };
    for (const auto& [name, ok] : cases) {
        SvpTable table{};
        EXPECT_EQ(LoadSvpTable(dir.file(name), table), ok) << name;
        EXPECT_EQ(table[2], ok ? 3.0 : 0.0) << name;
    }
    for (const char* device : {"/dev/null", "/dev/zero", "/dev/urandom"}) {
        SvpTable table{};
        EXPECT_FALSE(LoadSvpTable(device, table)) << device;
    }
}

// A regular file whose reading fails (here: the process's own memory from address 0) is no table,
// although nothing was read from it.
TEST(LoadSvpTable, ReadErrorFails) {
    SvpTable table{};
    EXPECT_FALSE(LoadSvpTable("/proc/self/mem", table));
    EXPECT_EQ(table, SvpTable{});
}

TEST(LoadSvpTable, TableThatDoesNotRiseLeavesTheTableAsItWas) {
    TempDir dir;
    ASSERT_TRUE(test::WriteFile(dir.file("falling.dat"), "3\n2\n1\n"));
    SvpTable table = test::LinearTable(10, 1);
    EXPECT_FALSE(LoadSvpTable(dir.file("falling.dat"), table));
    EXPECT_EQ(table, test::LinearTable(10, 1));
}

// The descriptors this process has open.
std::ptrdiff_t OpenDescriptors() {
    return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
}

// Counted, not run out of: how many descriptors a process may open differs from machine to
// machine (often 1,024, on some a million), so running out proves nothing where the limit is high.
TEST(LoadSvpTable, ClosesTheFileOnEveryPath) {
    TempDir dir;
    ASSERT_TRUE(test::WriteFile(dir.file("bad.dat"), Values(2002)));
    ASSERT_TRUE(test::WriteFile(dir.file("good.dat"), Values(10)));
    ASSERT_TRUE(test::WriteFile(dir.file("falling.dat"), "2\n1\n"));
    const std::ptrdiff_t before = OpenDescriptors();
    for (int i = 0; i < 10; ++i) {
        SvpTable table{};
        ASSERT_FALSE(LoadSvpTable(dir.file("bad.dat"), table));
        ASSERT_FALSE(LoadSvpTable(dir.file("falling.dat"), table));
        ASSERT_FALSE(LoadSvpTable(dir.file("missing.dat"), table));
        ASSERT_TRUE(LoadSvpTable(dir.file("good.dat"), table));
    }
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST(LookupSvp, NearestGridPointHalvesToEven) {
    const SvpTable table = test::LinearTable(1.0, 1.0);  // slot k holds k + 1
    struct Case {
        double t;
        std::optional<double> slot;
    };
    const Case cases[] = {
        {-100.0, 1.0},
        {100.0, 2001.0},
        {20.0, 1201.0},
        {0.04, 1001.0},
        {0.06, 1002.0},
        {-100.04, 1.0},
        {100.04, 2001.0},
        {-100.2, std::nullopt},
        {100.2, std::nullopt},
        {1e300, std::nullopt},
        {std::nan(""), std::nullopt},
        {-INFINITY, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(LookupSvp(table, c.t), c.slot) << "t = " << c.t;
    // Exact halves on the grid: x = (t + 100) * 10 is exactly 1200.5 and 1201.5 for these.
    EXPECT_EQ(LookupSvp(table, 20.05), 1201.0);
    EXPECT_EQ(LookupSvp(table, 20.15), 1203.0);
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

// A table its file filled in part: slots 0 to 999 (-100.0 to -0.1 degC) hold values, the rest
// are unfilled. Nothing that needs an unfilled slot gives a number, and nothing there is claimed
// to lie above the table. Both inversions, the scan and the search, agree.
TEST(UnfilledSlots, GiveNoNumber) {
    SvpTable part{};
    for (int k = 0; k < 1000; ++k) part[k] = 100.0 + k;  // 100 to 1099
    SvpTable hole = test::LinearTable(100.0, 1.0);
    hole[1500] = 0.0;
    SvpTable empty{};
    struct Case {
        const char* name;
        const SvpTable& table;
        double vp;
        std::optional<double> temperature;
    };
    const Case cases[] = {
        {"inside the filled part", part, 600.5, -50.0 + 0.05},
        {"the first value", part, 100.0, -100.0},
        {"between the last two values", part, 1098.5, -0.2 + 0.05},
        {"the last value, whose bracket is unfilled", part, 1099.0, std::nullopt},
        {"above the filled part", part, 1500.0, std::nullopt},
        {"far above the filled part", part, 1e9, std::nullopt},
        {"below the first value", part, 50.0, std::nullopt},
        {"the step into a hole", hole, 1599.5, std::nullopt},
        {"the step out of a hole", hole, 1600.5, std::nullopt},
        {"past a hole", hole, 1700.5, 60.0 + 0.05},
        {"an empty table", empty, 100.0, std::nullopt},
        {"zero in an empty table", empty, 0.0, std::nullopt},
    };
    for (const Case& c : cases) {
        const InversionResult scan = InvertSvp(c.table, c.vp);
        const InversionResult search = InvertSvp(c.table, c.vp, OrderOf(c.table));
        ASSERT_EQ(scan.temperature.has_value(), c.temperature.has_value()) << c.name;
        if (c.temperature) {
            EXPECT_NEAR(*scan.temperature, *c.temperature, 1e-9) << c.name;
        }
        EXPECT_FALSE(scan.aboveTable) << c.name;
        EXPECT_EQ(search.temperature, scan.temperature) << c.name;
        EXPECT_EQ(search.aboveTable, scan.aboveTable) << c.name;
    }
    EXPECT_EQ(LookupSvp(part, -0.1), 1099.0);
    for (double t : {0.0, 20.0, 100.0}) EXPECT_EQ(LookupSvp(part, t), std::nullopt) << t;
    EXPECT_EQ(LookupSvp(hole, 50.0), std::nullopt);
    EXPECT_EQ(LookupSvp(empty, -100.0), std::nullopt);
}

// The inversion's rule, step by step: the first value strictly greater than vp brackets it.
InversionResult ScanByTheRule(const SvpTable& t, double vp) {
    for (int i = 0; i < kTableSize; ++i) {
        if (t[i] > vp) {
            if (i == 0 || t[i - 1] == 0.0 || t[i] == 0.0) return {std::nullopt, false};
            return {((i - 1) - 1000) / 10.0 + (vp - t[i - 1]) / ((t[i] - t[i - 1]) * 10.0), false};
        }
    }
    if (std::isnan(vp) || t[kTableSize - 1] == 0.0) return {std::nullopt, false};
    if (t[kTableSize - 1] < vp) return {0.0, true};
    return {100.0, false};
}

std::string Bits(const InversionResult& r) {
    if (!r.temperature) return r.aboveTable ? "none, above" : "none";
    return std::to_string(std::bit_cast<std::uint64_t>(*r.temperature)) +
           (r.aboveTable ? ", above" : "");
}

// Random tables of every shape the loader or a caller can make, each inverted at random vapour
// pressures, at every kind of point that matters, by the rule, by the scan and by the search.
TEST(InvertSvp, SearchGivesTheScansResultBitForBit) {
    std::mt19937_64 random(20240517);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto risingTable = [&](int filled, double repeatChance, double fallChance) {
        SvpTable t{};
        double v = std::ldexp(unit(random), -static_cast<int>(random() % 40));
        for (int k = 0; k < filled; ++k) {
            const double u = unit(random);
            if (u < fallChance) {
                v *= unit(random);
            } else if (u >= fallChance + repeatChance) {
                v += v * unit(random) * 0.1 + 1e-300;
            }
            t[k] = v;
        }
        return t;
    };
    std::vector<SvpTable> tables;
    tables.push_back(SvpTable{});
    tables.push_back(test::LinearTable(100.0, 2.0));
    tables.push_back(test::LinearTable(-1000.0, 1.0));  // rising through zero
    tables.push_back(test::LinearTable(5000.0, -2.0));  // falling
    for (int n = 0; n < 60; ++n) {
        const int filled = n % 3 == 0 ? kTableSize : static_cast<int>(random() % kTableSize);
        tables.push_back(risingTable(filled, 0.0, 0.0));
        tables.push_back(risingTable(filled, 0.05, 0.0));
        tables.push_back(risingTable(filled, 0.0, 0.002));
        tables.push_back(risingTable(filled, 0.02, 0.02));
    }
    SvpTable odd = test::LinearTable(1.0, 1.0);
    odd[700] = std::nan("");
    odd[1500] = INFINITY;
    odd[1800] = -INFINITY;
    tables.push_back(odd);
    odd[0] = std::nan("");
    tables.push_back(odd);

    for (const SvpTable& t : tables) {
        const SvpOrder order = OrderOf(t);
        std::vector<double> pressures = {0.0,      -0.0,      -1.0,         1e308,
                                         INFINITY, -INFINITY, std::nan(""), 5e-324};
        for (int n = 0; n < 40; ++n) {
            const int k = static_cast<int>(random() % kTableSize);
            const double v = t[k];
            const double next = t[std::min(k + 1, kTableSize - 1)];
            pressures.insert(
                pressures.end(),
                {v, std::nextafter(v, -INFINITY), std::nextafter(v, INFINITY), v + (next - v) / 2,
                 v + (next - v) * unit(random), t[kTableSize - 1] * unit(random) * 1.5});
        }
        for (double vp : pressures) {
            const InversionResult expected = ScanByTheRule(t, vp);
            ASSERT_EQ(Bits(InvertSvp(t, vp)), Bits(expected)) << "vp " << vp;
            ASSERT_EQ(Bits(InvertSvp(t, vp, order)), Bits(expected))
                << "vp " << vp << ", sorted " << order.sorted;
        }
    }
}

// The loaders record their table's order: the whole table, or the part a short file fills.
TEST(InvertSvp, LoadersRecordTheOrder) {
    TempDir dir;
    ASSERT_TRUE(test::WriteFile(dir.file("full.dat"), Values(2001)));
    ASSERT_TRUE(test::WriteFile(dir.file("short.dat"), Values(700)));
    VapourTables tables;
    ASSERT_TRUE(tables.LoadWaterTable(dir.file("full.dat")));
    ASSERT_TRUE(tables.LoadIceTable(dir.file("short.dat")));
    EXPECT_EQ(tables.WaterOrder.sorted, kTableSize);
    EXPECT_EQ(tables.IceOrder.sorted, 700);
    EXPECT_EQ(tables.IceOrder.restMax, 0.0);

    tables.IceSvp = test::LinearTable(5000.0, -2.0);
    tables.RecordOrders();
    EXPECT_EQ(tables.IceOrder.sorted, 1);
    EXPECT_EQ(Bits(InvertSvp(tables.IceSvp, 4000.0, tables.IceOrder)),
              Bits(InvertSvp(tables.IceSvp, 4000.0)));
}

}  // namespace
}  // namespace hygro
