// An input cut into blocks and each block read alone gives the records of the input read whole:
// the same fields, faults and lines, for every block size and every way the input arrives; and
// a table converted block by block, on one thread or several, is the same bytes as converted at
// once.
#include "cli/blocks.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cli/batch.h"
#include "tests/support/fixture_tables.h"

namespace hygro::cli {
namespace {

struct Read {
    std::uint64_t line;
    RecordFault fault;
    std::vector<std::string> fields;
    bool operator==(const Read&) const = default;
    friend void PrintTo(const Read& r, std::ostream* os) {
        *os << "line " << r.line << " fault " << static_cast<int>(r.fault) << " [";
        for (const std::string& f : r.fields) *os << f << "|";
        *os << "]";
    }
};

void ReadInto(RecordReader& reader, std::vector<Read>& out) {
    Record record;
    while (reader.next(record) == ReadStatus::Record) {
        out.push_back({record.line, record.fault, {record.fields.begin(), record.fields.end()}});
    }
}

std::vector<Read> ReadWhole(std::string_view bytes, Dialect dialect, std::size_t maxRecord) {
    MemorySource source(bytes);
    RecordReader reader(source, dialect, maxRecord);
    std::vector<Read> out;
    ReadInto(reader, out);
    return out;
}

struct Cut {
    std::vector<Read> records;
    std::vector<Block> blocks;
};

Cut ReadByBlocks(std::string_view bytes, Dialect dialect, std::size_t blockBytes, std::size_t chunk,
                 std::size_t maxRecord, bool idle) {
    MemorySource source(bytes, chunk, idle);
    BlockCutter cutter(source, dialect, blockBytes, maxRecord);
    cutter.flushWhenIdle(idle);
    Cut cut;
    Record header;
    if (cutter.header(header) != ReadStatus::Record) return cut;
    cut.records.push_back(
        {header.line, header.fault, {header.fields.begin(), header.fields.end()}});
    Block block;
    while (cutter.next(block) == ReadStatus::Record) {
        cut.blocks.push_back(block);
        RecordReader reader(std::span<char>(block.bytes), dialect, maxRecord, block.start);
        ReadInto(reader, cut.records);
    }
    EXPECT_EQ(cutter.bytesRead(), bytes.size());
    return cut;
}

struct BlockCase {
    const char* name;
    Dialect dialect;
    std::string bytes;
    std::size_t maxRecord;
};

class BlockCutterTest : public ::testing::TestWithParam<BlockCase> {};

// Every block size from one byte to past the input, the input whole, in chunks of 1 and 3 bytes
// and pausing after each chunk.
TEST_P(BlockCutterTest, BlocksReadAloneGiveTheRecordsOfTheWhole) {
    const BlockCase& c = GetParam();
    const std::vector<Read> whole = ReadWhole(c.bytes, c.dialect, c.maxRecord);
    bool longRecord = false;
    for (const Read& r : whole) longRecord = longRecord || r.fault == RecordFault::TooLong;
    for (std::size_t blockBytes = 1; blockBytes <= c.bytes.size() + 1; ++blockBytes) {
        for (const std::size_t chunk : {std::size_t{1}, std::size_t{3}, SIZE_MAX}) {
            for (const bool idle : {false, true}) {
                const Cut cut =
                    ReadByBlocks(c.bytes, c.dialect, blockBytes, chunk, c.maxRecord, idle);
                ASSERT_EQ(cut.records, whole) << "blocks of " << blockBytes << ", chunks of "
                                              << chunk << (idle ? ", pausing" : "");
                // The blocks follow one another to the input's end, each with the input's
                // bytes (but for the rest of a line past the limit, which may be left out), and
                // none but the last shorter than asked unless the input paused.
                std::uint64_t offset = cut.blocks.empty() ? c.bytes.size() : cut.blocks[0].offset;
                for (std::size_t b = 0; b < cut.blocks.size(); ++b) {
                    const Block& block = cut.blocks[b];
                    EXPECT_EQ(block.offset, offset);
                    offset += block.inputBytes;
                    if (!longRecord) {
                        EXPECT_EQ(block.bytes, c.bytes.substr(block.offset, block.inputBytes));
                    }
                    if (!idle && b + 1 < cut.blocks.size()) {
                        EXPECT_GE(block.bytes.size(), blockBytes);
                    }
                }
                EXPECT_EQ(offset, c.bytes.size());
            }
        }
    }
}

const std::string kLong(40, 'x');

INSTANTIATE_TEST_SUITE_P(
    Inputs, BlockCutterTest,
    ::testing::Values(
        BlockCase{"QuotedLineBreaks", Dialect::Csv,
                  "h1,h2\n\"a\nb\",1\n\"c\r\nd\",2\r\n\"e\rf\",3\r\"\n\",\"\r\"\n", 1 << 20},
        BlockCase{"MixedLineEnds", Dialect::Csv, "h\r\na\rb\nc\r\n\r\n\n\rd\r\ne", 1 << 20},
        BlockCase{"CrlfAfterAQuotedCr", Dialect::Csv, "h\n\"x\r\"\r\n\"\r\n\"\r\ny\r", 1 << 20},
        BlockCase{"ByteOrderMarkAndEmptyLines", Dialect::Csv,
                  "\xEF\xBB\xBFh,i\n\n\n1,2\n\xEF\xBB\xBF,3\n\n", 1 << 20},
        // Only the input's first mark is skipped: a second one is the header's text.
        BlockCase{"TwoByteOrderMarks", Dialect::Csv,
                  "\xEF\xBB\xBF\xEF\xBB\xBF"
                  "a,b\n1,2\n",
                  1 << 20},
        BlockCase{"MalformedRecords", Dialect::Csv, "h,i\n1,2\"3\n\"4\"x,5\n6,7\n8,\"9\n10\n",
                  1 << 20},
        BlockCase{"UnterminatedQuoteAtTheEnd", Dialect::Csv, "h\n1\n\"2\n3\n4", 1 << 20},
        BlockCase{"NoHeaderLineEnd", Dialect::Csv, "h", 1 << 20},
        BlockCase{"OnlyEmptyLinesAfterTheHeader", Dialect::Csv, "h\r\n\r\n\n\r", 1 << 20},
        BlockCase{
            "RecordsPastTheLimit", Dialect::Csv,
            "h\n1\n" + kLong + "\r\n2\n\"" + kLong + "\n\"3\n\"q" + kLong + "\r4\n" + kLong + "\r",
            16},
        BlockCase{"PastTheLimitAtTheEnd", Dialect::Tsv, "h\r\n" + kLong, 16},
        BlockCase{"QuotedCrAtTheLimit", Dialect::Csv, "h\n\"" + std::string(14, 'y') + "\r\nz\n",
                  16},
        BlockCase{"Tsv", Dialect::Tsv, "h\ti\n\"1\t2\n\"3\"\t\r\n\t\r4", 1 << 20},
        BlockCase{"Semicolons", Dialect{';', true}, "h;i\n\"1;\n2\";3\n4,5;6\n", 1 << 20}),
    [](const auto& info) { return std::string(info.param.name); });

// The pieces of a whole input, each read from the input's own bytes with its start, give the
// records of the whole.
TEST(SplitInput, PiecesReadAloneGiveTheRecordsOfTheWhole) {
    const std::string bytes = "h,i\r\n\"a\r\nb\",1\r\n\r\n2,\"3\"\r\n" + kLong + "\n4,5\n";
    const std::vector<Read> whole = ReadWhole(bytes, Dialect::Csv, 16);
    for (std::size_t blockBytes = 1; blockBytes <= bytes.size(); ++blockBytes) {
        MemorySource source(bytes);
        std::vector<Piece> pieces;
        ASSERT_EQ(SplitInput(source, Dialect::Csv, blockBytes, 16, pieces), ReadStatus::End);
        std::vector<Read> records;
        std::uint64_t offset = 0;
        for (const Piece& piece : pieces) {
            EXPECT_EQ(piece.offset, offset);
            offset += piece.size;
            std::string text = bytes.substr(piece.offset, piece.size);
            RecordReader reader(std::span<char>(text), Dialect::Csv, 16, piece.start);
            ReadInto(reader, records);
        }
        EXPECT_EQ(offset, bytes.size());
        EXPECT_EQ(records, whole) << "blocks of " << blockBytes;
    }
}

// A failing source: the whole records before the failure come first, then the failure.
TEST(BlockCutter, AFailedReadHandsOutTheWholeRecordsFirst) {
    class Failing final : public ByteSource {
      public:
        std::ptrdiff_t read(char* data, std::size_t size) override {
            if (calls_++ == 0) return MemorySource("h\n1\n2\n3,").read(data, size);
            return -1;
        }

      private:
        int calls_ = 0;
    } source;
    BlockCutter cutter(source, Dialect::Csv, 1 << 20);
    Record header;
    ASSERT_EQ(cutter.header(header), ReadStatus::Record);
    Block block;
    ASSERT_EQ(cutter.next(block), ReadStatus::Record);
    EXPECT_EQ(block.bytes, "1\n2\n");
    EXPECT_EQ(block.start, (ReaderStart{2, false, false}));
    EXPECT_EQ(cutter.next(block), ReadStatus::Failed);
    EXPECT_EQ(cutter.next(block), ReadStatus::Failed);
}

// Natural gas needs no vapour tables: its rows, with errors of every kind, converted at once and
// in blocks of every size on one thread and on three, in every output form.
TEST(ConvertBlock, TheRowsOfTheWholeByteForByte) {
    const std::string input =
        "\xEF\xBB\xBF"
        "time,dewpoint,lbmmscf,pressure,note\r\n"
        "08:00,0,,0,\"a\nb\"\r\n"
        "08:10,,100,10,\r\n"
        "08:20,1,2,0,both\r\n\r\n"
        "08:30,x,,0,\"c,d\"\r\n"
        "08:40,0,,12,\r\n"
        "09:00,0,,0\r\n"
        "09:10,0,,0,,extra\r\n"
        "09:20,-50,,0,\"\"\"\"\r\n"
        "09:30,2\"0,,1500,\r"
        "09:40,20,,1500,last\n"
        "09:50,0,,0,\"open";
    for (const OutputFormat format :
         {OutputFormat::Csv, OutputFormat::Tsv, OutputFormat::JsonLines}) {
        TableSettings settings;
        settings.calculator = Calculator::NatGas;
        settings.format = format;
        settings.settings.unit = TempUnit::Celsius;
        const VapourTables tables;
        struct Converted {
            std::string text;
            Totals totals;
        };
        const auto convert = [&](unsigned jobs, std::size_t blockBytes) {
            MemorySource source(input, 5);
            Output output;
            BatchOptions options;
            options.jobs = jobs;
            options.blockBytes = blockBytes;
            const BatchReport report = ConvertInput(source, settings, tables, output, options);
            EXPECT_EQ(report.status, BatchReport::Status::Done);
            return Converted{std::string(output.text()), report.totals};
        };
        const Converted once = convert(1, 0);
        EXPECT_EQ(once.totals.rows, 11u);
        EXPECT_EQ(once.totals.firstRefusedLine, 5u);
        for (std::size_t blockBytes = 1; blockBytes < input.size() + 2; blockBytes += 5) {
            const Converted blocks = convert(3, blockBytes);
            EXPECT_EQ(blocks.text, once.text) << "blocks of " << blockBytes;
            EXPECT_EQ(blocks.totals.rows, once.totals.rows);
            EXPECT_EQ(blocks.totals.refused, once.totals.refused);
            EXPECT_EQ(blocks.totals.firstRefusedLine, once.totals.firstRefusedLine);
        }
    }
}

// A file's pieces, each read from the file at its offsets as a worker of a cluster reads its
// own, converted apart and joined: the whole file's conversion, for an input with everything that
// could put a cut in the wrong place (a byte-order mark, quoted line breaks with commas and
// quotes, CRLF, CR and LF line ends, empty lines, faults before and after a line end, a record
// over the limit and a last record whose quote the input ends in).
TEST(ConvertBlock, AFilesPiecesReadAtTheirOffsetsAreTheWholeConversion) {
    const std::string awkward =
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
    FILE* const file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fwrite(awkward.data(), 1, awkward.size(), file);
    std::fflush(file);
    const int fd = ::fileno(file);
    TableSettings settings;
    settings.settings.unit = TempUnit::Celsius;
    settings.maxRecordBytes = 256;
    const VapourTables tables = test::ShippedTables();

    MemorySource whole(awkward);
    Output expected;
    const BatchReport report = ConvertInput(whole, settings, tables, expected, {});
    ASSERT_EQ(report.totals.refused, 4u);
    for (const std::size_t blockBytes : {1, 10, 40, 1000}) {
        FileRangeSource all(fd, 0, awkward.size());
        std::vector<Piece> pieces;
        ASSERT_EQ(SplitInput(all, settings.input, blockBytes, settings.maxRecordBytes, pieces),
                  ReadStatus::End);
        ASSERT_FALSE(pieces.empty());
        // The header from its piece, then every other piece on its own.
        const auto bytesOf = [&](const Piece& piece) {
            std::string bytes(piece.size, '\0');
            FileRangeSource range(fd, piece.offset, piece.offset + piece.size);
            MemorySource none("");
            std::size_t got = 0;
            for (std::ptrdiff_t n; got < bytes.size() &&
                                   (n = range.read(bytes.data() + got, bytes.size() - got)) > 0;) {
                got += static_cast<std::size_t>(n);
            }
            bytes.resize(got);
            return bytes;
        };
        std::string header = bytesOf(pieces[0]);
        RecordReader headerReader(std::span<char>(header), settings.input, settings.maxRecordBytes,
                                  pieces[0].start);
        Record headerRecord;
        ASSERT_EQ(headerReader.next(headerRecord), ReadStatus::Record);
        Layout layout;
        ASSERT_EQ(ReadLayout(headerRecord, settings, layout), std::nullopt);
        TableConverter converter(settings, layout, tables);
        Output joined;
        converter.header(joined);
        Totals totals;
        for (std::size_t p = 1; p < pieces.size(); ++p) {
            std::string bytes = bytesOf(pieces[p]);
            EXPECT_EQ(ConvertBlock(converter, settings, bytes, pieces[p].start, joined, totals),
                      RowsEnd::End);
        }
        EXPECT_EQ(joined.text(), expected.text()) << "blocks of " << blockBytes;
        EXPECT_EQ(totals.rows, report.totals.rows);
        EXPECT_EQ(totals.refused, report.totals.refused);
        EXPECT_EQ(totals.firstRefusedLine, report.totals.firstRefusedLine);
    }
    std::fclose(file);
}

}  // namespace
}  // namespace hygro::cli
