#include "cli/blocks.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace hygro::cli {

std::ptrdiff_t FileRangeSource::read(char* data, std::size_t size) {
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

Blocks FindBlocks(ByteSource& source, Dialect dialect, const RowConverter& converter,
                  std::uint64_t blockBytes, std::size_t maxRecordBytes) {
    Blocks blocks;
    blockBytes = std::max<std::uint64_t>(blockBytes, 1);
    RecordReader reader(source, dialect, maxRecordBytes);
    Layout layout;
    blocks.header = ReadHeaderRow(reader, dialect, converter, layout);
    if (blocks.header.status == BatchReport::Status::Done) {
        Record record;
        bool first = true;
        ReadStatus status;
        while ((status = reader.next(record)) == ReadStatus::Record) {
            if (first) blocks.headerEnd = record.offset;
            first = false;
            if (record.offset >= blocks.starts.back().offset + blockBytes) {
                blocks.starts.push_back({record.offset, record.line});
            }
        }
        if (status == ReadStatus::Failed) blocks.header.status = BatchReport::Status::ReadFailed;
        if (first) blocks.headerEnd = reader.bytesRead();
    }
    blocks.end = reader.bytesRead();
    return blocks;
}

BatchReport ConvertBlock(int fd, const Blocks& blocks, std::size_t index, Dialect dialect,
                         RowConverter& converter, OutputFormat format, Output& output,
                         int& readError, std::size_t maxRecordBytes) {
    const BlockStart& start = blocks.starts.at(index);
    const std::uint64_t end =
        index + 1 < blocks.starts.size() ? blocks.starts[index + 1].offset : blocks.end;
    FileRangeSource records(fd, start.offset, end);
    RecordReader block(records, dialect, maxRecordBytes, start.line, start.offset == 0);
    BatchReport report;
    if (index == 0) {
        report = ConvertRecords(block, dialect, converter, format, output);
    } else {
        FileRangeSource headerBytes(fd, 0, blocks.headerEnd);
        RecordReader header(headerBytes, dialect, maxRecordBytes);
        report = ConvertBlockRecords(header, block, dialect, converter, format, output);
        if (headerBytes.error()) readError = headerBytes.error();
    }
    if (records.error()) readError = records.error();
    return report;
}

}  // namespace hygro::cli
