#pragma once
// Records of delimited text, read as a stream: CSV as RFC 4180 writes it, with a comma or another
// delimiter, or TSV (tab-separated, no quoting). Memory stays bounded whatever the input's size:
// one buffer of at most maxRecordBytes plus one chunk of reading, and four bytes per field of the
// record at hand. Records without quoted fields are read without moving a byte.
//
// CSV: fields are separated by the delimiter and records by line ends: LF, CR or CRLF, CR LF
// counting as one. A field that starts with a double quote is quoted: it runs to the next lone
// quote and may hold delimiters, line ends (kept as they are) and doubled quotes (""), which read
// as one. A quote anywhere else in a field, or anything but a delimiter or a line end after a
// closing quote, makes the record malformed; so does a quoted field that the input ends in. A
// malformed record ends at the next line end after the fault (an unterminated quote at the end of
// the input), and reading goes on with the next.
// TSV: fields are separated by tabs and records by the same line ends; a quote is an ordinary
// character.
// Both: a record longer than maxRecordBytes is reported as malformed as soon as it passes the
// limit, without waiting for its line end (as TooLong, or with the fault met before), and the
// rest of its line is then skipped, never held beyond the buffer's one chunk. A UTF-8 byte-order
// mark at the very start is skipped, a last record without a final line end counts, and an empty
// line is no record. Line numbers count each line end once, also those inside quoted fields.
//
// A reader may also start inside an input, where a record starts (see ReaderStart): the records
// it reads from there are the ones a reader of the whole input reads, with the same lines. That
// is how blocks of one input are converted apart (cli/blocks.h).

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hygro::cli {

// Where a reader takes its bytes from.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Reads up to `size` bytes into `data`: the count, 0 at the end of the input, or -1 when
    // reading fails.
    virtual std::ptrdiff_t read(char* data, std::size_t size) = 0;
    // Whether a read would return at once rather than wait for more input to arrive.
    virtual bool ready() { return true; }
};

// Bytes held in memory, handed out at most `chunk` at a time (small chunks test the reader's
// seams); with `pauses`, nothing is ready() for a moment after each, as on a quiet pipe.
class MemorySource final : public ByteSource {
  public:
    explicit MemorySource(std::string_view bytes, std::size_t chunk = SIZE_MAX, bool pauses = false)
        : bytes_(bytes), chunk_(chunk == 0 ? 1 : chunk), pauses_(pauses) {}
    std::ptrdiff_t read(char* data, std::size_t size) override;
    // False once after each read when it pauses.
    bool ready() override {
        const bool ready = ready_;
        ready_ = true;
        return ready;
    }

  private:
    std::string_view bytes_;
    std::size_t chunk_;
    bool pauses_;
    bool ready_ = true;
};

// An open file descriptor, read to its end; the caller keeps and closes it. After a failed read
// error() holds the errno. With a `wake` descriptor, each read first waits for either: once `wake`
// is readable, reading fails with EINTR, so that a read blocked on a quiet pipe or terminal ends.
class DescriptorSource final : public ByteSource {
  public:
    explicit DescriptorSource(int fd, int wake = -1) : fd_(fd), wake_(wake) {}
    std::ptrdiff_t read(char* data, std::size_t size) override;
    bool ready() override;
    int error() const { return error_; }

  private:
    int fd_;
    int wake_;
    int error_ = 0;
};

// How fields and records are separated. CSV with another delimiter keeps every rule of CSV; a
// delimiter is one byte and never a quote, CR or LF.
struct Dialect {
    char delimiter = ',';
    bool quoting = true;  // CSV's quoted fields; TSV has none

    static const Dialect Csv;
    static const Dialect Tsv;
    bool operator==(const Dialect&) const = default;
};
inline constexpr Dialect Dialect::Csv{',', true};
inline constexpr Dialect Dialect::Tsv{'\t', false};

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

// The fields of a record, quotes removed, as a view into the reader's buffer: valid until the
// reader's next call. The fields lie one after the other, one byte apart (where the delimiter
// was); each is kept as the offset of its end.
class RecordFields {
  public:
    class iterator {
      public:
        using iterator_category = std::input_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        iterator() = default;
        iterator(const RecordFields* fields, std::size_t at) : fields_(fields), at_(at) {}
        std::string_view operator*() const { return (*fields_)[at_]; }
        iterator& operator++() {
            ++at_;
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++at_;
            return before;
        }
        bool operator==(const iterator& other) const { return at_ == other.at_; }

