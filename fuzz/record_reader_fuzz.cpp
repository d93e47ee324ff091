// hygroconv's record reader on any bytes, as CSV and as TSV. The records do not depend on how the
// input arrives (whole, or in chunks of any size, the first byte choosing one); a malformed
// record has no fields and a well-formed one has at least one; records start on rising lines
// within the input, each of CR, LF and CRLF ending one line; every byte is read. A reader started
// at a record's offset with its line number reads that record and the rest as the whole input's
// reader does (where an input is cut into blocks). A CSV record written out again with every
// field quoted reads back to the same fields; no TSV field holds a tab or a line end (CR or LF).

#include <cstdint>
#include <string>
#include <vector>

#include "cli/record_reader.h"
#include "fuzz/fuzz_support.h"

namespace {

using hygro::cli::Dialect;
using hygro::cli::MemorySource;
using hygro::cli::ReadStatus;
using hygro::cli::Record;
using hygro::cli::RecordFault;
using hygro::cli::RecordReader;
using hygro::fuzz::Require;

struct Read {
    std::uint64_t line;
    std::uint64_t offset;
    RecordFault fault;
    std::vector<std::string> fields;
    bool operator==(const Read&) const = default;
};

// The records of `bytes` read from `offset` on, the reader told that its first line is `line`.
std::vector<Read> ReadAll(std::string_view bytes, Dialect dialect, std::size_t chunk,
                          std::size_t maxRecord, std::uint64_t offset = 0, std::uint64_t line = 1) {
    MemorySource source(bytes.substr(offset), chunk);
    RecordReader reader(source, dialect, maxRecord, line, offset == 0);
    std::vector<Read> out;
    Record record;
    while (reader.next(record) == ReadStatus::Record) {
        out.push_back({record.line,
                       offset + record.offset,
                       record.fault,
                       {record.fields.begin(), record.fields.end()}});
    }
    Require(reader.bytesRead() == bytes.size() - offset, "every byte is read", bytes);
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
    // A small limit as well as the usual one, so that records over it are met.
    for (const std::size_t limit : {std::size_t{40}, RecordReader::kDefaultMaxRecordBytes}) {
        for (const Dialect dialect : {Dialect::Csv, Dialect::Tsv}) {
            const std::vector<Read> whole = ReadAll(bytes, dialect, SIZE_MAX, limit);
            Require(ReadAll(bytes, dialect, chunk, limit) == whole,
                    "the records do not depend on the chunks the input arrives in", bytes);
            if (!whole.empty()) {
                const std::size_t from = (size > 1 ? data[size - 1] : 0) % whole.size();
                const std::vector<Read> rest =
                    ReadAll(bytes, dialect, chunk, limit, whole[from].offset, whole[from].line);
                Require(rest == std::vector<Read>(whole.begin() + static_cast<std::ptrdiff_t>(from),
                                                  whole.end()),
                        "a reader started at a record reads on as the whole input's", bytes);
            }
            std::uint64_t line = 0;
            std::vector<Read> wellFormed;
            for (const Read& r : whole) {
                Require(r.line > line, "records start on rising lines", bytes);
                line = r.line;
                Require((r.fault == RecordFault::None) != r.fields.empty(),
                        "a malformed record has no fields, a well-formed one some", bytes);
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
