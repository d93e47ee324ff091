#pragma once
// Records of delimited text, read as a stream: CSV as RFC 4180 writes it, or TSV (tab-separated,
// no quoting). Memory stays bounded whatever the input's size: one buffer of at most
// maxRecordBytes plus one chunk of reading.
//
// CSV: fields are separated by commas and records by line ends: LF, CR or CRLF, CR LF counting as
// one. A field that starts with a double quote is quoted: it runs to the next lone quote and may
// hold commas, line ends (kept as they are) and doubled quotes (""), which read as one. A quote
// anywhere else in a field, or anything but a comma or a line end after a closing quote, makes the
// record malformed; so does a quoted field that the input ends in. A malformed record ends at the
// next line end after the fault (an unterminated quote at the end of the input), and reading goes
// on with the next.
// TSV: fields are separated by tabs and records by the same line ends; a quote is an ordinary
// character.
// Both: a record longer than maxRecordBytes is reported as malformed as soon as it passes the
// limit, without waiting for its line end (as TooLong, or with the fault met before), and the
// rest of its line is then skipped, never held beyond the buffer's one chunk. A UTF-8 byte-order
// mark at the very start is skipped, a last record without a final line end counts, and an empty
// line is no record. Line numbers count each line end once, also those inside quoted fields.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hygro::cli {

// Where a reader takes its bytes from.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Reads up to `size` bytes into `data`: the count, 0 at the end of the input, or -1 when
    // reading fails.
    virtual std::ptrdiff_t read(char* data, std::size_t size) = 0;
};

// Bytes held in memory, handed out at most `chunk` at a time (small chunks test the reader's
// seams).
class MemorySource final : public ByteSource {
  public:
    explicit MemorySource(std::string_view bytes, std::size_t chunk = SIZE_MAX)
        : bytes_(bytes), chunk_(chunk == 0 ? 1 : chunk) {}
    std::ptrdiff_t read(char* data, std::size_t size) override;

  private:
    std::string_view bytes_;
    std::size_t chunk_;
};

// An open file descriptor, read to its end; the caller keeps and closes it. After a failed read
// error() holds the errno. With a `wake` descriptor, each read first waits for either: once `wake`
// is readable, reading fails with EINTR, so that a read blocked on a quiet pipe or terminal ends.
class DescriptorSource final : public ByteSource {
  public:
    explicit DescriptorSource(int fd, int wake = -1) : fd_(fd), wake_(wake) {}
    std::ptrdiff_t read(char* data, std::size_t size) override;
    int error() const { return error_; }

  private:
    int fd_;
    int wake_;
    int error_ = 0;
};

enum class Dialect { Csv, Tsv };

enum class RecordFault {
    None,
    QuoteInUnquotedField,   // a quote inside a field that did not start with one
    TextAfterClosingQuote,  // neither a delimiter nor a line break after a closing quote
    UnterminatedQuote,      // the input ends inside a quoted field
    TooLong,                // the record is longer than maxRecordBytes
};

inline constexpr std::size_t kDefaultMaxRecordBytes = std::size_t{1} << 20;

// A short English description of a fault, for messages; TooLong names the limit of the reader
// that met it ("a record longer than 1 MiB").
std::string Describe(RecordFault fault, std::size_t maxRecordBytes = kDefaultMaxRecordBytes);

struct Record {
    // The fields, quotes removed; valid until the reader's next call. Empty for a malformed
    // record.
    std::vector<std::string_view> fields;
    std::uint64_t line = 0;  // the line the record starts on, the first line being 1
    // Where the record's first byte is among the bytes taken from the source (a byte-order mark
    // skipped counts; the LF of a CRLF that ended the record before does not belong to it): a
    // reader started there reads this record and the ones after it as this one does.
    std::uint64_t offset = 0;
    RecordFault fault = RecordFault::None;
};

enum class ReadStatus { Record, End, Failed };

class RecordReader {
  public:
    static constexpr std::size_t kDefaultMaxRecordBytes = cli::kDefaultMaxRecordBytes;

    // `firstLine` is the number of the source's first line. A source that does not start an input
    // (`inputStart` false) starts at one of its records (Record::offset, on that record's line)
    // and its first bytes are taken as they are: a byte-order mark is skipped at the very start
    // of an input only.
    RecordReader(ByteSource& source, Dialect dialect,
                 std::size_t maxRecordBytes = kDefaultMaxRecordBytes, std::uint64_t firstLine = 1,
                 bool inputStart = true);

    // The next record into `record`: Record (well-formed or malformed, see record.fault), End
    // when the input has no more, Failed when the source could not be read (and from then on).
    ReadStatus next(Record& record);

    // The bytes taken from the source so far.
    std::uint64_t bytesRead() const { return bytesRead_; }
    // The source's offset of a position in the buffer.
    std::uint64_t offsetOf(std::size_t position) const { return bytesRead_ - end_ + position; }
    std::size_t maxRecordBytes() const { return maxRecordBytes_; }

  private:
    // Skip: a malformed record, reported at its line end or at the limit. Discard: the rest of a
    // record already reported at the limit, dropped up to its line end.
    enum class State : unsigned char { FieldStart, Unquoted, Quoted, QuoteSeen, Skip, Discard };

    // Reads more input behind the bytes held, first moving the current record to the front of
    // the buffer when the room behind it is short. False when the source fails.
    bool fill();
    void endField();
    void fault(RecordFault fault);
    // Counts a line end; a CR is remembered, so that an LF right after it adds no line.
    void lineEnd(char c) {
        ++line_;
        afterCr_ = c == '\r';
    }
    // Ends the record at the scan position; false for an empty line, which is no record.
    bool endRecord(Record& record);
    // Starts the next record at the scan position.
    void startRecord();

    ByteSource& source_;
    char delimiter_;
    bool quoting_;
    std::size_t maxRecordBytes_;
    std::size_t bufferSize_;
    std::unique_ptr<char[]> buffer_;
    // Indexes into buffer_: the record's first byte, where its unquoted text is written (never
    // past scan_), the next byte to look at, the end of the bytes read, the current field.
    std::size_t record_ = 0, out_ = 0, scan_ = 0, end_ = 0, fieldBegin_ = 0;
    std::vector<std::pair<std::size_t, std::size_t>> fields_;
    State state_ = State::FieldStart;
    RecordFault fault_ = RecordFault::None;
    bool recordQuoted_ = false;
    bool afterCr_ = false;  // the last byte was a CR that ended a line
    std::uint64_t line_ = 1, recordLine_ = 1;
    std::uint64_t bytesRead_ = 0;
    bool started_ = false, eof_ = false, failed_ = false;
};

}  // namespace hygro::cli