      private:
        const RecordFields* fields_ = nullptr;
        std::size_t at_ = 0;
    };

    RecordFields() = default;
    RecordFields(const char* text, const std::uint32_t* ends, std::size_t count)
        : text_(text), ends_(ends), count_(count) {}

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    std::string_view operator[](std::size_t i) const {
        const std::uint32_t begin = i == 0 ? 0 : ends_[i - 1] + 1;
        return {text_ + begin, ends_[i] - begin};
    }
    iterator begin() const { return {this, 0}; }
    iterator end() const { return {this, count_}; }

  private:
    const char* text_ = nullptr;
    const std::uint32_t* ends_ = nullptr;
    std::size_t count_ = 0;
};

struct Record {
    // The fields, quotes removed. A malformed record keeps the fields read whole before its fault
    // (none when the fault is in its first field).
    RecordFields fields;
    std::uint64_t line = 0;  // the line the record starts on, the first line being 1
    RecordFault fault = RecordFault::None;
    // The record's bytes as they came, without its line end, when it is well-formed and has no
    // quoted field: its fields with the delimiters between them, a copy of which is the record.
    // Empty otherwise; valid as the fields are.
    std::string_view text;
};

enum class ReadStatus {
    Record,
    End,
    Failed,
    Paused,  // only when asked for: the input has nothing more for now (see pauseWhenIdle)
};

// Where a reader starts: at the input's start, or where a record of it starts, with the state a
// reader of the whole input has there.
struct ReaderStart {
    std::uint64_t line = 1;  // the line it starts on
    bool inputStart = true;  // a byte-order mark may come first
    bool afterCr = false;    // the byte before was a CR that ended a line: an LF first belongs
                             // to that line end

    bool operator==(const ReaderStart&) const = default;
};

class RecordReader {
  public:
    static constexpr std::size_t kDefaultMaxRecordBytes = cli::kDefaultMaxRecordBytes;
    // The longest record a reader may be asked to hold; a larger maxRecordBytes counts as it.
    static constexpr std::size_t kLargestMaxRecordBytes = std::size_t{1} << 31;

    RecordReader(ByteSource& source, Dialect dialect,
                 std::size_t maxRecordBytes = kDefaultMaxRecordBytes, ReaderStart start = {});
    // Reads `bytes`, the whole input, where they are: quoted fields are unquoted in place, so the
    // bytes change. They must outlive the reader.
    RecordReader(std::span<char> bytes, Dialect dialect,
                 std::size_t maxRecordBytes = kDefaultMaxRecordBytes, ReaderStart start = {});
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

    // The next record into `record`: Record (well-formed or malformed, see record.fault), End
    // when the input has no more, Failed when the source could not be read (and from then on).
    ReadStatus next(Record& record) { return take<true>(record); }
    // The same, without the fields (record.fields is empty) and without touching the bytes read.
    ReadStatus skip(Record& record) { return take<false>(record); }

    // From now on, when the reader needs more input and its source is not ready(), next and skip
    // return Paused instead of waiting; the next call goes on where it stopped.
    void pauseWhenIdle(bool pause) { pauseWhenIdle_ = pause; }

    // The bytes taken from the source so far.
    std::uint64_t bytesRead() const { return bytesRead_; }
    std::size_t maxRecordBytes() const { return maxRecordBytes_; }

  private:
    friend class BlockCutter;  // cli/block_cutter.h, which reads as a reader does

    // Skip: a malformed record, reported at its line end or at the limit. Discard: the rest of a
    // record already reported at the limit, dropped up to its line end.
    enum class State : unsigned char { FieldStart, Unquoted, Quoted, QuoteSeen, Skip, Discard };
    enum class Fill { Done, Failed, Paused };
    static constexpr std::size_t kNoMark = SIZE_MAX;

