/*
 * Checks a table's options, matches its header row to a calculator's inputs, and writes each row
 * again with the results and an error field added, as CSV, TSV or JSON Lines. Option text goes
 * through the checks into TableSettings, the header row through ReadLayout into a Layout, and
 * TableConverter is built from both. It picks a row loop compiled for the one calculator, which
 * reads records, computes and writes until the input ends, reading fails or the caller's check
 * stops it. The converter keeps a reference to the Layout, which must outlive it. For CSV and TSV,
 * header() has to be called before convert(), which writes rows only.
 */
#include "cli/table.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <numeric>
#include <span>

namespace hygro::cli {
namespace {

// Narrows the view and copies nothing, so the result points into the caller's bytes and lives no
// longer than they do. A name of nothing but blanks and tabs comes back empty.
std::string_view Trimmed(std::string_view name) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!name.empty() && blank(name.front())) name.remove_prefix(1);
    while (!name.empty() && blank(name.back())) name.remove_suffix(1);
    return name;
}

// A name as names are matched: without surrounding blanks, ASCII letters in lower case.
void AppendFolded(std::string& to, std::string_view name) {
    for (const char c : Trimmed(name)) {
        // Only the bytes A to Z change, whatever the locale; the bytes of a multi-byte character
        // pass through as they are.
        to += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
}
std::string Folded(std::string_view name) {
    std::string folded;
    AppendFolded(folded, name);
    return folded;
}

// For messages: a quote inside the text is not doubled, so the result does not serve as a CSV
// field.
std::string Quoted(std::string_view text) {
    return std::string("\"").append(text).append("\"");
}

// The quoting flag decides, not the delimiter: a quoted file with semicolons is still called CSV.
std::string_view DialectName(Dialect dialect) {
    return dialect.quoting ? "CSV" : "TSV";
}

// Names one after the other, each found by the offset of its end.
struct Names {
    // The names stand end to end with no separator. After adding "ab" and "c" the text is "abc"
    // and the ends are 2 and 3, so name 1 starts at 2 and has length 1.
    std::string text;
    std::vector<std::uint32_t> ends;

    void add(std::string_view name, bool folded) {
        if (folded) {
            AppendFolded(text, name);
        } else {
            text.append(name);
        }
        ends.push_back(static_cast<std::uint32_t>(text.size()));
    }
    // The view points into `text`, and a later add() may move that, so do not hold a view across
    // one. `i` must be below the number of names added.
    std::string_view operator[](std::size_t i) const {
        const std::uint32_t begin = i == 0 ? 0 : ends[i - 1];
        return std::string_view(text).substr(begin, ends[i] - begin);
    }
};

}  // namespace

// The comparison is exact, case included, unlike the matching of header names. The pressure is
// accepted for every calculator, though InputNames is searched separately from it.
bool IsInputName(Calculator calculator, std::string_view input) {
    const auto names = InputNames(calculator);
    return input == kPressureName || std::find(names.begin(), names.end(), input) != names.end();
}

// Returns a message on failure and nothing on success; `choice` is written only on success.
std::optional<std::string> ReadColumnChoice(Calculator calculator, std::string_view text,
                                            ColumnChoice& choice) {
    // The split is at the first '=', so a column's name may itself hold one: "X=a=b" gives the
    // input "X" and the column "a=b". An empty part on either side is refused.
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos || equals == 0 || equals + 1 == text.size()) {
        return "\"" + std::string(text) + "\" is not INPUT=NAME";
    }
    const std::string_view input = text.substr(0, equals);
    if (!IsInputName(calculator, input)) {
        std::string names;
        for (const std::string_view name : InputNames(calculator)) names.append(name).append(", ");
        return std::string(input) + " is not one of the inputs " + names +
               std::string(kPressureName);
    }
    // The column's name is kept as typed, for messages; ReadNames folds it when it looks for the
    // column.
    choice = {std::string(input), std::string(text.substr(equals + 1))};
    return std::nullopt;
}

