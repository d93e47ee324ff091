/*
 * Checks RecordReader against exact lists of records: the line each begins on, the fault it
 * carries and the fields it keeps. ReadAll drains a reader over bytes in memory, handed out in
 * pieces of a chosen size, and the case table sends its inputs through it whole and in small
 * pieces, so that a result depending on where a read ends would show. Two sources defined here
 * supply what memory cannot: an input without end and a read that fails.
 */
#include "cli/record_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace hygro::cli {
namespace {

// A record as the tests compare it: its line, its fault, its fields joined by '|'.
struct Read {
    std::uint64_t line;
    RecordFault fault;
    // Empty both for no field at all and for one empty field, so a comparison does not tell these
    // two apart.
    std::string fields;
    bool operator==(const Read&) const = default;
    // GoogleTest finds this by argument-dependent lookup and uses it to print the records when a
    // comparison fails.
    friend void PrintTo(const Read& r, std::ostream* os) {
        *os << "line " << r.line << " fault " << static_cast<int>(r.fault) << " [" << r.fields
            << "]";
    }
};

// The loop stops on any status but Record, a failed read included, so the byte count checked after
// it is what shows that the input was read to its end. With the default chunk the source sets no
// smaller bound on a read.
std::vector<Read> ReadAll(std::string_view bytes, Dialect dialect, std::size_t chunk = SIZE_MAX,
                          std::size_t maxRecord = RecordReader::kDefaultMaxRecordBytes) {
    MemorySource source(bytes, chunk);
    RecordReader reader(source, dialect, maxRecord);
    std::vector<Read> out;
    // One Record serves all calls, so fields left over from an earlier, longer record would show
    // in the comparison.
    Record record;
    while (reader.next(record) == ReadStatus::Record) {
        std::string joined;
        for (std::size_t i = 0; i < record.fields.size(); ++i) {
            // The separator goes before each field but the first, so empty fields stay visible:
            // ",,x," has four fields and gives "||x|".
            joined.append(i ? "|" : "").append(record.fields[i]);
        }
        out.push_back({record.line, record.fault, joined});
    }
    EXPECT_EQ(reader.bytesRead(), bytes.size());
    return out;
}

constexpr RecordFault kOk = RecordFault::None;

struct ReaderCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    Dialect dialect;
    // Taken as a C string, so a case cannot contain a zero byte: the input would end there.
    const char* bytes;
    std::vector<Read> records;
};

class RecordReaderTest : public ::testing::TestWithParam<ReaderCase> {};

// Every case read whole and in chunks from 1 to 7 bytes, so that each seam between reads falls
// inside quotes, doubled quotes, CRLF pairs and the byte-order mark.
TEST_P(RecordReaderTest, ReadsTheRecordsWhateverTheChunks) {
    const ReaderCase& c = GetParam();
    EXPECT_EQ(ReadAll(c.bytes, c.dialect), c.records);
    for (std::size_t chunk = 1; chunk <= 7; ++chunk) {
        EXPECT_EQ(ReadAll(c.bytes, c.dialect, chunk), c.records) << "chunks of " << chunk;
    }
}

