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
                           std::uint64_t firstLine, bool inputStart)
    : source_(source),
      delimiter_(dialect == Dialect::Csv ? ',' : '\t'),
      quoting_(dialect == Dialect::Csv),
      maxRecordBytes_(std::max<std::size_t>(maxRecordBytes, 1)),
      bufferSize_(maxRecordBytes_ + kChunk),
      buffer_(new char[bufferSize_]),
      line_(firstLine),
      recordLine_(firstLine),
      started_(!inputStart) {}

bool RecordReader::fill() {
    if (bufferSize_ - end_ < kChunk) {
        if (state_ == State::Discard) record_ = out_ = fieldBegin_ = scan_;  // nothing to keep
        const std::size_t shift = record_;
        std::memmove(buffer_.get(), buffer_.get() + shift, end_ - shift);
        record_ -= shift;
        out_ -= shift;
        scan_ -= shift;
        end_ -= shift;
        fieldBegin_ -= shift;
        for (auto& [begin, end] : fields_) {
            begin -= shift;
            end -= shift;
        }
    }
    const std::ptrdiff_t n = source_.read(buffer_.get() + end_, bufferSize_ - end_);
    if (n < 0) {
        failed_ = true;
        return false;
    }
    if (n == 0) eof_ = true;
    end_ += static_cast<std::size_t>(n);
    bytesRead_ += static_cast<std::uint64_t>(n);
    return true;
}

void RecordReader::endField() {
    fields_.emplace_back(fieldBegin_, out_);
    fieldBegin_ = out_;
}

void RecordReader::fault(RecordFault fault) {
    if (fault_ == RecordFault::None) fault_ = fault;
    state_ = State::Skip;
    fields_.clear();
}

bool RecordReader::endRecord(Record& record) {
    const bool blank = fault_ == RecordFault::None && fields_.size() == 1 &&
                       fields_[0].first == fields_[0].second && !recordQuoted_;
    record.line = recordLine_;
    record.offset = offsetOf(record_);
    record.fault = fault_;
    record.fields.clear();
    for (const auto& [begin, end] : fields_) {
        record.fields.emplace_back(buffer_.get() + begin, end - begin);
    }
    startRecord();
    return !blank;
}

void RecordReader::startRecord() {
    fields_.clear();
    fault_ = RecordFault::None;
    state_ = State::FieldStart;
    recordQuoted_ = false;
    record_ = out_ = fieldBegin_ = scan_;
    recordLine_ = line_;
}

ReadStatus RecordReader::next(Record& record) {
    if (failed_) return ReadStatus::Failed;
    if (!started_) {
        while (end_ < 3 && !eof_) {
            if (!fill()) return ReadStatus::Failed;
        }
        if (end_ >= 3 && std::memcmp(buffer_.get(), "\xEF\xBB\xBF", 3) == 0) {
            record_ = out_ = scan_ = fieldBegin_ = 3;
        }
        started_ = true;
    }
    char* const b = buffer_.get();
    for (;;) {
        // A record may not run past the limit: the scan stops there and the record is cut. An empty
        // line, which is no record, starts the limit afresh.
        const auto limit = [&] {
            return state_ == State::Discard ? end_ : std::min(end_, record_ + maxRecordBytes_ + 1);
        };
        const auto isLineEnd = [](char c) { return c == '\n' || c == '\r'; };
        std::size_t stop = limit();
        while (scan_ < stop) {
            const char c = b[scan_++];
            if (afterCr_) {
                afterCr_ = false;
                if (c == '\n') {  // the LF of a CRLF, whose CR ended the line
                    if (state_ == State::Quoted) {
                        b[out_++] = c;
                    } else if (state_ == State::FieldStart && fields_.empty()) {
                        record_ = out_ = fieldBegin_ = scan_;  // no byte of the next record
                        stop = limit();
                    }
                    continue;
                }
            }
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
                        endField();
                        state_ = State::FieldStart;
                    } else if (isLineEnd(c)) {
                        lineEnd(c);
                        endField();
                        if (endRecord(record)) return ReadStatus::Record;
                        stop = limit();
                    } else if (c == '"' && quoting_) {
                        fault(RecordFault::QuoteInUnquotedField);
                    } else {
                        b[out_++] = c;
                    }
                    break;
                case State::Quoted:
                    if (c == '"') {
                        state_ = State::QuoteSeen;
                    } else {
                        if (isLineEnd(c)) lineEnd(c);
                        b[out_++] = c;
                    }
                    break;
                case State::QuoteSeen:
                    if (c == '"') {
                        b[out_++] = '"';
                        state_ = State::Quoted;
                    } else if (c == delimiter_) {
                        endField();
                        state_ = State::FieldStart;
                    } else if (isLineEnd(c)) {
                        lineEnd(c);
                        endField();
                        if (endRecord(record)) return ReadStatus::Record;
                        stop = limit();
                    } else {
                        fault(RecordFault::TextAfterClosingQuote);
                    }
                    break;
                case State::Skip:
                    if (isLineEnd(c)) {
                        lineEnd(c);
                        if (endRecord(record)) return ReadStatus::Record;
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
            record.line = recordLine_;
            record.offset = offsetOf(record_);
            record.fault = fault_ == RecordFault::None ? RecordFault::TooLong : fault_;
            record.fields.clear();
            fields_.clear();
            fault_ = RecordFault::None;
            recordQuoted_ = false;
            state_ = State::Discard;
            record_ = out_ = fieldBegin_ = scan_;
            return ReadStatus::Record;
        }
        if (eof_) {
            switch (state_) {
                case State::FieldStart:
                    if (fields_.empty()) return ReadStatus::End;  // nothing since the last record
                    endField();                                   // after a trailing delimiter
                    break;
                case State::Unquoted:
                case State::QuoteSeen:
                    endField();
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
            if (endRecord(record)) return ReadStatus::Record;
            continue;  // an empty last line: the next round ends the input
        }
        if (!fill()) return ReadStatus::Failed;
    }
}

}  // namespace hygro::cli
