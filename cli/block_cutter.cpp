/*
 * Finds where an input can be divided without splitting a record, and reads such parts of a file
 * by offset. BlockCutter works on the reader's own buffer: the reader scans ahead while its mark
 * stays at the start of the block under way, until cut copies the bytes out and moves it.
 * SplitInput runs the same cutter but keeps just the positions.
 */
#include "cli/block_cutter.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace hygro::cli {

BlockCutter::BlockCutter(ByteSource& source, Dialect dialect, std::size_t blockBytes,
                         std::size_t maxRecordBytes)
    : reader_(source, dialect, maxRecordBytes), blockBytes_(std::max<std::size_t>(blockBytes, 1)) {}

// Takes the bytes not yet passed from those read: with 1000 read, end_ at 300 and index 120, the
// offset is 820.
std::uint64_t BlockCutter::offsetOf(std::size_t index) const {
    return reader_.bytesRead_ - (reader_.end_ - index);
}

ReadStatus BlockCutter::header(Record& header) {
    headerRead_ = true;
    const ReadStatus status = reader_.next(header);
    if (status != ReadStatus::Record) return status;
    headerEnd_ = offsetOf(reader_.scan_);
    if (header.fault == RecordFault::None) {
        cutting_ = true;
        reader_.mark_ = reader_.scan_;
        reader_.blankEndsRead_ = true;
        start_ = {reader_.line_, false, reader_.afterCr_};
        offset_ = headerEnd_;
    }
    return status;
}

void BlockCutter::cut(Block& block, std::size_t length, ReaderStart next,
                      std::uint64_t nextOffset) {
    block.bytes.assign(reader_.buffer_ + reader_.mark_, length);
    block.start = start_;
    block.offset = offset_;
    // Taken from the offsets, not from length, so that bytes the reader dropped count too.
    block.inputBytes = nextOffset - offset_;
    reader_.mark_ += length;
    start_ = next;
    offset_ = nextOffset;
}

ReadStatus BlockCutter::next(Block& block) {
    if (failed_) return ReadStatus::Failed;
    if (!headerRead_) {
        Record header;
        if (const ReadStatus status = this->header(header); status != ReadStatus::Record) {
            return status;
        }
    }
    if (!cutting_) return ReadStatus::End;
    // The last place where a record or an empty line ended: its distance from the mark, which
    // moving the buffer's contents keeps, and what a reader needs there.
    bool found = false;
    std::size_t length = 0;
    ReaderStart start;
    std::uint64_t offset = 0;
    Record record;
    for (;;) {
        // Pausing is allowed once a record or empty line has ended, so that Paused has something
        // to cut.
        reader_.pauseWhenIdle(flushWhenIdle_ && found);
        switch (reader_.skip(record)) {
            case ReadStatus::Record:
                // The rest of this line is still being dropped, so a block cannot end here; the
                // loop reads on.
                if (reader_.state_ == RecordReader::State::Discard) break;  // cut at the limit
                found = true;
                length = reader_.scan_ - reader_.mark_;
                start = {reader_.line_, false, reader_.afterCr_};
                offset = offsetOf(reader_.scan_);
                // With blockBytes 100 and records of 40 bytes, the ends lie at 40, 80 and 120, and
                // the cut comes at 120.
                if (length >= blockBytes_) {
                    cut(block, length, start, offset);
                    return ReadStatus::Record;
                }
                break;
            case ReadStatus::Paused:
                cut(block, length, start, offset);
                return ReadStatus::Record;
            case ReadStatus::End: {
                const std::size_t rest = reader_.end_ - reader_.mark_;
                if (rest == 0) return ReadStatus::End;
                cut(block, rest, start_, offsetOf(reader_.end_));
                return ReadStatus::Record;
            }
            case ReadStatus::Failed:
                // Remembered so that the next call reports the failure once the whole records are
                // handed out; an unfinished record is left out.
                failed_ = true;
                if (!found) return ReadStatus::Failed;
                cut(block, length, start, offset);
                return ReadStatus::Record;
        }
    }
}

std::ptrdiff_t FileRangeSource::read(char* data, std::size_t size) {
    // A range that begins past its end counts as empty instead of wrapping. With at_ 900, end_
    // 1000 and size 4096, 100 bytes are asked for.
    const std::uint64_t left = end_ - std::min(at_, end_);
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(size, left));
    if (wanted == 0) return 0;
    for (;;) {
        const ssize_t n = ::pread(fd_, data, wanted, static_cast<off_t>(at_));
        if (n >= 0) {
            at_ += static_cast<std::uint64_t>(n);
            return n;
        }
        if (errno != EINTR) {
            error_ = errno;
            return -1;
        }
    }
}

ReadStatus SplitInput(ByteSource& source, Dialect dialect, std::size_t blockBytes,
                      std::size_t maxRecordBytes, std::vector<Piece>& pieces) {
    pieces.clear();
    BlockCutter cutter(source, dialect, blockBytes, maxRecordBytes);
    Record header;
    ReadStatus status = cutter.header(header);
    if (status != ReadStatus::Record) return status;
    pieces.push_back({0, cutter.headerEnd(), {}});
    Block block;
    while ((status = cutter.next(block)) == ReadStatus::Record) {
        // Each piece begins where the one before ended, as cut carries offset_ on.
        pieces.push_back({block.offset, block.inputBytes, block.start});
    }
    return status;
}

}  // namespace hygro::cli
