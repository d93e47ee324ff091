#pragma once
// An input cut into blocks that are converted apart, on other threads or other machines, and put
// together again in order: the same output, byte for byte, as the input converted at once.
//
// A block starts and ends where a record of the input does, as a reader of the whole input finds
// them (never inside a quoted field, also when a quoted field holds line ends), and carries what
// a reader needs to read it alone as the whole input's reader reads it there (ReaderStart: its
// first line's number, and whether an LF first belongs to the CR before it). The input's first
// record, its header, is read before the blocks. The cut is found by the record reader itself,
// skipping records without keeping their fields, so that it follows every rule of reading: line
// ends, quotes, malformed records, the record limit and the byte-order mark.
//
// Memory: the cutter holds one block of about blockBytes, one record and one chunk of reading;
// the rest of a line that passes the record limit is dropped as it is read, as the reader drops
// it.
//
// To convert an input on N threads: read the header with BlockCutter::header, ReadLayout it, make
// a TableConverter per thread; hand each block to a thread, which converts it with ConvertBlock
// into an Output of its own; write the outputs in the blocks' order after the header row, and add
// the Totals in that order. SplitInput gives the same cut as offsets into a whole input, for
// readers that fetch their piece themselves.

#include <functional>
#include <span>

#include "cli/block_cutter.h"
#include "cli/output.h"
#include "cli/record_reader.h"
#include "cli/table.h"

namespace hygro::cli {

// Converts the records of one block, read from `start` on with the settings' dialect and limit,
// into rows after what `output` holds, adding to `totals`; `check` as for TableConverter::convert.
// The rows are those that converting the whole input at once gives for these records, byte for
// byte. `bytes` are changed (quoted fields are unquoted where they are).
RowsEnd ConvertBlock(TableConverter& converter, const TableSettings& settings,
                     std::span<char> bytes, ReaderStart start, Output& output, Totals& totals,
                     const std::function<bool(const Totals&)>& check = {});

}  // namespace hygro::cli
