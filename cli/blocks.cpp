/*
 * Converts one block of records by giving the table converter a record reader over the block's
 * bytes, opened in the block's starting state.
 */
#include "cli/blocks.h"

namespace hygro::cli {

RowsEnd ConvertBlock(TableConverter& converter, const TableSettings& settings,
                     std::span<char> bytes, ReaderStart start, Output& output, Totals& totals,
                     const std::function<bool(const Totals&)>& check) {
    RecordReader reader(bytes, settings.input, settings.maxRecordBytes, start);
    return converter.convert(reader, output, totals, check);
}

}  // namespace hygro::cli