    // The usual record at once where it can be (readPlainRecord, inline), otherwise read().
    template <bool kStore>
    ReadStatus take(Record& record) {
        dropReported();
        if (state_ == State::FieldStart && scan_ == record_ && started_ && !failed_ &&
            readPlainRecord<kStore>(record)) {
            return ReadStatus::Record;
        }
        return read<kStore>(record);
    }
    template <bool kStore>
    ReadStatus read(Record& record);
    template <bool kStore>
    bool readPlainRecord(Record& record);
    // The fields of the record reported last are dropped only at the next call, as its view
    // reads them until then; a call that paused keeps those of the record under way.
    void dropReported() {
        if (reported_) {
            ends_.clear();
            reported_ = false;
        }
    }
    // Reads more input behind the bytes held, first moving the current record (and what is kept
    // from the mark on) to the front of the buffer when the room behind it is short.
    Fill fill();
    void fault(RecordFault fault);
    // Counts a line end; a CR is remembered, so that an LF right after it adds no line.
    void lineEnd(char c) {
        ++line_;
        afterCr_ = c == '\r';
    }
    template <bool kStore>
    void endField() {
        if constexpr (kStore) ends_.push_back(static_cast<std::uint32_t>(out_ - record_));
    }
    // Ends the record at the scan position; false for an empty line, which is no record.
    template <bool kStore>
    bool endRecord(Record& record, bool blank);
    template <bool kStore>
    void report(Record& record);
    // Starts the next record at the scan position.
    void startRecord() {
        fault_ = RecordFault::None;
        state_ = State::FieldStart;
        recordQuoted_ = false;
        record_ = out_ = scan_;
        recordLine_ = line_;
    }

    ByteSource* source_;
    char delimiter_;
    bool quoting_;
    // By byte: whether an unquoted field stops at it (the delimiter, CR, LF and, with quoting,
    // the quote).
    bool special_[256] = {};
    std::size_t maxRecordBytes_;
    std::size_t bufferSize_;
    std::unique_ptr<char[]> owned_;
    char* buffer_;
    // Indexes into buffer_: the record's first byte, where its unquoted text is written (never
    // past scan_), the next byte to look at, the end of the bytes read.
    std::size_t record_ = 0, out_ = 0, scan_ = 0, end_ = 0;
    // What a BlockCutter keeps from (kNoMark: nothing but the record), and where the bytes of a
    // record cut at the limit stop being kept.
    std::size_t mark_ = kNoMark, discardFrom_ = 0;
    std::vector<std::uint32_t> ends_;  // the record's fields, as offsets from record_
    State state_ = State::FieldStart;
    RecordFault fault_ = RecordFault::None;
    bool recordQuoted_ = false;
    bool afterCr_ = false;  // the last byte was a CR that ended a line
    std::uint64_t line_ = 1, recordLine_ = 1;
    std::uint64_t bytesRead_ = 0;
    bool started_ = false, eof_ = false, failed_ = false, pauseWhenIdle_ = false;
    bool reported_ = false;       // a record was handed out and its fields are still in ends_
    bool blankEndsRead_ = false;  // for a BlockCutter: an empty line ends a call too
};

template <bool kStore>
inline void RecordReader::report(Record& record) {
    record.line = recordLine_;
    record.fault = fault_;
    reported_ = true;
    if constexpr (kStore) {
        record.fields = RecordFields(buffer_ + record_, ends_.data(), ends_.size());
        record.text = fault_ == RecordFault::None && !recordQuoted_
                          ? std::string_view(buffer_ + record_, ends_.back())
                          : std::string_view();
    } else {
        record.fields = RecordFields();
        record.text = {};
    }
}

// The usual record, taken at once: no quote, whole in the buffer, within the limit, ended by a
// line end. It is read as the loop below reads it (the same fields, line and state after it);
// anything else is left to that loop, from the record's start.
template <bool kStore>
inline bool RecordReader::readPlainRecord(Record& record) {
    const char* const b = buffer_;
    std::size_t at = scan_;
    bool afterCr = afterCr_;
    if (afterCr && at < end_) {  // the LF of a CRLF whose CR ended the last record
        afterCr = false;
        if (b[at] == '\n') ++at;
    }
    const std::size_t first = at;
    const std::size_t stop = std::min(end_, first + maxRecordBytes_ + 1);
    std::size_t fields = 0;
    for (;;) {
        while (at < stop && !special_[static_cast<unsigned char>(b[at])]) ++at;
        if (at == stop) break;
        const char c = b[at];
        if (c == delimiter_) {
            if constexpr (kStore) ends_.push_back(static_cast<std::uint32_t>(at - first));
            ++fields;
            ++at;
            continue;
        }
        if ((c != '\n' && c != '\r') || (at == first && fields == 0)) break;  // a quote, a blank
        if constexpr (kStore) ends_.push_back(static_cast<std::uint32_t>(at - first));
        record_ = out_ = first;
        scan_ = at + 1;
        afterCr_ = afterCr;
        lineEnd(c);
        report<kStore>(record);
        startRecord();
        return true;
    }
    ends_.clear();
    return false;
}

}  // namespace hygro::cli
