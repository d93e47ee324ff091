#include "cli/record_reader.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace hygro::cli {
namespace {

// The least room read into at a time.
constexpr std::size_t kChunk = std::size_t{256} << 10;

}  // namespace

std::ptrdiff_t MemorySource::read(char* data, std::size_t size) {
    const std::size_t n = std::min({size, chunk_, bytes_.size()});
    std::memcpy(data, bytes_.data(), n);
    bytes_.remove_prefix(n);
    ready_ = !pauses_;
    return static_cast<std::ptrdiff_t>(n);
}

std::ptrdiff_t DescriptorSource::read(char* data, std::size_t size) {
    for (;;) {
        if (wake_ >= 0) {
            pollfd ready[2] = {{fd_, POLLIN, 0}, {wake_, POLLIN, 0}};
            if (::poll(ready, 2, -1) < 0) {
                if (errno == EINTR) continue;
                error_ = errno;
                return -1;
            }
            if (ready[1].revents != 0) {
                error_ = EINTR;
                return -1;
            }
        }
        const ssize_t n = ::read(fd_, data, size);
        if (n >= 0) return n;
        if (errno != EINTR) {
            error_ = errno;
            return -1;
        }
    }
}

bool DescriptorSource::ready() {
    pollfd ready = {fd_, POLLIN, 0};
    return ::poll(&ready, 1, 0) != 0;  // readable, at its end, or failing: a read will not wait
}

std::string Describe(RecordFault fault, std::size_t maxRecordBytes) {
    switch (fault) {
        case RecordFault::None:
            return "no fault";
        case RecordFault::QuoteInUnquotedField:
            return "a quote inside an unquoted field";
        case RecordFault::TextAfterClosingQuote:
            return "text after a closing quote";
        case RecordFault::UnterminatedQuote:
            return "a quoted field that does not end";
        case RecordFault::TooLong: {
            constexpr std::size_t kKiB = 1024, kMiB = kKiB * kKiB;
            const std::string size =
                maxRecordBytes % kMiB == 0   ? std::to_string(maxRecordBytes / kMiB) + " MiB"
                : maxRecordBytes % kKiB == 0 ? std::to_string(maxRecordBytes / kKiB) + " KiB"
                                             : std::to_string(maxRecordBytes) + " bytes";
            return "a record longer than " + size;
        }
    }
    return "a fault";
}

RecordReader::RecordReader(ByteSource& source, Dialect dialect, std::size_t maxRecordBytes,
                           ReaderStart start)
    : source_(&source),
      delimiter_(dialect.delimiter),
      quoting_(dialect.quoting),
      maxRecordBytes_(std::clamp<std::size_t>(maxRecordBytes, 1, kLargestMaxRecordBytes)),
      bufferSize_(maxRecordBytes_ + kChunk),
      owned_(new char[bufferSize_]),
      buffer_(owned_.get()),
      afterCr_(start.afterCr),
      line_(start.line),
      recordLine_(start.line),
      started_(!start.inputStart) {
    for (const char c : {delimiter_, '\r', '\n'}) special_[static_cast<unsigned char>(c)] = true;
    if (quoting_) special_[static_cast<unsigned char>('"')] = true;
}

RecordReader::RecordReader(std::span<char> bytes, Dialect dialect, std::size_t maxRecordBytes,
                           ReaderStart start)
    : source_(nullptr),
      delimiter_(dialect.delimiter),
      quoting_(dialect.quoting),
      maxRecordBytes_(std::clamp<std::size_t>(maxRecordBytes, 1, kLargestMaxRecordBytes)),
      bufferSize_(bytes.size()),
      buffer_(bytes.data()),
      end_(bytes.size()),
      afterCr_(start.afterCr),
      line_(start.line),
      recordLine_(start.line),
      bytesRead_(bytes.size()),
      started_(!start.inputStart),
      eof_(true) {
    for (const char c : {delimiter_, '\r', '\n'}) special_[static_cast<unsigned char>(c)] = true;
    if (quoting_) special_[static_cast<unsigned char>('"')] = true;
}

