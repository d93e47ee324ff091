#pragma once
// Output through one large buffer onto a file descriptor, and the field encodings of the three
// output forms. Only whole rows reach the descriptor: the buffer is written out up to the end of
// the last row (endRow), and a row longer than the buffer grows it, so that a run that stops at
// any point has written no part of a row.

#include <cstddef>
#include <memory>
#include <string_view>

namespace hygro::cli {

class Output {
  public:
    // Writes to `fd`, which the caller keeps and closes.
    explicit Output(int fd, std::size_t capacity = std::size_t{1} << 20);

    void put(std::string_view text) {
        if (text.size() <= capacity_ - used_) {
            char* to = buffer_.get() + used_;
            if (text.size() <= 16) {  // the usual field: cheaper than a call of memcpy
                for (const char c : text) *to++ = c;
            } else {
                text.copy(to, text.size());
            }
            used_ += text.size();
        } else {
            putSlow(text);
        }
    }
    void put(char c) {
        if (used_ == capacity_) makeRoom(1);
        buffer_[used_++] = c;
    }
    // Ends a row: what was put until now may be written out.
    void endRow() { rowEnd_ = used_; }

    // A CSV field: quoted, with its quotes doubled, when it holds a comma, a quote or a line
    // break (RFC 4180); as it is otherwise.
    void putCsvField(std::string_view field);
    // A TSV field: a tab or a line break in it, which TSV cannot hold, becomes a blank.
    void putTsvField(std::string_view field);
    // A JSON string, quotes included: quote, backslash and control characters escaped, bytes
    // that are not UTF-8 replaced by U+FFFD.
    void putJsonString(std::string_view text);

    // Writes out the whole rows the buffer holds; a row not yet ended stays. False once any write
    // has failed; error() has its errno.
    bool flush();
    bool failed() const { return error_ != 0; }
    int error() const { return error_; }

  private:
    void putSlow(std::string_view text);
    // Makes room for `size` more bytes: writes out the whole rows, then grows the buffer when the
    // row being put does not fit.
    void makeRoom(std::size_t size);

    int fd_;
    std::size_t capacity_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    std::size_t rowEnd_ = 0;  // the end of the last whole row in the buffer
    int error_ = 0;
};

}  // namespace hygro::cli