const Dialect kCsv = Dialect::Csv;
const Dialect kTsv = Dialect::Tsv;

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordReaderTest,
    ::testing::Values(
        ReaderCase{"PlainLf", kCsv, "a,b\n1,2\n", {{1, kOk, "a|b"}, {2, kOk, "1|2"}}},
        ReaderCase{"Crlf", kCsv, "a,b\r\n1,2\r\n", {{1, kOk, "a|b"}, {2, kOk, "1|2"}}},
        ReaderCase{
            "CrOnly", kCsv, "a,b\r1,2\r3,4", {{1, kOk, "a|b"}, {2, kOk, "1|2"}, {3, kOk, "3|4"}}},
        ReaderCase{"MixedLineEndsCountOnceEach",
                   kCsv,
                   "a\r\nb\rc\nd\n\re\r\r\nf",
                   {{1, kOk, "a"},
                    {2, kOk, "b"},
                    {3, kOk, "c"},
                    {4, kOk, "d"},
                    {6, kOk, "e"},
                    {8, kOk, "f"}}},
        ReaderCase{"CrInAQuotedFieldStays",
                   kCsv,
                   "\"x\ry\",1\r\"\r\n\"\rnext\r",
                   {{1, kOk, "x\ry|1"}, {3, kOk, "\r\n"}, {5, kOk, "next"}}},
        ReaderCase{"TsvCrOnly", kTsv, "a\tb\r1\t2\r", {{1, kOk, "a|b"}, {2, kOk, "1|2"}}},
        ReaderCase{"NoFinalNewline", kCsv, "a,b\n1,2", {{1, kOk, "a|b"}, {2, kOk, "1|2"}}},
        ReaderCase{"NoFinalNewlineAfterCr", kCsv, "a\n1\r", {{1, kOk, "a"}, {2, kOk, "1"}}},
        ReaderCase{"EmptyFields", kCsv, ",\n,,x,\n", {{1, kOk, "|"}, {2, kOk, "||x|"}}},
        ReaderCase{"QuotedComma", kCsv, "\"1,5\",2\n", {{1, kOk, "1,5|2"}}},
        ReaderCase{
            "DoubledQuotes", kCsv, "\"say \"\"hi\"\"\",\"\"\"\"\n", {{1, kOk, "say \"hi\"|\""}}},
        ReaderCase{"EmbeddedNewlines",
                   kCsv,
                   "\"a\nb\",\"c\r\nd\"\nnext\n",
                   {{1, kOk, "a\nb|c\r\nd"}, {4, kOk, "next"}}},
        ReaderCase{"QuotedThenCrlf", kCsv, "\"a\"\r\n\"b\"", {{1, kOk, "a"}, {2, kOk, "b"}}},
        ReaderCase{"EmptyQuotedFieldIsARecord", kCsv, "\"\"\n", {{1, kOk, ""}}},
        ReaderCase{
            "EmptyLinesAreNoRecords", kCsv, "a\n\n\r\nb\n\n", {{1, kOk, "a"}, {4, kOk, "b"}}},
        ReaderCase{"ByteOrderMark",
                   kCsv,
                   "\xEF\xBB\xBF"
                   "a,b\n",
                   {{1, kOk, "a|b"}}},
        ReaderCase{"ByteOrderMarkOnlyAtTheStart",
                   kCsv,
                   "a\n\xEF\xBB\xBF\n",
                   {{1, kOk, "a"}, {2, kOk, "\xEF\xBB\xBF"}}},
        // A malformed record keeps the fields read before its fault.
        ReaderCase{"QuoteInsideAFieldGoesToTheLineEnd",
                   kCsv,
                   "1,2\"3,\"4\n5,6\n",
                   {{1, RecordFault::QuoteInUnquotedField, "1"}, {2, kOk, "5|6"}}},
        ReaderCase{"FieldsBeforeAFaultAreKept",
                   kCsv,
                   "08:00,\"a,b\",\"1\"x,2\n08:10,\"open\n",
                   {{1, RecordFault::TextAfterClosingQuote, "08:00|a,b"},
                    {2, RecordFault::UnterminatedQuote, "08:10"}}},
        ReaderCase{"Semicolons",
                   Dialect{';', true},
                   "a;b\n1,5;\"2;3\"\r\n\"x\"\"\";\n",
                   {{1, kOk, "a|b"}, {2, kOk, "1,5|2;3"}, {3, kOk, "x\"|"}}},
        ReaderCase{"TabsWithQuoting", Dialect{'\t', true}, "a\t\"b\tc\"\n", {{1, kOk, "a|b\tc"}}},
        ReaderCase{"TextAfterAClosingQuote",
                   kCsv,
                   "\"1\"x,2\n\"3\"\rx\n5\n",
                   {{1, RecordFault::TextAfterClosingQuote, ""},
                    {2, kOk, "3"},
                    {3, kOk, "x"},
                    {4, kOk, "5"}}},
        ReaderCase{"UnterminatedQuoteAtTheEnd",
                   kCsv,
                   "a\n\"open,\nrest\n",
                   {{1, kOk, "a"}, {2, RecordFault::UnterminatedQuote, ""}}},
        ReaderCase{"TsvHasNoQuoting",
                   kTsv,
                   "a\tb\n\"x\"\t1,2\r\n\"y",
                   {{1, kOk, "a|b"}, {2, kOk, "\"x\"|1,2"}, {3, kOk, "\"y"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A record longer than the limit is one malformed record up to its line break; the reader
// keeps no more than the limit and goes on after it. Its quote does not carry past the break.
TEST(RecordReader, ARecordOverTheLimitEndsAtItsLineBreak) {
    // The limit passed to ReadAll below is 64 bytes, so this field alone exceeds it.
    const std::string longField(100, 'x');
    const std::string bytes = "a\n\"" + longField + "\nb\n" + longField + "\nc\n";
    const std::vector<Read> expected = {{1, kOk, "a"},
                                        {2, RecordFault::TooLong, ""},
                                        {3, kOk, "b"},
                                        {4, RecordFault::TooLong, ""},
                                        {5, kOk, "c"}};
    EXPECT_EQ(ReadAll(bytes, kCsv, SIZE_MAX, 64), expected);
    // In chunks of 3 bytes the limit is passed many reads after the record began, and the result
    // must be the same.
    EXPECT_EQ(ReadAll(bytes, kCsv, 3, 64), expected);
    // Malformed before the limit: the fault it had, whatever the chunks.
    const std::string stray = "h\nq\"" + longField + "\nc\n";
    // The stray quote is the second byte of its record, well before byte 64, so that fault wins
    // over TooLong. The "q" is not kept, because its field was still being read.
    const std::vector<Read> strayExpected = {
        {1, kOk, "h"}, {2, RecordFault::QuoteInUnquotedField, ""}, {3, kOk, "c"}};
    // The fields read whole before the limit are kept.
    const std::string stamped = "08:00,ok," + longField + "\nc\n";
    // The record has 9 + 100 bytes. Its first two fields were complete before the limit and stay,
    // while the third is dropped, not cut short.
    const std::vector<Read> stampedExpected = {{1, RecordFault::TooLong, "08:00|ok"},
                                               {2, kOk, "c"}};
    EXPECT_EQ(ReadAll(stamped, kCsv, SIZE_MAX, 64), stampedExpected);
    EXPECT_EQ(ReadAll(stamped, kCsv, 3, 64), stampedExpected);
    EXPECT_EQ(ReadAll(stray, kCsv, SIZE_MAX, 64), strayExpected);
    EXPECT_EQ(ReadAll(stray, kCsv, 3, 64), strayExpected);
    // A record of the limit's length is whole, also after an empty line (which is no record).
    const std::string atLimit(64, 'y');
    // The line break is not counted in the 64 bytes, and neither is the empty line before:
    // counting either would make 65 and turn the record into TooLong. The empty line does count as
    // a line, hence 3.
    const std::vector<Read> whole = {{1, kOk, "a"}, {3, kOk, atLimit}, {4, kOk, "b"}};
    for (const Dialect dialect : {kCsv, kTsv}) {
        EXPECT_EQ(ReadAll("a\n\n" + atLimit + "\nb", dialect, SIZE_MAX, 64), whole);
        EXPECT_EQ(ReadAll("a\n\n" + atLimit + "\nb", dialect, 16, 64), whole);
    }
}

// A few bytes, then one byte without end, as from /dev/zero.
class EndlessSource final : public ByteSource {
  public:
    EndlessSource(std::string_view start, char byte) : start_(start), byte_(byte) {}
    // Fills the whole buffer on each call and so never signals an end. A start longer than the
    // buffer is spread over several calls, and once it is used up the copy yields 0 bytes and the
    // rest is filler.
    std::ptrdiff_t read(char* data, std::size_t size) override {
        const std::size_t n = start_.copy(data, size);
        start_.remove_prefix(n);
        std::fill(data + n, data + size, byte_);
        return static_cast<std::ptrdiff_t>(size);
    }

  private:
    std::string_view start_;
    char byte_;
};

// A record past the limit is reported at once, not at a line end that may never come; one
// already malformed keeps its fault.
TEST(RecordReader, ARecordPastTheLimitIsReportedWithoutWaitingForItsEnd) {
    struct Case {
        std::string_view start;
        char byte;
        RecordFault fault;
    };
    // In the case of endless quotes the first one opens a field and the following ones pair up as
    // doubled quotes, so the field does not close and only the limit can end it.
    for (const Case& c :
         {Case{"", '\0', RecordFault::TooLong}, Case{"a\n", 'x', RecordFault::TooLong},
          Case{"", '"', RecordFault::TooLong},
          Case{"a\"", 'x', RecordFault::QuoteInUnquotedField}}) {
        EndlessSource source(c.start, c.byte);
        RecordReader reader(source, kCsv);
        Record record;
        // Passes over whole records before the endless one, such as "a" in the second case. The
        // assertion ends the test if the reader stops giving records.
        do {
            ASSERT_EQ(reader.next(record), ReadStatus::Record);
        } while (record.fault == RecordFault::None);
        EXPECT_EQ(record.fault, c.fault);
        // The reader may fetch somewhat more than the limit, but less than twice as much, which
        // shows that it did not go on looking for a line end.
        EXPECT_LT(reader.bytesRead(), 2 * RecordReader::kDefaultMaxRecordBytes);
    }
    EXPECT_EQ(Describe(RecordFault::TooLong), "a record longer than 1 MiB");
    // The limit is worded in the unit that suits it: 64 stays in bytes, 4096 / 1024 gives 4 KiB.
    EXPECT_EQ(Describe(RecordFault::TooLong, 64), "a record longer than 64 bytes");
    EXPECT_EQ(Describe(RecordFault::TooLong, 4096), "a record longer than 4 KiB");
}

TEST(RecordReader, EmptyInputHasNoRecords) {
    EXPECT_TRUE(ReadAll("", kCsv).empty());
    EXPECT_TRUE(ReadAll("\n\r\n", kCsv).empty());
    // A mark at the start is dropped before records are formed, so alone it leaves nothing,
    // whereas on a later line it is a field of its own.
    EXPECT_TRUE(ReadAll("\xEF\xBB\xBF", kCsv).empty());
}

class FailingSource final : public ByteSource {
  public:
    // The first call hands out six bytes, one whole record and the start of a second, and later
    // calls fail. The source behind the first call is a temporary, so bytes that did not fit the
    // buffer would be lost.
    std::ptrdiff_t read(char* data, std::size_t size) override {
        if (calls_++ == 0) return MemorySource("a,b\n1,", 64).read(data, size);
        return -1;
    }

  private:
    int calls_ = 0;
};

TEST(RecordReader, AFailedReadIsReportedAndStays) {
    FailingSource source;
    RecordReader reader(source, kCsv);
    Record record;
    ASSERT_EQ(reader.next(record), ReadStatus::Record);
    // The unfinished "1," must not come out as a record, since the input broke off there and did
    // not end. The second call checks that the failure is not forgotten.
    EXPECT_EQ(reader.next(record), ReadStatus::Failed);
    EXPECT_EQ(reader.next(record), ReadStatus::Failed);
}

}  // namespace
}  // namespace hygro::cli