// Changes `text` in place, so that after a success it holds exactly the one byte that separates
// fields.
std::optional<std::string> ReadDelimiter(std::string& text) {
    if (text == "\\t" || text == "tab" || text == "TAB") text = "\t";
    // The size is in bytes, so an empty text and a single character that UTF-8 encodes in several
    // bytes are both refused.
    if (text.size() != 1) return "\"" + text + "\" is not one character (a byte)";
    const char c = text[0];
    if (c == '"' || c == '\r' || c == '\n') return "a quote, CR or LF cannot separate fields";
    // Results are written without quotes, so a delimiter that can occur in a number would split
    // it: with '-', the result -5.2 would read back as an empty field and 5.2.
    if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E') {
        return "\"" + text + "\" is part of a number's text";
    }
    return std::nullopt;
}

// An empty `delimiter` means that the option was not given, and the comma is then assumed. A
// decimal comma with --tsv passes, because tabs separate the fields there.
std::optional<std::string> DialectError(bool tsv, std::string_view delimiter, bool decimalComma) {
    // Numbers with a decimal comma would need quotes in every field of a comma-separated file.
    if (decimalComma && !tsv && (delimiter.empty() || delimiter == ",")) {
        return "--decimal-comma needs a delimiter other than the comma: add --delimiter ';' (or "
               "another) or --tsv";
    }
    if (tsv && !delimiter.empty()) return "give --tsv or --delimiter, not both";
    return std::nullopt;
}

// Expects options that have passed the checks above: only the first byte of `delimiter` is read,
// and a column choice that does not parse is left out without a message.
TableSettings TableOfOptions(Calculator calculator, const Settings& settings, bool tsv, bool json,
                             std::string_view delimiter, std::span<const std::string> columns) {
    TableSettings table;
    table.calculator = calculator;
    table.settings = settings;
    const char byte = delimiter.empty() ? ',' : delimiter[0];
    table.input = tsv ? Dialect::Tsv : Dialect{byte, true};
    table.delimiter = byte;
    // JSON takes precedence for the output while `tsv` still sets how the input is read, so both
    // together turn TSV into JSON Lines.
    table.format = json ? OutputFormat::JsonLines : tsv ? OutputFormat::Tsv : OutputFormat::Csv;
    for (const std::string& text : columns) {
        ColumnChoice choice;
        // ReadColumnChoice returns a value when it fails, hence the negation.
        if (!ReadColumnChoice(calculator, text, choice)) table.columns.push_back(std::move(choice));
    }
    return table;
}

namespace {

// ReadLayout on any names: `header` has size() and operator[] that gives a std::string_view.
template <typename Header>
std::optional<std::string> ReadNames(const Header& header, const TableSettings& settings,
                                     Layout& layout) {
    const Calculator calculator = settings.calculator;
    const std::size_t count = header.size();
    // Starting afresh lets a caller reuse a Layout. After an error it may hold the header's names,
    // but its input positions are not filled in.
    layout = Layout();
    // Folded copies share the header's indexes and serve for matching; `layout` keeps the original
    // spelling for messages and the output header.
    Names folded;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view name = header[i];
        layout.names.append(name);
        layout.ends.push_back(static_cast<std::uint32_t>(layout.names.size()));
        folded.add(name, true);
    }

    // The first column, in order, that has an output column's name or a name an earlier one has.
    std::vector<std::string> outputs;
    for (const ResultColumn& column : ResultColumns(calculator)) {
        outputs.push_back(ColumnName(column, settings.settings.unit));
    }
    // Both spellings are reserved in every format, so whether a header is accepted does not depend
    // on the output chosen.
    outputs.emplace_back("error");
    outputs.emplace_back("errors");
    std::sort(outputs.begin(), outputs.end());
    // Here and for `twice`, the value `count` means that no such column was found.
    std::size_t clash = count;
    for (std::size_t i = 0; i < count && clash == count; ++i) {
        if (std::binary_search(outputs.begin(), outputs.end(), folded[i])) clash = i;
    }
    std::vector<std::uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    // Sorting indexes puts equal names side by side, and stability keeps those in column order, so
    // the second of an equal pair is a repeat. For the columns a, b, b, a the order is 0, 3, 1, 2;
    // the pairs give 3 and 2, and the smaller, 2, is the first column to repeat an earlier one.
    // Two blank names count as equal too.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return folded[a] < folded[b]; });
    std::size_t twice = count;
    for (std::size_t k = 1; k < count; ++k) {
        if (folded[order[k]] == folded[order[k - 1]])
            twice = std::min<std::size_t>(twice, order[k]);
    }
    // Of the two problems, the one in the earlier column is reported.
    if (clash < count && clash <= twice) {
        return "the input column " + Quoted(layout.name(clash)) +
               " has the name of an output column";
    }
    if (twice < count) return "the column " + Quoted(layout.name(twice)) + " appears twice";

