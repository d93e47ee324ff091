// hygroconv on several threads writes what it writes on one, byte for byte: the output in every
// form, the error rows and their lines, the line on standard error and the exit status, from a
// file and from a pipe, with blocks so small that their edges fall inside quoted line breaks,
// CRLF pairs and malformed records. A run stopped by a signal, out of memory or on a full disk
// keeps the output file as it was, as one thread does.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/cli/run_program.h"
#include "tests/support/fixture_tables.h"

namespace hygro::test {
namespace {

const std::string kProgram = HYGROCONV_PATH;

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

struct JobsCase {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    std::vector<std::vector<std::string>> forms;  // output options, each compared
    friend void PrintTo(const JobsCase& c, std::ostream* os) { *os << c.name; }
};

class JobsTest : public ::testing::TestWithParam<JobsCase> {};

TEST_P(JobsTest, WriteWhatOneJobWrites) {
    const JobsCase& c = GetParam();
    const Folder folder;
    const std::string input = folder / "in.csv";
    ASSERT_TRUE(WriteFile(input, c.input));
    for (const std::vector<std::string>& form : c.forms) {
        const std::vector<std::string> args = With(c.args, form);
        const ProgramRun one = RunProgram(kProgram, With(args, {"--jobs", "1"}), c.input);
        const ProgramRun oneFile =
            RunProgram(kProgram, With(args, {"--jobs", "1", input, "-o", folder / "one"}));
        for (const char* jobs : {"2", "5"}) {
            for (const char* block : {"1", "9", "100"}) {
                const std::vector<std::string> many =
                    With(args, {"--jobs", jobs, "--block-size", block});
                const std::string what = std::string("--jobs ") + jobs + " --block-size " + block;
                const ProgramRun piped = RunProgram(kProgram, many, c.input);
                EXPECT_EQ(piped.out, one.out) << what;
                EXPECT_EQ(piped.err, one.err) << what;
                EXPECT_EQ(piped.status, one.status) << what;
                const ProgramRun file =
                    RunProgram(kProgram, With(many, {input, "-o", folder / "many"}));
                EXPECT_EQ(file.err, oneFile.err) << what;
                EXPECT_EQ(file.status, oneFile.status) << what;
                EXPECT_EQ(ReadText(folder / "many"), ReadText(folder / "one")) << what;
            }
        }
    }
    // Nothing else: no temporary file left, and no output where the header was refused.
    const std::vector<std::string> names = folder.names();
    for (const std::string& name : names)
        EXPECT_TRUE(name == "in.csv" || name == "many" || name == "one") << name;
}

const std::vector<std::vector<std::string>> kCsvForms = {{}, {"--json"}, {"--full-precision"}};

INSTANTIATE_TEST_SUITE_P(
    Inputs, JobsTest,
    ::testing::Values(
        JobsCase{"QuotedLineBreaksAndMalformedLines",
                 {"rh", "--unit", "C"},
                 "\xEF\xBB\xBF"
                 "time,dewpoint,temperature,note\r\n"
                 "08:00,10,20,\"two\r\nlines\"\r\n"
                 "08:10,25,20,\"cr\rand lf\n\"\r\n"
                 "\r\n"
                 "08:20,1\"0,20,stray quote\r\n"
                 "08:30,10,20,\"\"\"quoted\"\"\",extra\r\n"
                 "08:40,x,20,\"a,b\"\r"
                 "08:50,-10,0,\"\"\n"
                 "09:00,5,20,\"open",
                 kCsvForms},
        JobsCase{"OnlyCrLineEnds",
                 {"moisture", "--unit", "C", "--gas", "nitrogen"},
                 "dewpoint,ppmv,ppmw\r-20,,\r,1000,\r,,x\r\r,0.01,\r1,2,3\r-60,,",
                 kCsvForms},
        JobsCase{"LinePressuresAndBothInputs",
                 {"natgas"},
                 "dewpoint,lbmmscf,pressure\n32,,0\n,100,10\n32,5,0\n32,,12\n,,1500\n\n\n20,,500",
                 kCsvForms},
        JobsCase{"Tsv",
                 {"natgas", "--unit", "C"},
                 "dewpoint\tnote\n0\t\"x\n-50\ty\n\t\n0\tz\textra\n",
                 {{"--tsv"}, {"--tsv", "--json"}}},
        JobsCase{"DecimalCommas",
                 {"natgas", "--unit", "C", "--delimiter", ";", "--decimal-comma"},
                 "Zeit;dewpoint\n08:00;-12,5\n\"08;10\";x\n08:20;0,0\n",
                 {{}, {"--json"}, {"--full-precision"}}},
        JobsCase{"NoRowsAfterTheHeader", {"natgas"}, "dewpoint\n\n\n", {{}, {"--json"}}},
        JobsCase{"BadHeader", {"natgas"}, "dewpoint,dewpoint\n1,2\n", {{}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Interrupted while it waits for more input, several threads have converted and written all they
// were given, as one does, and the output file stays as it was.
TEST(JobsInterrupted, LeaveTheOutputFileAsItWas) {
    const Folder folder;
    const std::string output = folder / "prev.csv";
    ASSERT_TRUE(WriteFile(output, "precious\n"));
    RunningProgram program(kProgram, {"natgas", "--jobs", "3", "-o", output}, folder / "out",
                           folder / "err");
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.write("dewpoint\n32\n20\n"));
    ASSERT_TRUE(program.waitsForInput());
    program.send(SIGINT);
    const ProgramRun run = program.wait();
    EXPECT_EQ(run.signal, SIGINT);
    EXPECT_EQ(ReadText(folder / "err"), "hygroconv: interrupted after 2 rows\n");
    EXPECT_EQ(ReadText(output), "precious\n");
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"err", "out", "prev.csv"}));
}

// On standard output, an interrupted run has written the rows it converted, whole.
TEST(JobsInterrupted, WriteWholeRowsToStandardOutput) {
    const Folder folder;
    RunningProgram program(kProgram, {"natgas", "--unit", "C", "--jobs", "4"}, folder / "out",
                           folder / "err");
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.write("lbmmscf,note\n100,a\n"));
    ASSERT_TRUE(program.waitsForInput());
    ASSERT_TRUE(program.write("100,b\n100,\"c"));  // a record not yet ended
    ASSERT_TRUE(program.waitsForInput());
    program.send(SIGTERM);
    const ProgramRun run = program.wait();
    EXPECT_EQ(run.signal, SIGTERM);
    EXPECT_EQ(ReadText(folder / "err"), "hygroconv: interrupted after 2 rows\n");
    EXPECT_EQ(ReadText(folder / "out"),
              "lbmmscf,note,dewpoint_degC,water_content_lbmmscf,water_content_ppm_mol,"
              "water_content_mg_m3,error\n100,a,-13.94,100.00,2140.00,1630.00,\n"
              "100,b,-13.94,100.00,2140.00,1630.00,\n");
}

// A full disk and a closed pipe end a run of several threads as they end one of one thread.
TEST(JobsOutput, AFullDiskOrAClosedPipe) {
    std::string input = "dewpoint\n";
    for (int i = 0; i < 20000; ++i) input += "32\n";
    const ProgramRun full = RunProgram(
        "/bin/sh", {"-c", "exec \"$0\" natgas --jobs 3 --block-size 1000 > /dev/full", kProgram},
        input);
    EXPECT_EQ(full.err, "hygroconv: cannot write standard output: No space left on device\n");
    EXPECT_EQ(full.status, 2);
    const ProgramRun closed = RunProgram(
        "/bin/sh",
        {"-c", "\"$0\" natgas --jobs 3 --block-size 1000 | head -c 10 > /dev/null; exit 0",
         kProgram},
        input);
    EXPECT_EQ(closed.err, "");
}

// A run that runs out of memory says so, and its output file stays as it was: here one block the
// size of the whole input, whose output needs far more than the address space left.
TEST(JobsOutput, OutOfMemoryIsSaidAndLeavesTheFile) {
    const Folder folder;
    const std::string output = folder / "prev.csv";
    ASSERT_TRUE(WriteFile(output, "precious\n"));
    std::string big = "dewpoint,temperature\n";
    while (big.size() < (std::size_t{16} << 20)) big += "10.5,20.5\n";
    ASSERT_TRUE(WriteFile(folder / "big.csv", big));
    ASSERT_TRUE(WriteFile(folder / "small.csv", "dewpoint,temperature\n10,20\n"));
    const auto runLimited = [&](int megabytes, const std::string& out, const char* input,
                                const std::string& more) {
        return RunProgram("/bin/sh", {"-c",
                                      "ulimit -v " + std::to_string(megabytes * 1024) +
                                          " && exec \"$0\" rh --jobs 2 " + more + " -o " + out +
                                          " " + folder / input,
                                      kProgram});
    };
    int base = 0;
    for (int megabytes = 48; megabytes <= 512 && base == 0; megabytes += 16) {
        if (runLimited(megabytes, folder / "small-out.csv", "small.csv", "").status == 0) {
            base = megabytes;
        }
    }
    if (base == 0) GTEST_SKIP() << "no small run under a limit of 512 MB (a sanitizer build?)";
    const ProgramRun run = runLimited(base + 16, output, "big.csv", "--block-size 1000000000");
    EXPECT_EQ(run.err, "hygroconv: out of memory\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(ReadText(output), "precious\n");
    EXPECT_EQ(folder.names(),
              (std::vector<std::string>{"big.csv", "prev.csv", "small-out.csv", "small.csv"}));
}

}  // namespace
}  // namespace hygro::test
