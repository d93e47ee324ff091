#pragma once
// Output through one large buffer onto a file descriptor, or into memory, and the field
// encodings of the three output forms. Only whole rows reach the descriptor: the buffer is written
// out up to the end of the last row (endRow), and a row longer than the buffer grows it, so that a
// run that stops at any point has written no part of a row. In memory the buffer only grows, and
// holds the rows until they are taken (text, clear).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/short_copy.h"

namespace hygro::cli {

class Output {
  public:
    // Writes to `fd`, which the caller keeps and closes.
    explicit Output(int fd, std::size_t capacity = std::size_t{1} << 20);
    // Keeps the output in memory.
    Output() : Output(-1, 1 << 16) {}

    void put(std::string_view text) {
        const std::size_t n = text.size();
        if (n <= 16 && capacity_ - used_ >= 16) {
            CopyShort(buffer_.get() + used_, text.data(), n);
            used_ += n;
        } else if (n <= capacity_ - used_) {
            text.copy(buffer_.get() + used_, n);
            used_ += n;
        } else {
            putSlow(text);
        }
    }
    void put(char c) {
        if (used_ == capacity_) makeRoom(1);
        buffer_[used_++] = c;
    }
    // Room for `size` more characters, at the returned place; commit(end) takes those up to end.
    char* room(std::size_t size) {
        if (capacity_ - used_ < size) makeRoom(size);
        return buffer_.get() + used_;
    }
    void commit(char* end) { used_ = static_cast<std::size_t>(end - buffer_.get()); }
    // Ends a row: what was put until now may be written out.
    void endRow() { rowEnd_ = used_; }

    // A CSV field: quoted, with its quotes doubled, when it holds the delimiter, a quote or a line
    // break (RFC 4180); as it is otherwise.
    void putCsvField(std::string_view field, char delimiter = ',') {
        // Every character above both the delimiter and the quote is plain: with a comma, the
        // digits, the point, the minus and the letters.
        const unsigned char above = static_cast<unsigned char>(delimiter > '"' ? delimiter : '"');
        for (const char c : field) {
            if (static_cast<unsigned char>(c) <= above &&
                (c == delimiter || c == '"' || c == '\r' || c == '\n')) {
                return putQuoted(field);
            }
        }
        put(field);
    }
    // A TSV field: a tab or a line break in it, which TSV cannot hold, becomes a blank.
    void putTsvField(std::string_view field);
    // A JSON string, quotes included: quote, backslash and control characters escaped, bytes
    // that are not UTF-8 replaced by U+FFFD.
    void putJsonString(std::string_view text);

    // Writes out the whole rows the buffer holds; a row not yet ended stays. False once any write
    // has failed; error() has its errno. In memory, nothing to do.
    bool flush();
    // Writes `rows`, whole rows, after those held, straight to the descriptor: false as flush.
    bool write(std::string_view rows);

    // For a file that is synced at the end: the system starts writing the output to the disk
    // every few MiB as it is written, so that the disk works while the rows are converted and
    // the final sync has little left to do.
    void writeBackAsWritten() { writeBack_ = true; }

    // In memory: what is held, and emptying it (its room is kept).
    std::string_view text() const { return {buffer_.get(), used_}; }
    void clear() { used_ = rowEnd_ = 0; }
    bool failed() const { return error_ != 0; }
    int error() const { return error_; }

  private:
    void putQuoted(std::string_view field);
    void putSlow(std::string_view text);
    // Makes room for `size` more bytes: writes out the whole rows, then grows the buffer when the
    // row being put does not fit.
    void makeRoom(std::size_t size);

    // Writes `bytes` to the descriptor; 0 or the errno of the failure.
    int writeOut(std::string_view bytes);

    int fd_;
    bool writeBack_ = false;
    std::uint64_t written_ = 0, writtenBack_ = 0;  // bytes written, and handed to write-back
    std::size_t capacity_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    std::size_t rowEnd_ = 0;  // the end of the last whole row in the buffer
    int error_ = 0;
};

}  // namespace hygro::cli