RecordReader::Fill RecordReader::fill() {
    if (pauseWhenIdle_ && !source_->ready()) return Fill::Paused;
    if (bufferSize_ - end_ < kChunk) {
        if (state_ == State::Discard) {
            if (mark_ == kNoMark) {
                record_ = out_ = scan_;  // nothing to keep
            } else if (scan_ > discardFrom_) {
                // What is kept stays, the discarded bytes go: a reader of the bytes kept meets
                // the record's limit at the same byte and then the same line end.
                std::memmove(buffer_ + discardFrom_, buffer_ + scan_, end_ - scan_);
                end_ -= scan_ - discardFrom_;
                record_ = out_ = scan_ = discardFrom_;
            }
        }
        const std::size_t shift = std::min(record_, mark_);
        std::memmove(buffer_, buffer_ + shift, end_ - shift);
        record_ -= shift;
        out_ -= shift;
        scan_ -= shift;
        end_ -= shift;
        discardFrom_ -= std::min(discardFrom_, shift);
        if (mark_ != kNoMark) mark_ -= shift;
        if (bufferSize_ - end_ < kChunk) {  // a BlockCutter keeps more than a record
            const std::size_t size = std::max(bufferSize_ * 2, end_ + kChunk);
            std::unique_ptr<char[]> grown(new char[size]);
            std::memcpy(grown.get(), buffer_, end_);
            owned_ = std::move(grown);
            buffer_ = owned_.get();
            bufferSize_ = size;
        }
    }
    const std::ptrdiff_t n = source_->read(buffer_ + end_, bufferSize_ - end_);
    if (n < 0) {
        failed_ = true;
        return Fill::Failed;
    }
    if (n == 0) eof_ = true;
    end_ += static_cast<std::size_t>(n);
    bytesRead_ += static_cast<std::uint64_t>(n);
    return Fill::Done;
}

void RecordReader::fault(RecordFault fault) {
    if (fault_ == RecordFault::None) fault_ = fault;
    state_ = State::Skip;
}

template <bool kStore>
bool RecordReader::endRecord(Record& record, bool blank) {
    if (!blank) report<kStore>(record);
    startRecord();
    return !blank;
}