    // Each input's column: by its own name, or by the name a choice gives it.
    const std::span<const std::string_view> inputs = InputNames(calculator);
    std::vector<std::string_view> all(inputs.begin(), inputs.end());
    // The pressure goes last, so the other inputs keep the indexes they have in `inputs` and
    // `layout.input`, and column.back() is the pressure's.
    all.push_back(kPressureName);
    // -1 marks an input without a column.
    std::vector<int> column(all.size(), -1);
    for (std::size_t i = 0; i < count; ++i) {
        // Repeated names were refused above, so an input matches at most one column here. Only the
        // header's side is folded.
        const auto input = std::find(all.begin(), all.end(), folded[i]);
        if (input != all.end())
            column[static_cast<std::size_t>(input - all.begin())] = static_cast<int>(i);
    }
    std::vector<std::string_view> by(all.size());  // the choice's column name, if chosen
    for (const ColumnChoice& choice : settings.columns) {
        const auto input = std::find(all.begin(), all.end(), choice.input);
        if (input == all.end()) continue;  // refused with the options
        const std::size_t k = static_cast<std::size_t>(input - all.begin());
        const std::string wanted = Folded(choice.column);
        std::size_t found = 0;
        while (found < count && folded[found] != wanted) ++found;
        const std::string option = "--column " + choice.input + "=" + Quoted(choice.column);
        if (found == count)
            return option + ": the header row has no column " + Quoted(choice.column);
        // The input already has another column, through its own name in the header or an earlier
        // choice. Naming the same column again is accepted.
        if (column[k] >= 0 && static_cast<std::size_t>(column[k]) != found) {
            return option + ": the input " + choice.input + " is also the column " +
                   Quoted(layout.name(static_cast<std::size_t>(column[k])));
        }
        column[k] = static_cast<int>(found);
        by[k] = choice.column;
    }
    // A choice can point an input at a column that bears another input's own name: with a column
    // A, the choice B=A gives both A and B that column. Inputs without a column share -1, which is
    // no conflict.
    for (std::size_t a = 0; a < all.size(); ++a) {
        for (std::size_t b = a + 1; b < all.size(); ++b) {
            if (column[a] >= 0 && column[a] == column[b]) {
                return "the column " + Quoted(layout.name(static_cast<std::size_t>(column[a]))) +
                       " cannot be both " + std::string(all[a]) + " and " + std::string(all[b]);
            }
        }
    }
    for (std::size_t k = 0; k < inputs.size(); ++k) layout.input[k] = column[k];
    layout.pressure = column.back();
    // One input column is enough to go on, but the pressure alone is not, so its last entry is
    // left out of the range.
    if (std::all_of(column.begin(), column.begin() + static_cast<std::ptrdiff_t>(inputs.size()),
                    [](int c) { return c < 0; })) {
        std::string names;
        for (const std::string_view name : inputs) {
            names.append(names.empty() ? "" : ", ").append(name);
        }
        return "the header row names none of the input columns " + names;
    }
    return std::nullopt;
}

}  // namespace

