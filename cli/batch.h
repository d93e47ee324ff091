#pragma once
// A whole input of rows converted (cli/table.h says what the rows are), on one thread or on
// several, into the same output byte for byte.
//
// One job streams: one record and one output buffer are held at a time, whatever the input's
// size. More jobs cut the input into blocks (cli/blocks.h): one thread, the caller's, cuts them,
// `jobs` threads convert them, each into an output of its own, and one thread writes those in the
// input's order. At most 2 x jobs blocks are held at a time, each of about blockBytes and its
// output, whatever the input's size: twice as many as threads, so that the cutter has the next
// blocks ready when several threads finish at once, and a block finished out of order does not
// leave its thread idle. A block is handed out early when the input pauses, so that rows that
// come in slowly go out as they come.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "cli/blocks.h"
#include "cli/output.h"
#include "cli/record_reader.h"
#include "cli/table.h"

namespace hygro::cli {

struct BatchReport {
    enum class Status {
        Done,         // every record was read; rows that failed are counted in the totals
        BadHeader,    // no header row, or one that cannot be used; `message` says why
        ReadFailed,   // the input could not be read to its end (or the run was stopped)
        WriteFailed,  // the output could not be written; output.error() has the errno
    };
    Status status = Status::Done;
    std::string message;
    Totals totals;  // of the rows written (or, with one job, put in the output)
};

struct BatchOptions {
    unsigned jobs = 1;
    std::size_t blockBytes = kDefaultBlockBytes;
    // Called now and then with the rows written and the input bytes read so far, on one thread.
    std::function<void(std::uint64_t rows, std::uint64_t bytes)> progress;
};

// Reads the header and then every record from `source` and writes the output rows. A source that
// fails ends the run as it ends the input, after every whole record read before: the rows written
// are the same with any number of jobs, also when a signal makes the source fail (as
// DescriptorSource does). A failure of the program itself in any thread (running out of memory)
// is thrown here, after every thread has ended.
BatchReport ConvertInput(ByteSource& source, const TableSettings& settings,
                         const VapourTables& tables, Output& output, const BatchOptions& options);

// The header record as the reader gave it (`status`), read into `layout`: nullopt when it can be
// used, otherwise how a conversion ends (BadHeader with its message, or ReadFailed).
std::optional<BatchReport> HeaderOf(ReadStatus status, const Record& header,
                                    const TableSettings& settings, Layout& layout);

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
