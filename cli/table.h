#pragma once
// A table of rows converted: the header row names the columns, every further record is one
// conversion, and each gives one output row. The output has the input columns as they were
// read, then one column per result of the calculator with its unit in its name, then the
// messages (an "error" column, or an "errors" array in JSON Lines).
//
// A row the window refuses has empty results and, in its error column, its input line and the
// window's messages ("line 17: Dewpoint value is greater than temperature", the messages joined
// by "; "); JSON Lines gives the line as a "line" key before "errors" instead. A malformed
// record, or one whose field count differs from the header's, keeps the fields it has in their
// columns (those read before a quote fault; none past the header's count), has empty results and
// the error "line 4: Malformed CSV: 3 fields where the header has 2". Other columns are carried
// through as they are.
//
// Header columns are matched to the calculator's inputs and "pressure" by name, ignoring ASCII
// case and surrounding blanks, or by the names that ColumnChoice gives; every check of a header
// takes time and memory in proportion to its size.

#include <cstdint>
#include <functional>
#include <memory>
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

// An input read from a column of another name: `--column dewpoint="Dew Point (degC)"`.
struct ColumnChoice {
    std::string input;   // one of InputNames, or kPressureName
    std::string column;  // a header name, matched as the inputs' own names are
};

// What a conversion of rows is: the calculator and its settings, how the input is read and how
// the output is written.
struct TableSettings {
    Calculator calculator = Calculator::Rh;
    Settings settings;
    Dialect input = Dialect::Csv;
    OutputFormat format = OutputFormat::Csv;
    char delimiter = ',';  // between the fields of CSV output
    std::vector<ColumnChoice> columns;
    // Whether refused rows name their input line; not for one conversion from options.
    bool lineNumbers = true;
    std::size_t maxRecordBytes = kDefaultMaxRecordBytes;
};

// Whether `input` is a name that ColumnChoice may give for `calculator`.
bool IsInputName(Calculator calculator, std::string_view input);

// The options that say how a table is read, as hygroconv and python3 -m hygro take them; each
// gives nullopt when the text can be used, otherwise why not.
// --column INPUT=NAME: INPUT one of the calculator's inputs or the pressure, NAME not empty.
std::optional<std::string> ReadColumnChoice(Calculator calculator, std::string_view text,
                                            ColumnChoice& choice);
// --delimiter: one byte, "\t", "tab" or "TAB" naming a tab (`text` becomes the byte); not a
// quote, a CR or an LF, nor a character of a number's text.
std::optional<std::string> ReadDelimiter(std::string& text);
// The options together: --tsv or --delimiter, not both; --decimal-comma only with a delimiter
// other than the comma (`delimiter` empty when not given). For an input file, not one
// conversion from options, which has no fields.
std::optional<std::string> DialectError(bool tsv, std::string_view delimiter, bool decimalComma);
// The table that those options give once checked: `delimiter` as ReadDelimiter leaves it (empty
// for the comma), and the --column texts.
TableSettings TableOfOptions(Calculator calculator, const Settings& settings, bool tsv, bool json,
                             std::string_view delimiter, std::span<const std::string> columns);

// What a header row says: its columns as read, and which of them hold the calculator's inputs.
struct Layout {
    std::size_t columns() const { return ends.size(); }
    std::string_view name(std::size_t column) const {
        const std::uint32_t begin = column == 0 ? 0 : ends[column - 1];
        return std::string_view(names).substr(begin, ends[column] - begin);
    }

    // The column of each input, by InputNames position, and of the pressure; -1 for none.
    std::array<int, kMostInputs> input = [] {
        std::array<int, kMostInputs> none;
        none.fill(-1);
        return none;
    }();
    int pressure = -1;
    // The columns' names one after the other, each found by the offset of its end.
    std::string names;
    std::vector<std::uint32_t> ends;
};

// Reads the header row `header` into `layout`. Nullopt when it can be used, otherwise why not: a
// malformed header, a column with an output column's name, a name twice, no input column, a
// ColumnChoice whose column is missing, an input both chosen and present by its own name, or two
// inputs on one column.
std::optional<std::string> ReadLayout(const Record& header, const TableSettings& settings,
                                      Layout& layout);

// The same for names that come from elsewhere (a frame's columns), for `calculator` with the
// temperature unit `unit` (which the result columns' names carry), without choices.
std::optional<std::string> ReadHeaderNames(std::span<const std::string_view> header,
                                           Calculator calculator, TempUnit unit, Layout& layout);

// What converted rows came to.
struct Totals {
    std::uint64_t rows = 0;              // output rows, the header not counted
    std::uint64_t refused = 0;           // of those, the ones with an error
    std::uint64_t firstRefusedLine = 0;  // the input line the first of them starts on

    // Adds the totals of rows that came after these.
    void add(const Totals& later) {
        if (refused == 0) firstRefusedLine = later.firstRefusedLine;
        rows += later.rows;
        refused += later.refused;
    }
};

// How a conversion of records ended.
enum class RowsEnd { End, ReadFailed, Stopped };

// Converts records into output rows with the settings and the layout given; one converter per
// thread. `tables` must outlive it and are only read.
class TableConverter {
  public:
    // Rows between calls of the check of convert.
    static constexpr std::uint64_t kCheckRows = 4096;

    TableConverter(const TableSettings& settings, const Layout& layout, const VapourTables& tables);
    ~TableConverter();
    TableConverter(const TableConverter&) = delete;
    TableConverter& operator=(const TableConverter&) = delete;

    // The header row of the output (nothing for JSON Lines).
    void header(Output& output) const;

    // Converts every record that `reader` gives into a row of `output`, adding to `totals`, until
    // the reader ends or fails. `check`, when given, is called after every kCheckRows rows; it
    // returns false to stop there.
    RowsEnd convert(RecordReader& reader, Output& output, Totals& totals,
                    const std::function<bool(const Totals&)>& check = {});

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace hygro::cli