// A faulty record is refused before its fields are taken as names; the rest of the work is shared
// with ReadHeaderNames.
std::optional<std::string> ReadLayout(const Record& header, const TableSettings& settings,
                                      Layout& layout) {
    if (header.fault != RecordFault::None) {
        return "the header row is not well-formed " + std::string(DialectName(settings.input)) +
               ": " + Describe(header.fault, settings.maxRecordBytes);
    }
    return ReadNames(header.fields, settings, layout);
}

// Applies the same rules to names already split into fields. Only the calculator and the unit are
// set, the unit because the output columns' names depend on it.
std::optional<std::string> ReadHeaderNames(std::span<const std::string_view> header,
                                           Calculator calculator, TempUnit unit, Layout& layout) {
    TableSettings settings;
    settings.calculator = calculator;
    settings.settings.unit = unit;
    return ReadNames(header, settings, layout);
}

// Hides the calculator's template argument from callers. The virtual call is made once for a whole
// run of rows, not for each row. The destructor is virtual because the implementation is deleted
// through this base.
struct TableConverter::Impl {
    virtual ~Impl() = default;
    virtual void header(Output& output) const = 0;
    virtual RowsEnd convert(RecordReader& reader, Output& output, Totals& totals,
                            const std::function<bool(const Totals&)>& check) = 0;
};

namespace {

// One instance per calculator makes the number and formats of its results compile-time constants,
// which plainRow relies on. The scratch strings are members, so one object must not run two
// conversions at once.
template <Calculator kCalculator>
class RowsOf final : public TableConverter::Impl {
  public:
    // Some initialisers read members set before them: plain_ needs fullPrecision_, and
    // sameDelimiter_ needs delimiter_. Members are initialised in the order of their declaration,
    // so keep that order when adding or moving one.
    RowsOf(const TableSettings& settings, const Layout& layout, const VapourTables& tables)
        : format_(settings.format),
          delimiter_(settings.format == OutputFormat::Tsv ? '\t' : settings.delimiter),
          lineNumbers_(settings.lineNumbers),
          fullPrecision_(settings.settings.fullPrecision),
          plain_(settings.format != OutputFormat::JsonLines && !fullPrecision_),
          sameDelimiter_(settings.input.delimiter == delimiter_),
          // JSON's numbers have a point whatever the input's separator.
          decimalPoint_(
              settings.format == OutputFormat::JsonLines ? '.' : settings.settings.decimalPoint),
          maxRecordBytes_(settings.maxRecordBytes),
          malformed_("Malformed " + std::string(DialectName(settings.input)) + ": "),
          layout_(layout),
          columns_(ResultColumns(kCalculator)),
          calculator_(settings.settings, tables) {
        for (const ResultColumn& column : columns_) {
            results_.add(ColumnName(column, settings.settings.unit), false);
        }
        // The keys of JSON Lines, written once: the input columns' and the results'.
        for (std::size_t i = 0; i < layout.columns(); ++i) {
            // A key is stored with its punctuation: the first column gives "a": and the second
            // ,"b": with the comma in front.
            Output key;
            if (i) key.put(',');
            key.putJsonString(layout.name(i));
            key.put(':');
            jsonKeys_.add(key.text(), false);
        }
        // A result's key can begin with a comma at once, because ReadNames accepts no header
        // without an input column. These keys follow the input columns' in jsonKeys_, so result j
        // is at layout.columns() + j.
        for (std::size_t j = 0; j < columns_.size(); ++j) {
            jsonKeys_.add(",\"" + std::string(results_[j]) + "\":", false);
        }
        for (std::size_t k = 0; k < inputs_.size(); ++k) inputs_[k] = layout.input[k];
    }

    void header(Output& output) const override {
        if (format_ == OutputFormat::JsonLines) return;
        for (std::size_t i = 0; i < layout_.columns(); ++i) {
            if (i) output.put(delimiter_);
            field(output, layout_.name(i));
        }
        for (std::size_t j = 0; j < columns_.size(); ++j) {
            output.put(delimiter_);
            field(output, results_[j]);
        }
        output.put(delimiter_);
        field(output, "error");
        output.put('\n');
        output.endRow();
    }