template <bool kStore>
ReadStatus RecordReader::read(Record& record) {
    if (failed_) return ReadStatus::Failed;
    const auto refill = [&] {
        switch (fill()) {
            case Fill::Done:
                return ReadStatus::Record;
            case Fill::Failed:
                return ReadStatus::Failed;
            case Fill::Paused:
                return ReadStatus::Paused;
        }
        return ReadStatus::Failed;
    };
    if (!started_) {
        while (end_ < 3 && !eof_) {
            if (const ReadStatus status = refill(); status != ReadStatus::Record) return status;
        }
        if (end_ >= 3 && std::memcmp(buffer_, "\xEF\xBB\xBF", 3) == 0) {
            record_ = out_ = scan_ = 3;
        }
        started_ = true;
    }
    // The fields of the record reported last are dropped only now, as its view reads them until
    // this call; a call that paused keeps those of the record under way.
    dropReported();
    for (;;) {
        char* const b = buffer_;  // a fill may move it
        // A record may not run past the limit: the scan stops there and the record is cut. An empty
        // line, which is no record, starts the limit afresh.
        const auto limit = [&] {
            return state_ == State::Discard ? end_ : std::min(end_, record_ + maxRecordBytes_ + 1);
        };
        const auto isLineEnd = [](char c) { return c == '\n' || c == '\r'; };
        std::size_t stop = limit();
        while (scan_ < stop) {
            const char c = b[scan_];
            if (afterCr_) {
                afterCr_ = false;
                if (c == '\n') {  // the LF of a CRLF, whose CR ended the line
                    ++scan_;
                    if (state_ == State::Quoted) {
                        if constexpr (kStore) b[out_] = c;
                        ++out_;
                    } else if (state_ == State::FieldStart && scan_ - 1 == record_) {
                        record_ = out_ = scan_;  // no byte of the next record
                        stop = limit();
                    }
                    continue;
                }
            }
            if ((state_ == State::Unquoted || state_ == State::FieldStart) &&
                !special_[static_cast<unsigned char>(c)]) {
                // A run of ordinary bytes of an unquoted field, the usual case, taken at once.
                std::size_t run = scan_ + 1;
                while (run < stop && !special_[static_cast<unsigned char>(b[run])]) ++run;
                if constexpr (kStore) {
                    if (out_ != scan_) std::memmove(b + out_, b + scan_, run - scan_);
                }
                out_ += run - scan_;
                scan_ = run;
                state_ = State::Unquoted;
                continue;
            }
            ++scan_;
            switch (state_) {
                case State::FieldStart:
                    if (c == '"' && quoting_) {
                        state_ = State::Quoted;
                        recordQuoted_ = true;
                        break;
                    }
                    state_ = State::Unquoted;
                    [[fallthrough]];
                case State::Unquoted:
                    if (c == delimiter_) {
                        endField<kStore>();
                        ++out_;  // the delimiter's place, kept between the fields
                        state_ = State::FieldStart;
                    } else if (isLineEnd(c)) {
                        lineEnd(c);
                        const bool blank = fault_ == RecordFault::None && scan_ - 1 == record_;
                        endField<kStore>();
                        if (endRecord<kStore>(record, blank)) return ReadStatus::Record;
                        ends_.clear();
                        if (blankEndsRead_) return ReadStatus::Record;  // `record` untouched
                        stop = limit();
                    } else if (c == '"' && quoting_) {
                        fault(RecordFault::QuoteInUnquotedField);
                    } else {
                        if constexpr (kStore) b[out_] = c;
                        ++out_;
                    }
                    break;
                case State::Quoted:
                    if (c == '"') {
                        state_ = State::QuoteSeen;
                    } else {
                        if (isLineEnd(c)) lineEnd(c);
                        if constexpr (kStore) b[out_] = c;
                        ++out_;
                    }
                    break;
                case State::QuoteSeen:
                    if (c == '"') {
                        if constexpr (kStore) b[out_] = '"';
                        ++out_;
                        state_ = State::Quoted;
                    } else if (c == delimiter_) {
                        endField<kStore>();
                        ++out_;
                        state_ = State::FieldStart;
                    } else if (isLineEnd(c)) {
                        lineEnd(c);
                        endField<kStore>();
                        endRecord<kStore>(record, false);
                        return ReadStatus::Record;
                    } else {
                        fault(RecordFault::TextAfterClosingQuote);
                    }
                    break;
                case State::Skip:
                    if (isLineEnd(c)) {
                        lineEnd(c);
                        endRecord<kStore>(record, false);
                        return ReadStatus::Record;
                    }
                    break;
                case State::Discard:
                    if (isLineEnd(c)) {
                        lineEnd(c);
                        startRecord();
                        stop = limit();
                    }
                    break;
            }
        }
        if (scan_ < end_) {
            // Past the limit: the record is reported now, as the input may never end it, with the
            // fault it already had if any, and the rest of its line is discarded by the next calls.
            if (fault_ == RecordFault::None) fault_ = RecordFault::TooLong;
            report<kStore>(record);
            fault_ = RecordFault::None;
            recordQuoted_ = false;
            state_ = State::Discard;
            // The byte past the limit, which shows the record goes on (and may be the LF of a CR
            // just read), is kept for a reader of the bytes kept: it meets the limit there too.
            discardFrom_ = scan_ + 1;
            record_ = out_ = scan_;
            return ReadStatus::Record;
        }
        if (eof_) {
            switch (state_) {
                case State::FieldStart:
                    if (scan_ == record_) return ReadStatus::End;  // nothing since the last record
                    endField<kStore>();                            // after a trailing delimiter
                    break;
                case State::Unquoted:
                case State::QuoteSeen:
                    endField<kStore>();
                    break;
                case State::Quoted:
                    fault(RecordFault::UnterminatedQuote);
                    break;
                case State::Skip:
                    break;
                case State::Discard:
                    startRecord();
                    return ReadStatus::End;
            }
            endRecord<kStore>(record, false);  // at the end a record always has a byte
            return ReadStatus::Record;
        }
        if (const ReadStatus status = refill(); status != ReadStatus::Record) return status;
    }
}

template ReadStatus RecordReader::read<true>(Record&);
template ReadStatus RecordReader::read<false>(Record&);

}  // namespace hygro::cli
