// hygroconv's record reader on any bytes, as CSV and as TSV. The records do not depend on how the
// input arrives (whole, or in chunks of any size, the first byte choosing one); a well-formed
// record has at least one field; records start on rising lines within the input, each of CR, LF
// and CRLF ending one line; every byte is read. A CSV record written out again with every field
// quoted reads back to the same fields; no TSV field holds a tab or a line end (CR or LF). The
// input cut into blocks (of a size the second byte chooses, also pausing where the chunks end)
// gives, each block read alone from its start, exactly the records of the whole: a block never
// begins or ends inside a record.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "cli/block_cutter.h"
#include "cli/record_reader.h"
#include "fuzz/fuzz_support.h"

namespace {

using hygro::cli::Block;
using hygro::cli::BlockCutter;
using hygro::cli::Dialect;
using hygro::cli::MemorySource;
using hygro::cli::ReadStatus;
using hygro::cli::Record;
using hygro::cli::RecordFault;
using hygro::cli::RecordReader;
using hygro::fuzz::Require;

struct Read {
    std::uint64_t line;
    RecordFault fault;
    std::vector<std::string> fields;
    bool operator==(const Read&) const = default;
};

void ReadInto(RecordReader& reader, std::vector<Read>& out) {
    Record record;
    while (reader.next(record) == ReadStatus::Record) {
        out.push_back({record.line, record.fault, {record.fields.begin(), record.fields.end()}});
    }
}

std::vector<Read> ReadAll(std::string_view bytes, Dialect dialect, std::size_t chunk,
                          std::size_t maxRecord) {
    MemorySource source(bytes, chunk);
    RecordReader reader(source, dialect, maxRecord);
    std::vector<Read> out;
    ReadInto(reader, out);
    Require(reader.bytesRead() == bytes.size(), "every byte is read", bytes);
    return out;
}

// The header read by the cutter, then each block read alone from its start.
std::vector<Read> ReadByBlocks(std::string_view bytes, Dialect dialect, std::size_t chunk,
                               std::size_t maxRecord, std::size_t blockBytes, bool idle) {
    MemorySource source(bytes, chunk, idle);
    BlockCutter cutter(source, dialect, blockBytes, maxRecord);
    cutter.flushWhenIdle(idle);
    std::vector<Read> out;
    Record header;
    if (cutter.header(header) != ReadStatus::Record) return out;
    out.push_back({header.line, header.fault, {header.fields.begin(), header.fields.end()}});
    Block block;
    std::uint64_t offset = cutter.headerEnd();
    while (cutter.next(block) == ReadStatus::Record) {
        Require(block.offset == offset, "blocks follow one another", bytes);
        offset += block.inputBytes;
        RecordReader reader(std::span<char>(block.bytes), dialect, maxRecord, block.start);
        ReadInto(reader, out);
    }
    Require(header.fault != RecordFault::None || offset == bytes.size(),
            "the blocks cover the input", bytes);
    return out;
}

std::string QuotedCsv(const std::vector<Read>& records) {
    std::string text;
    for (const Read& r : records) {
        for (std::size_t i = 0; i < r.fields.size(); ++i) {
            text += i ? ",\"" : "\"";
            for (const char c : r.fields[i])
                text += c == '"' ? std::string("\"\"") : std::string(1, c);
            text += '"';
        }
        text += "\r\n";
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = hygro::fuzz::AsText(data, size);
    const std::size_t chunk = size > 0 ? 1 + data[0] % 16 : 1;
    const std::size_t blockBytes = size > 1 ? 1 + data[1] % 64 : 1;
    // A small limit as well as the usual one, so that records over it are met.
    for (const std::size_t limit : {std::size_t{40}, RecordReader::kDefaultMaxRecordBytes}) {
        for (const Dialect dialect : {Dialect::Csv, Dialect::Tsv}) {
            const std::vector<Read> whole = ReadAll(bytes, dialect, SIZE_MAX, limit);
            Require(ReadAll(bytes, dialect, chunk, limit) == whole,
                    "the records do not depend on the chunks the input arrives in", bytes);
            for (const bool idle : {false, true}) {
                const std::vector<Read> blocks =
                    ReadByBlocks(bytes, dialect, chunk, limit, blockBytes, idle);
                // After a malformed header the input is not cut: only the header then.
                const bool cut = whole.empty() || whole[0].fault == RecordFault::None;
                Require(cut ? blocks == whole : blocks.size() == 1 && blocks[0] == whole[0],
                        "blocks read alone give the records of the whole", bytes);
            }
            std::uint64_t line = 0;
            std::vector<Read> wellFormed;
            for (const Read& r : whole) {
                Require(r.line > line, "records start on rising lines", bytes);
                line = r.line;
                Require(r.fault != RecordFault::None || !r.fields.empty(),
                        "a well-formed record has fields", bytes);
                if (r.fault == RecordFault::None) wellFormed.push_back(r);
                if (dialect == Dialect::Tsv) {
                    for (const std::string& field : r.fields) {
                        Require(field.find_first_of("\t\r\n") == std::string::npos,
                                "no TSV field holds a tab or a line end", bytes);
                    }
                }
            }
            std::uint64_t lines = 1;
            for (std::size_t i = 0; i < bytes.size(); ++i) {
                lines += bytes[i] == '\r' || (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'));
            }
            Require(line <= lines, "records start within the input", bytes);
            // Quoting lengthens a record: only inputs far below the limit are read back.
            if (dialect == Dialect::Csv && limit == RecordReader::kDefaultMaxRecordBytes &&
                bytes.size() < limit / 4) {
                std::vector<Read> again =
                    ReadAll(QuotedCsv(wellFormed), Dialect::Csv, chunk, limit);
                Require(again.size() == wellFormed.size(), "quoted records read back whole", bytes);
                for (std::size_t i = 0; i < again.size(); ++i) {
                    Require(again[i].fields == wellFormed[i].fields,
                            "a record written with quotes reads back to its fields", bytes);
                }
            }
        }
    }
    return 0;
}