    // Adds to `totals` without resetting it, so counts can run on over several calls. A row that
    // cannot be converted does not end the loop: it is written with its reason and counted as
    // refused.
    RowsEnd convert(RecordReader& reader, Output& output, Totals& totals,
                    const std::function<bool(const Totals&)>& check) override {
        Record record;
        RowInputs inputs;
        RowResult outcome;
        const std::size_t columns = layout_.columns();
        const int pressure = layout_.pressure;
        for (std::uint64_t untilCheck = TableConverter::kCheckRows;;) {
            const ReadStatus status = reader.next(record);
            if (status == ReadStatus::End) break;
            if (status != ReadStatus::Record) return RowsEnd::ReadFailed;
            const RecordFields& fields = record.fields;
            // The positions in the layout hold only for a record with as many fields as the
            // header, so a different count is refused before any field is looked up.
            if (record.fault != RecordFault::None || fields.size() != columns) {
                malformed(record, outcome);
            } else {
                for (std::size_t k = 0; k < inputs.values.size(); ++k) {
                    // An input without a column is passed on as an empty text.
                    inputs.values[k] =
                        inputs_[k] >= 0 ? fields[static_cast<std::size_t>(inputs_[k])] : "";
                }
                // No value means that the table has no pressure column, which differs from a
                // pressure field that is present but empty.
                inputs.pressure = std::nullopt;
                if (pressure >= 0) inputs.pressure = fields[static_cast<std::size_t>(pressure)];
                calculator_.convert(inputs, outcome);
            }
            // plainRow always writes results and an empty error, so a refused row must go to row()
            // whatever the format.
            if (plain_ && outcome.converted()) {
                plainRow(output, record, outcome);
            } else {
                row(output, fields, record.line, outcome);
            }
            ++totals.rows;
            // The old count is compared, so the line is recorded for the first refused row only.
            if (!outcome.converted() && totals.refused++ == 0)
                totals.firstRefusedLine = record.line;
            // The check runs after each full batch of kCheckRows rows, counted afresh in each
            // call, and rows after the last full batch get none. When it returns false, the rows
            // so far have already been written and counted.
            if (--untilCheck == 0) {
                untilCheck = TableConverter::kCheckRows;
                if (check && !check(totals)) return RowsEnd::Stopped;
            }
        }
        return RowsEnd::End;
    }

  private:
    void field(Output& output, std::string_view text) const {
        if (format_ == OutputFormat::Tsv) {
            output.putTsvField(text);
        } else {
            output.putCsvField(text, delimiter_);
        }
    }

    // A fault in the record takes precedence over a wrong number of fields. The second case reads,
    // for example, "Malformed CSV: 5 fields where the header has 7".
    void malformed(const Record& record, RowResult& outcome) {
        malformedText_ = malformed_;
        if (record.fault != RecordFault::None) {
            malformedText_ += Describe(record.fault, maxRecordBytes_);
        } else {
            malformedText_ += std::to_string(record.fields.size()) +
                              " fields where the header has " + std::to_string(layout_.columns());
        }
        // `outcome` is reused from row to row, so the previous row's notices must go first.
        outcome.notices.clear();
        outcome.notices.add(malformedText_, "Input Error");
    }

