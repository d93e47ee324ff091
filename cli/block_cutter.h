#pragma once
// An input cut into blocks where its records begin and end, by the record reader itself (see
// cli/blocks.h for what the blocks are for). Nothing but the record reader and the standard
// library, so that a fuzz target takes it alone.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "cli/record_reader.h"

namespace hygro::cli {

// The input bytes a block holds about, by default: large enough that the cost of a block is
// nothing beside its rows (thousands of them), small enough that a block's output (up to twenty
// times its input) is a few MiB.
inline constexpr std::size_t kDefaultBlockBytes = std::size_t{128} << 10;

// A piece of an input that begins where one of its records begins and ends where one ends (or
// where the input does).
struct Block {
    // Its bytes. The part of a line past the record limit that no reader keeps may be left out.
    std::string bytes;
    ReaderStart start;
    std::uint64_t offset = 0;      // where it begins in the input
    std::uint64_t inputBytes = 0;  // the input bytes it covers, those left out included
};

class BlockCutter {
  public:
    BlockCutter(ByteSource& source, Dialect dialect, std::size_t blockBytes = kDefaultBlockBytes,
                std::size_t maxRecordBytes = kDefaultMaxRecordBytes);

    // The input's first record, its header, as RecordReader::next reads it: Record, End for an
    // input without records, Failed when the source fails. Called once, first. After a
    // malformed header the input is not cut: next gives End.
    ReadStatus header(Record& header);

    // The next block: the records after the last block (or the header), at least blockBytes of
    // them unless the input ends, up to the first end of a record (or of an empty line) from
    // there. Record when `block` holds one (which may hold no record, only empty lines), End when
    // the input has no byte left, Failed when the source failed; the whole records read before
    // the failure come first as one more block.
    ReadStatus next(Block& block);

    // With `flush`, a block is also handed out as soon as the source has nothing more for now and
    // whole records are held: rows that come in slowly (a logger's pipe) go out as they come.
    void flushWhenIdle(bool flush) { flushWhenIdle_ = flush; }

    // The bytes taken from the source so far.
    std::uint64_t bytesRead() const { return reader_.bytesRead(); }
    // The input offset of the first byte after the header; 0 before header.
    std::uint64_t headerEnd() const { return headerEnd_; }

  private:
    // The input offset of a place in the reader's buffer, at or after its last dropped byte.
    std::uint64_t offsetOf(std::size_t index) const;
    // Hands out the bytes from the mark to `length` past it as `block`, and marks the rest.
    void cut(Block& block, std::size_t length, ReaderStart next, std::uint64_t nextOffset);

    RecordReader reader_;
    std::size_t blockBytes_;
    bool flushWhenIdle_ = false;
    bool headerRead_ = false, cutting_ = false, failed_ = false;
    ReaderStart start_;         // of the block under way
    std::uint64_t offset_ = 0;  // of the block under way
    std::uint64_t headerEnd_ = 0;
};

// The bytes of a file from `begin` to `end`, read at their offsets (the descriptor's own offset is
// not used, so several sources may share it): a piece of a file for a reader of its own. The
// caller keeps and closes the descriptor. After a failed read error() holds the errno.
class FileRangeSource final : public ByteSource {
  public:
    FileRangeSource(int fd, std::uint64_t begin, std::uint64_t end)
        : fd_(fd), at_(begin), end_(end) {}
    std::ptrdiff_t read(char* data, std::size_t size) override;
    int error() const { return error_; }

  private:
    int fd_;
    std::uint64_t at_;
    std::uint64_t end_;
    int error_ = 0;
};

// Where a whole input is cut into blocks, for readers that fetch their pieces themselves: the
// first piece is the header record (and anything before it), the others are the blocks that
// BlockCutter cuts, with their starts.
struct Piece {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    ReaderStart start;
};

// Reads `source` to its end and gives its pieces in order: End when read to the end (with no
// piece for an input without records), Failed when the source failed. A malformed header is the
// only piece.
ReadStatus SplitInput(ByteSource& source, Dialect dialect, std::size_t blockBytes,
                      std::size_t maxRecordBytes, std::vector<Piece>& pieces);

}  // namespace hygro::cli
