#pragma once
// A whole input of rows converted: the header row names the columns, every further record is
// one conversion, and each gives one output row. Streaming: one record and one output buffer
// are held at a time, whatever the input's size.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/conversion.h"
#include "cli/output.h"
#include "cli/record_reader.h"

namespace hygro::cli {

enum class OutputFormat { Csv, Tsv, JsonLines };

struct BatchReport {
    enum class Status {
        Done,         // every record was read; rows that failed are counted in failedRows
        BadHeader,    // no header row, or one that cannot be used; `message` says why
        ReadFailed,   // the input could not be read to its end
        WriteFailed,  // the output could not be written; output.error() has the errno
    };
    Status status = Status::Done;
    std::string message;
    std::uint64_t rows = 0;             // output rows written, the header not counted
    std::uint64_t failedRows = 0;       // of those, the ones with an error
    std::uint64_t firstFailedLine = 0;  // the input line the first of them starts on
};

// What a header row says: the columns as named, where the calculator's inputs are (by InputNames
// position, -1 for none) and the pressure, and the result columns' names.
struct Layout {
    std::vector<std::string> names;
    std::array<int, kMostInputs> input = [] {
        std::array<int, kMostInputs> none;
        none.fill(-1);
        return none;
    }();
    int pressure = -1;
    std::vector<std::string> results;
};

// Reads a header row's names into `layout`: nullopt when they can be used, otherwise why not (a
// name that an output column has, a name twice, none of the calculator's inputs). Names are
// matched ignoring case and surrounding blanks.
std::optional<std::string> ReadHeaderNames(std::span<const std::string_view> header,
                                           Calculator calculator, TempUnit unit, Layout& layout);

// Reads the header and then every record from `reader` (of `dialect`) and writes the output
// rows in `format`: the input columns as they were read, then one column per result of the
// converter's calculator with its unit in its name, then the messages (an "error" column, the
// messages joined by "; ", or an "errors" array in JSON Lines). A row the window refuses has
// empty results and the window's messages; a malformed record, or one whose field count differs
// from the header's, has empty inputs and results and an error naming its line. Header columns
// are matched to the calculator's inputs and "pressure" by name, ignoring case and surrounding
// blanks; other columns are carried through. `progress`, when given, is called with the number of
// rows done every few thousand rows.
BatchReport ConvertRecords(RecordReader& reader, Dialect dialect, RowConverter& converter,
                           OutputFormat format, Output& output,
                           const std::function<void(std::uint64_t rows)>& progress = {});

// The header row, the first record of `reader`, read into `layout` for `converter`: Done, or
// BadHeader with the message (no header row, a malformed one, names that cannot be used) or
// ReadFailed.
BatchReport ReadHeaderRow(RecordReader& reader, Dialect dialect, const RowConverter& converter,
                          Layout& layout);

// The records of one block of an input, as ConvertRecords converts them there: `header` reads the
// input's header row, `block` the block's records (started at its first record, with its line
// number). The output has the block's rows only, no header row, so that the outputs of an
// input's blocks in order, after the first block's (ConvertRecords on it), are ConvertRecords'
// output for the whole input; so are the counts added up.
BatchReport ConvertBlockRecords(RecordReader& header, RecordReader& block, Dialect dialect,
                                RowConverter& converter, OutputFormat format, Output& output);

// What hygroconv says of a conversion that did not end: "INPUT: why" for a header it cannot use,
// "cannot read INPUT: " or "cannot write OUTPUT: " and the errno's text; empty for Done.
std::string FailureMessage(const BatchReport& report, const std::string& inputName, int readError,
                           const std::string& outputName, int writeError);

// What hygroconv says of an input it cannot open: "cannot open INPUT: " and the errno's text.
std::string CannotOpen(const std::string& inputName, int error);

// "2,000,000": the digits grouped by three.
std::string Grouped(std::uint64_t n);
// "1 row", "2,000,000 rows".
std::string Rows(std::uint64_t n);
// "3 of 2,000,000 rows refused (first at line 17)", "1 of 1 row refused (at line 2)".
std::string RefusedSummary(std::uint64_t refused, std::uint64_t rows, std::uint64_t firstLine);

}  // namespace hygro::cli