    // The usual row, converted and written in CSV or TSV in the results' formats: its fields,
    // then every result in its format, known here, a call straight to its formatter.
    void plainRow(Output& output, const Record& record, const RowResult& outcome) {
        if (sameDelimiter_ && !record.text.empty()) {
            output.put(record.text);  // fields that need no quotes, already one delimiter apart
        } else {
            // With another delimiter a field may need quotes that it did not need before, so each
            // is written anew. A converted record has as many fields as the layout has columns, so
            // the index stays in range.
            for (std::size_t i = 0; i < layout_.columns(); ++i) {
                if (i) output.put(delimiter_);
                field(output, record.fields[i]);
            }
        }
        // Each result takes a delimiter and at most kResultTextCapacity characters; the 2 is for
        // the last delimiter and the line end. Writing below goes through the bare pointer with no
        // further check, so a byte added there must be added here.
        char* at = output.room(kFields.size() * (kResultTextCapacity + 1) + 2);
        // Where each text was written, for the one of its counterpart over ice: above freezing
        // a result over ice is often the same number as over water, and the same number in the
        // same format is the same text, copied rather than written again.
        std::array<char*, kFields.size() + 1> texts{};
        const auto write = [&]<std::size_t j>(std::integral_constant<std::size_t, j>) {
            *at++ = delimiter_;
            texts[j] = at;
            // Results from index kColumnRows on have their counterpart kColumnRows places earlier:
            // with 4, result 5 looks at 1, while result 3 is its own twin and is always formatted.
            // Zero means that there are no counterparts.
            constexpr std::size_t kTwin = j >= kColumnRows && kColumnRows > 0 ? j - kColumnRows : j;
            if constexpr (kTwin != j && kFields[kTwin].format == kFields[j].format) {
                if (outcome.values[j] == outcome.values[kTwin]) {
                    const char* const from = texts[kTwin];
                    // The twin's text ends just before the delimiter in front of the next text. If
                    // it starts at offset 10 and the next at 15, the length is 15 - 1 - 10 = 4.
                    // The next start is known even when it is this result's own, because texts[j]
                    // is set above.
                    const auto length = static_cast<std::size_t>(texts[kTwin + 1] - 1 - from);
                    if (length <= 16) {
                        CopyShort(at, from, length);
                    } else {
                        std::memcpy(at, from, length);
                    }
                    at += length;
                    return;
                }
            }
            at = WriteFormatted<kFields[j].format>(at, outcome.values[j], decimalPoint_);
        };
        // The fold over the comma runs from left to right, which keeps the columns in order and
        // ensures that a twin's text exists before it is copied.
        [&]<std::size_t... j>(std::index_sequence<j...>) {
            (write(std::integral_constant<std::size_t, j>{}), ...);
        }
        (std::make_index_sequence<kFields.size()>{});
        *at++ = delimiter_;  // an empty error
        *at++ = '\n';
        output.commit(at);
        output.endRow();
    }

    // One output row; the record's fields beyond the header's count have no column.
    void row(Output& output, const RecordFields& fields, std::uint64_t line,
             const RowResult& outcome) {
        const std::size_t columns = layout_.columns();
        // A malformed record may be short or long. With three header columns, five fields lose the
        // last two, and two fields leave the third empty, or null in JSON.
        const std::size_t present = std::min(fields.size(), columns);
        if (format_ == OutputFormat::JsonLines) {
            output.put('{');
            for (std::size_t i = 0; i < columns; ++i) {
                output.put(jsonKeys_[i]);
                if (i < present) {
                    output.putJsonString(fields[i]);
                } else {
                    output.put("null");
                }
            }
            // The results' keys come after those of the input columns, hence the offset.
            results(output, outcome, columns);
            if (!outcome.converted() && lineNumbers_) {
                output.put(",\"line\":");
                // The largest 64-bit number has 20 digits, so 24 bytes are enough and the
                // conversion cannot fail.
                char* const at = output.room(24);
                output.commit(std::to_chars(at, at + 24, line).ptr);
            }
            output.put(",\"errors\":[");
            for (std::size_t k = 0; k < outcome.notices.size(); ++k) {
                if (k) output.put(',');
                output.putJsonString(outcome.notices[k].text);
            }
            output.put("]}\n");
            output.endRow();
            return;
        }
        for (std::size_t i = 0; i < columns; ++i) {
            // The delimiter is written for a missing field too, so that a refused row keeps the
            // same number of columns as the others.
            if (i) output.put(delimiter_);
            if (i < present) field(output, fields[i]);
        }
        results(output, outcome, 0);
        output.put(delimiter_);
        if (!outcome.converted()) {
            errorText_.clear();
            if (lineNumbers_) {
                char number[24];
                errorText_.append("line ")
                    .append(number, std::to_chars(number, number + sizeof number, line).ptr)
                    .append(": ");
            }
            for (std::size_t k = 0; k < outcome.notices.size(); ++k) {
                errorText_.append(k ? kMessageSeparator : "").append(outcome.notices[k].text);
            }
            // A message may contain the delimiter, so unlike the numbers it goes through field()
            // for quoting.
            field(output, errorText_);
        }
        output.put('\n');
        output.endRow();
    }

