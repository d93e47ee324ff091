// An input cut into blocks: the blocks start where the record reader's records start, a reader
// started at a block reads on as the whole input's reader does, and the blocks' outputs joined
// are the whole input's conversion, for every block size.
#include "cli/blocks.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/fixture_tables.h"

namespace hygro::cli {
namespace {

// An input with everything that could put a cut in the wrong place: a byte-order mark, a quoted
// field with line breaks, commas and quotes, CRLF, CR and LF line ends, a CRLF split from its
// record by the cut, empty lines, malformed records (their fault before and after a line end),
// a record over the reader's limit and a last record without a line end, whose quote the input
// ends in.
const std::string kAwkward =
    "\xEF\xBB\xBFtime,dewpoint,temperature\r\n"
    "a,10,20\r\n"
    "\"b\r\nc, \"\"d\"\"\",5,20\n"
    "\n"
    "e,x\"y,20\r"
    "f,\"30\"z,20\n"
    "\r\n"
    "g,-5,20\n"
    "h,1" +
    std::string(300, '0') +
    ",20\n"
    "j,12,20\n"
    "i,\"unended\n,20";
constexpr std::size_t kSmallLimit = 256;

// The input in a temporary file, open for reading.
class InputFile {
  public:
    explicit InputFile(const std::string& bytes) : file_(std::tmpfile()) {
        std::fwrite(bytes.data(), 1, bytes.size(), file_);
        std::fflush(file_);
    }
    ~InputFile() { std::fclose(file_); }
    int fd() const { return ::fileno(file_); }

  private:
    FILE* file_;
};

struct Read {
    std::uint64_t offset, line;
    RecordFault fault;
    std::vector<std::string> fields;
    bool operator==(const Read&) const = default;
};

std::vector<Read> ReadFrom(ByteSource& source, std::uint64_t base, std::uint64_t line) {
    RecordReader reader(source, Dialect::Csv, kSmallLimit, line, base == 0);
    std::vector<Read> records;
    Record record;
    while (reader.next(record) == ReadStatus::Record) {
        records.push_back({base + record.offset,
                           record.line,
                           record.fault,
                           {record.fields.begin(), record.fields.end()}});
    }
    return records;
}

class BlocksTest : public ::testing::Test {
  protected:
    VapourTables tables_ = test::ShippedTables();
    RowConverter converter_{Calculator::Rh, Settings{.unit = TempUnit::Celsius}, tables_};
    InputFile input_{kAwkward};

    Blocks Find(std::uint64_t blockBytes) {
        FileRangeSource source(input_.fd(), 0, kAwkward.size());
        return FindBlocks(source, Dialect::Csv, converter_, blockBytes, kSmallLimit);
    }

    // The output of ConvertBlock or of the whole input, written through a pipe-free file.
    std::string Output(const std::function<BatchReport(cli::Output&)>& convert,
                       BatchReport& report) {
        FILE* out = std::tmpfile();
        {
            cli::Output output(::fileno(out));
            report = convert(output);
        }
        std::string text(static_cast<std::size_t>(std::ftell(out)), '\0');
        std::rewind(out);
        text.resize(std::fread(text.data(), 1, text.size(), out));
        std::fclose(out);
        return text;
    }
};

TEST_F(BlocksTest, ARecordStartsWhereItsFirstByteIs) {
    MemorySource source(kAwkward, 3);
    const std::vector<Read> records = ReadFrom(source, 0, 1);
    std::vector<std::uint64_t> offsets, lines;
    for (const Read& r : records) {
        offsets.push_back(r.offset);
        lines.push_back(r.line);
    }
    // Counted by hand: the mark (3), then each record's bytes and the empty lines before it.
    EXPECT_EQ(offsets, (std::vector<std::uint64_t>{3, 30, 39, 59, 68, 81, 89, 396, 404}));
    EXPECT_EQ(lines, (std::vector<std::uint64_t>{1, 2, 3, 6, 7, 9, 10, 11, 12}));
}

// A fuzz finding: the first record after a byte-order mark is on line 1 but not at the input's
// start, so a second mark there is its text, not a mark to skip.
TEST_F(BlocksTest, AReaderResumedAfterAByteOrderMarkKeepsTheBytesThatFollow) {
    const std::string twice = "\xEF\xBB\xBF\xEF\xBB\xBF" "a,b\n1,2\n";
    MemorySource whole(twice);
    const std::vector<Read> records = ReadFrom(whole, 0, 1);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].offset, 3u);
    EXPECT_EQ(records[0].fields[0],
              "\xEF\xBB\xBF"
              "a");
    MemorySource rest(std::string_view(twice).substr(3));
    EXPECT_EQ(ReadFrom(rest, 3, 1), records);
}

