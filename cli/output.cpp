/*
 * Gathers output in a buffer and sends it to a descriptor in whole rows. The field writers append
 * escaped text through put, and when space runs short makeRoom flushes the finished rows and
 * enlarges the buffer only if that was not enough. The first failure stays in error_ and stops
 * further writing. With a negative descriptor nothing is written, so the rows pile up in memory.
 */
#include "cli/output.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace hygro::cli {

// The buffer is sized from capacity_, so capacity_ must be declared before buffer_.
Output::Output(int fd, std::size_t capacity)
    : fd_(fd), capacity_(capacity < 64 ? 64 : capacity), buffer_(new char[capacity_]) {}

namespace {

// Writes all of `bytes`; 0 or the errno of the failure.
int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n >= 0) {
            // A short write is continued: if 4 of 10 bytes went out, the next call offers the
            // other 6. EINTR retries the same bytes.
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

}  // namespace

int Output::writeOut(std::string_view bytes) {
    if (const int error = WriteAll(fd_, bytes)) return error;
    written_ += bytes.size();
    constexpr std::uint64_t kWriteBackBytes = std::uint64_t{8} << 20;
    // The range is counted from the first byte written here, so it matches the file only if output
    // began at offset 0.
    if (writeBack_ && written_ - writtenBack_ >= kWriteBackBytes) {
        // Only starts the writing; a failure shows at the final sync.
        ::sync_file_range(fd_, static_cast<off64_t>(writtenBack_),
                          static_cast<off64_t>(written_ - writtenBack_), SYNC_FILE_RANGE_WRITE);
        writtenBack_ = written_;
    }
    return 0;
}

// Writes the bytes before rowEnd_ and moves the unfinished row to the front: with 100 bytes used
// and rowEnd_ at 80, 80 go out and 20 stay.
bool Output::flush() {
    if (fd_ < 0) return true;
    if (error_ == 0) error_ = writeOut({buffer_.get(), rowEnd_});
    // After a failure the whole rows are dropped as well: nothing more reaches the file.
    std::memmove(buffer_.get(), buffer_.get() + rowEnd_, used_ - rowEnd_);
    used_ -= rowEnd_;
    rowEnd_ = 0;
    return error_ == 0;
}

bool Output::write(std::string_view rows) {
    if (fd_ < 0) {
        put(rows);
        endRow();
        return true;
    }
    // Buffered rows must go first to keep the order; an unfinished row would stay behind and land
    // after these rows.
    if (!flush()) return false;
    error_ = writeOut(rows);
    return error_ == 0;
}

void Output::makeRoom(std::size_t size) {
    flush();
    if (capacity_ - used_ >= size) return;
    // With capacity 64 and 60 bytes left, 10 more give 128, but 200 more give 260.
    const std::size_t capacity = std::max(capacity_ * 2, used_ + size);
    std::unique_ptr<char[]> grown(new char[capacity]);
    std::memcpy(grown.get(), buffer_.get(), used_);
    buffer_ = std::move(grown);
    capacity_ = capacity;
}

void Output::putSlow(std::string_view text) {
    // May move or free the buffer, so the text must not point into it.
    makeRoom(text.size());
    text.copy(buffer_.get() + used_, text.size());
    used_ += text.size();
}

void Output::putQuoted(std::string_view field) {
    put('"');
    for (std::size_t quote; (quote = field.find('"')) != std::string_view::npos;) {
        // Each piece ends with its quote, which is then doubled: a"b becomes "a""b".
        put(field.substr(0, quote + 1));
        put('"');
        field.remove_prefix(quote + 1);
    }
    put(field);
    put('"');
}

void Output::putTsvField(std::string_view field) {
    for (const char c : field) put(c == '\t' || c == '\n' || c == '\r' ? ' ' : c);
}

namespace {

// The length of the UTF-8 sequence at the start of `s` (well-formed, shortest form, no
// surrogates, at most U+10FFFF), or 0.
std::size_t Utf8Length(std::string_view s) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // These bounds refuse E0 80 80 (overlong) and ED A0 80 (a surrogate).
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The size is tested first, so that no byte past the end is read.
    if (s.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

}  // namespace

void Output::putJsonString(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    put('"');
    while (!text.empty()) {
        const unsigned char c = static_cast<unsigned char>(text.front());
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            put(static_cast<char>(c));
            text.remove_prefix(1);
        } else if (c == '"' || c == '\\') {
            put('\\');
            put(static_cast<char>(c));
            text.remove_prefix(1);
        } else if (c < 0x20) {
            switch (c) {
                case '\n':
                    put("\\n");
                    break;
                case '\r':
                    put("\\r");
                    break;
                case '\t':
                    put("\\t");
                    break;
                default:
                    put("\\u00");
                    put(kHex[c >> 4]);
                    put(kHex[c & 15]);
            }
            text.remove_prefix(1);
        } else if (const std::size_t length = Utf8Length(text)) {
            put(text.substr(0, length));
            text.remove_prefix(length);
        } else {
            put("\\ufffd");
            // Skipping a single byte lets decoding resume at the next valid one: E2 82 41 gives
            // two replacements, then A.
            text.remove_prefix(1);
        }
    }
    put('"');
}

}  // namespace hygro::cli
