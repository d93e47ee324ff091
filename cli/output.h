#pragma once
// Output through one large buffer onto a file descriptor, and the field encodings of the three
// output forms.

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
        if (used_ == capacity_) flush();
        buffer_[used_++] = c;
    }

    // A CSV field: quoted, with its quotes doubled, when it holds a comma, a quote or a line
    // break (RFC 4180); as it is otherwise.
    void putCsvField(std::string_view field);
    // A TSV field: a tab or a line break in it, which TSV cannot hold, becomes a blank.
    void putTsvField(std::string_view field);
    // A JSON string, quotes included: quote, backslash and control characters escaped, bytes
    // that are not UTF-8 replaced by U+FFFD.
    void putJsonString(std::string_view text);

    // Writes out what the buffer holds. False once any write has failed; error() has its errno.
    bool flush();
    bool failed() const { return error_ != 0; }
    int error() const { return error_; }

  private:
    void putSlow(std::string_view text);

    int fd_;
    std::size_t capacity_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    int error_ = 0;
};

}  // namespace hygro::cli