    // The result fields, each after a delimiter (or a JSON key, from key `firstKey` on); empty
    // (null) when the row is refused. Numbers need no quotes.
    void results(Output& output, const RowResult& outcome, std::size_t firstKey) {
        const bool json = format_ == OutputFormat::JsonLines;
        // Placeholders keep later columns in place, and the values in `outcome` are not read for a
        // refused row.
        if (!outcome.converted()) {
            for (std::size_t j = 0; j < columns_.size(); ++j) {
                if (json) {
                    output.put(jsonKeys_[firstKey + j]);
                    output.put("null");
                } else {
                    output.put(delimiter_);
                }
            }
            return;
        }
        // Room for every key and text at once, so that each is written without a check.
        std::size_t keys = 0;
        if (json) {
            for (std::size_t j = 0; j < columns_.size(); ++j)
                keys += jsonKeys_[firstKey + j].size();
        }
        char* at = output.room(keys + columns_.size() * (kResultTextCapacity + 1));
        for (std::size_t j = 0; j < columns_.size(); ++j) {
            if (json) {
                const std::string_view key = jsonKeys_[firstKey + j];
                at = std::copy(key.begin(), key.end(), at);
            } else {
                *at++ = delimiter_;
            }
            // Takes the format from the column at run time and can write full precision, which
            // plainRow cannot; JSON rows and full-precision rows come through here.
            at = WriteResult(at, columns_[j], outcome.values[j], fullPrecision_, decimalPoint_);
        }
        output.commit(at);
    }

    // plainRow follows this list, while the header and results() follow columns_. Both must give
    // the same results in the same order, or values would land under the wrong names.
    static constexpr const auto& kFields = FieldsOf<kCalculator>::kResults;
    static constexpr std::size_t kColumnRows = FieldsOf<kCalculator>::kColumnRows;

    OutputFormat format_;
    char delimiter_;
    bool lineNumbers_;
    bool fullPrecision_;
    bool plain_;          // rows converted are written by plainRow
    bool sameDelimiter_;  // the output's delimiter is the input's
    char decimalPoint_;
    std::size_t maxRecordBytes_;
    std::string malformed_;
    // A reference, not a copy: the caller's Layout is read for every row.
    const Layout& layout_;
    std::span<const ResultColumn> columns_;
    std::array<int, kMostInputs> inputs_{};
    RowCalculator<kCalculator> calculator_;
    Names results_;
    // The input columns' keys first, then the results', each with its comma and colon.
    Names jsonKeys_;
    std::string malformedText_;
    std::string errorText_;
};

}  // namespace

TableConverter::TableConverter(const TableSettings& settings, const Layout& layout,
                               const VapourTables& tables) {
    // Turns the run-time choice into a template argument. A new calculator needs a case here,
    // since impl_ would otherwise stay null and header() and convert() use it unchecked.
    switch (settings.calculator) {
        case Calculator::Rh:
            impl_ = std::make_unique<RowsOf<Calculator::Rh>>(settings, layout, tables);
            break;
        case Calculator::Moisture:
            impl_ = std::make_unique<RowsOf<Calculator::Moisture>>(settings, layout, tables);
            break;
        case Calculator::NatGas:
            impl_ = std::make_unique<RowsOf<Calculator::NatGas>>(settings, layout, tables);
            break;
    }
}

// Defined here because Impl is complete only in this source, and the owning pointer needs the
// complete type to delete it.
TableConverter::~TableConverter() = default;

void TableConverter::header(Output& output) const {
    impl_->header(output);
}

RowsEnd TableConverter::convert(RecordReader& reader, Output& output, Totals& totals,
                                const std::function<bool(const Totals&)>& check) {
    return impl_->convert(reader, output, totals, check);
}

}  // namespace hygro::cli