TEST_F(BlocksTest, EveryBlockStartsAtARecordAndReadsOnAsTheWholeInput) {
    MemorySource whole(kAwkward);
    const std::vector<Read> records = ReadFrom(whole, 0, 1);
    for (const std::uint64_t size : {1, 2, 10, 40, 100, 1000}) {
        const Blocks blocks = Find(size);
        ASSERT_EQ(blocks.header.status, BatchReport::Status::Done);
        EXPECT_EQ(blocks.headerEnd, records[1].offset);
        EXPECT_EQ(blocks.end, kAwkward.size());
        for (std::size_t b = 1; b < blocks.starts.size(); ++b) {
            const BlockStart start = blocks.starts[b];
            EXPECT_GE(start.offset, blocks.starts[b - 1].offset + size);
            std::size_t k = 0;
            while (k < records.size() && records[k].offset != start.offset) ++k;
            ASSERT_LT(k, records.size()) << "block " << b << " at " << start.offset;
            EXPECT_EQ(start.line, records[k].line);
            FileRangeSource rest(input_.fd(), start.offset, kAwkward.size());
            EXPECT_EQ(
                ReadFrom(rest, start.offset, start.line),
                std::vector<Read>(records.begin() + static_cast<std::ptrdiff_t>(k), records.end()));
        }
        if (size == 1) {
            // The header alone in the first block, every other record a block of its own.
            EXPECT_EQ(blocks.starts.size(), records.size());
        }
    }
}

TEST_F(BlocksTest, TheBlocksOutputsJoinedAreTheWholeConversion) {
    BatchReport whole;
    const std::string expected = Output(
        [&](cli::Output& output) {
            MemorySource source(kAwkward);
            RecordReader reader(source, Dialect::Csv, kSmallLimit);
            return ConvertRecords(reader, Dialect::Csv, converter_, OutputFormat::Csv, output);
        },
        whole);
    ASSERT_EQ(whole.failedRows, 4u);
    for (const std::uint64_t size : {1, 10, 40, 1000}) {
        const Blocks blocks = Find(size);
        std::string joined;
        BatchReport sum;
        for (std::size_t b = 0; b < blocks.starts.size(); ++b) {
            BatchReport report;
            int readError = 0;
            joined += Output(
                [&](cli::Output& output) {
                    return ConvertBlock(input_.fd(), blocks, b, Dialect::Csv, converter_,
                                        OutputFormat::Csv, output, readError, kSmallLimit);
                },
                report);
            EXPECT_EQ(report.status, BatchReport::Status::Done);
            EXPECT_EQ(readError, 0);
            sum.rows += report.rows;
            if (report.failedRows && !sum.failedRows) sum.firstFailedLine = report.firstFailedLine;
            sum.failedRows += report.failedRows;
        }
        EXPECT_EQ(joined, expected) << "blocks of " << size;
        EXPECT_EQ(sum.rows, whole.rows);
        EXPECT_EQ(sum.failedRows, whole.failedRows);
        EXPECT_EQ(sum.firstFailedLine, whole.firstFailedLine);
    }
}

TEST_F(BlocksTest, AHeaderThatCannotBeUsedIsFoundAtOnce) {
    InputFile noInputs("time,value\n1,2\n");
    FileRangeSource source(noInputs.fd(), 0, 15);
    const Blocks blocks = FindBlocks(source, Dialect::Csv, converter_, 1);
    EXPECT_EQ(blocks.header.status, BatchReport::Status::BadHeader);
    EXPECT_EQ(blocks.header.message,
              "the header row names none of the input columns dewpoint, temperature, rh");
}

}  // namespace
}  // namespace hygro::cli
