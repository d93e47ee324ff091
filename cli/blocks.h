#pragma once
// An input file cut into blocks of whole records that convert apart (on other threads, processes
// or machines) and whose outputs, put one after the other, are byte for byte what a conversion of
// the whole file writes, line numbers in messages included.
//
// Blocks start only where the record reader says a record starts, never inside a quoted field:
// FindBlocks reads the whole input with the reader itself, so a quoted line break, a CRLF, a
// malformed or overlong record fall where a conversion of the whole file puts them.

#include <cstdint>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "cli/conversion.h"
#include "cli/record_reader.h"

namespace hygro::cli {

// The bytes of a file from `begin` to `end`, read at their offsets (the descriptor's own offset is
// not used, so several sources may share it). The caller keeps and closes the descriptor.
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

// Where a block starts: its first record's offset and line.
struct BlockStart {
    std::uint64_t offset = 0;
    std::uint64_t line = 1;

    bool operator==(const BlockStart&) const = default;
};

struct Blocks {
    // The first block starts at 0, with the header row; each next one at the first record that
    // starts `blockBytes` or more after the start of the one before. A block ends where the next
    // starts, the last one at `end`.
    std::vector<BlockStart> starts{BlockStart{}};
    std::uint64_t headerEnd = 0;  // where the header row's record ends (the input's size without
                                  // a second record)
    std::uint64_t end = 0;        // the input's size
    // Whether the input can be converted: Done, or BadHeader (and why) or ReadFailed, as
    // ConvertRecords would end on the input before it converts a row.
    BatchReport header;
};

// Reads `source` through to its end (ReadFailed when it cannot be), checks its header row for
// `converter` and finds its blocks of about `blockBytes` (at least 1). Holds one record at a time.
Blocks FindBlocks(ByteSource& source, Dialect dialect, const RowConverter& converter,
                  std::uint64_t blockBytes,
                  std::size_t maxRecordBytes = RecordReader::kDefaultMaxRecordBytes);

// Converts block `index` of `blocks` of the file open on `fd` into `output`: the first with the
// output's header row (ConvertRecords on it), any other after the file's header row
// (ConvertBlockRecords). `readError` receives the errno of a failed read.
BatchReport ConvertBlock(int fd, const Blocks& blocks, std::size_t index, Dialect dialect,
                         RowConverter& converter, OutputFormat format, Output& output,
                         int& readError,
                         std::size_t maxRecordBytes = RecordReader::kDefaultMaxRecordBytes);

}  // namespace hygro::cli
