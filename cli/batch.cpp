#include "cli/batch.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

namespace hygro::cli {
namespace {

std::string MatchName(std::string_view name) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!name.empty() && blank(name.front())) name.remove_prefix(1);
    while (!name.empty() && blank(name.back())) name.remove_suffix(1);
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

std::string_view DialectName(Dialect dialect) {
    return dialect == Dialect::Csv ? "CSV" : "TSV";
}

// A refused column's message: `before`, its name quoted, `after`. Cold, as a header is refused
// once if at all; built for size, the texts are copied from where they stand rather than written
// out piece by piece in the code.
[[gnu::cold]] std::string ColumnRefused(std::string_view before, std::string_view name,
                                        std::string_view after) {
    return std::string(before).append("\"").append(name).append("\"").append(after);
}

// Nullopt when the header can be used, otherwise why not.
std::optional<std::string> ReadHeader(const Record& header, Dialect dialect,
                                      std::size_t maxRecordBytes, const RowConverter& converter,
                                      Layout& layout) {
    if (header.fault != RecordFault::None) {
        return "the header row is not well-formed " + std::string(DialectName(dialect)) + ": " +
               Describe(header.fault, maxRecordBytes);
    }
    return ReadHeaderNames(header.fields, converter.calculator(), converter.settings().unit,
                           layout);
}

class RowWriter {
  public:
    RowWriter(OutputFormat format, Output& output, const Layout& layout)
        : format_(format), output_(output), layout_(layout) {
        // The result columns' names are plain ASCII: their keys are written as they are.
        for (const std::string& name : layout.results) {
            jsonResultKeys_.push_back(",\"" + name + "\":");
        }
    }

    void header() {
        if (format_ == OutputFormat::JsonLines) return;
        const char separator = format_ == OutputFormat::Csv ? ',' : '\t';
        for (std::size_t i = 0; i < layout_.names.size(); ++i) {
            if (i) output_.put(separator);
            field(layout_.names[i]);
        }
        for (const std::string& name : layout_.results) {
            output_.put(separator);
            field(name);
        }
        output_.put(separator);
        field("error");
        output_.put('\n');
        output_.endRow();
    }

    // One output row; `inputs` empty for a malformed record.
    void row(std::span<const std::string_view> inputs, const Outcome& outcome) {
        if (format_ == OutputFormat::JsonLines) {
            jsonRow(inputs, outcome);
            return;
        }
        const char separator = format_ == OutputFormat::Csv ? ',' : '\t';
        for (std::size_t i = 0; i < layout_.names.size(); ++i) {
            if (i) output_.put(separator);
            if (!inputs.empty()) field(inputs[i]);
        }
        for (std::size_t j = 0; j < layout_.results.size(); ++j) {
            output_.put(separator);
            if (outcome.converted()) output_.put(outcome.texts[j]);  // numbers: nothing to quote
        }
        output_.put(separator);
        if (!outcome.converted()) {
            errorText_.clear();
            for (const std::string& message : outcome.messages) {
                errorText_.append(errorText_.empty() ? "" : kMessageSeparator).append(message);
            }
            field(errorText_);
        }
        output_.put('\n');
        output_.endRow();
    }

  private:
    void field(std::string_view text) {
        if (format_ == OutputFormat::Csv) {
            output_.putCsvField(text);
        } else {
            output_.putTsvField(text);
        }
    }

    void jsonRow(std::span<const std::string_view> inputs, const Outcome& outcome) {
        output_.put('{');
        for (std::size_t i = 0; i < layout_.names.size(); ++i) {
            if (i) output_.put(',');
            output_.putJsonString(layout_.names[i]);
            output_.put(':');
            if (inputs.empty()) {
                output_.put("null");
            } else {
                output_.putJsonString(inputs[i]);
            }
        }
        for (std::size_t j = 0; j < layout_.results.size(); ++j) {
            output_.put(jsonResultKeys_[j]);
            output_.put(outcome.converted() ? outcome.texts[j] : "null");
        }
        output_.put(",\"errors\":[");
        for (std::size_t k = 0; k < outcome.messages.size(); ++k) {
            if (k) output_.put(',');
            output_.putJsonString(outcome.messages[k]);
        }
        output_.put("]}\n");
        output_.endRow();
    }

    OutputFormat format_;
    Output& output_;
    const Layout& layout_;
    std::vector<std::string> jsonResultKeys_;
    std::string errorText_;
};

}  // namespace

std::optional<std::string> ReadHeaderNames(std::span<const std::string_view> header,
                                           Calculator calculator, TempUnit unit, Layout& layout) {
    layout = Layout();
    const std::span<const std::string_view> inputs = InputNames(calculator);
    for (const ResultColumn& column : ResultColumns(calculator)) {
        layout.results.push_back(ColumnName(column, unit));
    }
    std::vector<std::string> outputs(layout.results.begin(), layout.results.end());
    outputs.emplace_back("error");
    outputs.emplace_back("errors");
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string_view raw = header[i];
        const std::string name = MatchName(raw);
        layout.names.emplace_back(raw);
        if (std::find(outputs.begin(), outputs.end(), name) != outputs.end()) {
            return ColumnRefused("the input column ", raw, " has the name of an output column");
        }
        if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
            return ColumnRefused("the column ", raw, " appears twice");
        }
        seen.push_back(name);
        const auto input = std::find(inputs.begin(), inputs.end(), name);
        if (input != inputs.end()) {
            layout.input[static_cast<std::size_t>(input - inputs.begin())] = static_cast<int>(i);
        } else if (name == kPressureName) {
            layout.pressure = static_cast<int>(i);
        }
    }
    if (std::all_of(layout.input.begin(), layout.input.end(), [](int i) { return i < 0; })) {
        std::string names;
        for (const std::string_view name : inputs) {
            names.append(names.empty() ? "" : ", ").append(name);
        }
        return "the header row names none of the input columns " + names;
    }
    return std::nullopt;
}

BatchReport ReadHeaderRow(RecordReader& reader, Dialect dialect, const RowConverter& converter,
                          Layout& layout) {
    BatchReport report;
    Record record;
    switch (reader.next(record)) {
        case ReadStatus::End:
            report.status = BatchReport::Status::BadHeader;
            report.message = "the input has no header row";
            return report;
        case ReadStatus::Failed:
            report.status = BatchReport::Status::ReadFailed;
            return report;
        case ReadStatus::Record:
            break;
    }
    if (auto why = ReadHeader(record, dialect, reader.maxRecordBytes(), converter, layout)) {
        report.status = BatchReport::Status::BadHeader;
        report.message = std::move(*why);
    }
    return report;
}

namespace {

// Every further record of `reader`, one output row each.
BatchReport ConvertRows(RecordReader& reader, Dialect dialect, RowConverter& converter,
                        const Layout& layout, RowWriter& writer, Output& output,
                        const std::function<void(std::uint64_t rows)>& progress) {
    BatchReport report;
    Record record;
    Outcome outcome;
    RowInputs inputs;
    const std::string malformed = "Malformed " + std::string(DialectName(dialect)) + " at line ";
    for (;;) {
        const ReadStatus status = reader.next(record);
        if (status == ReadStatus::End) break;
        if (status == ReadStatus::Failed) {
            output.flush();
            report.status = BatchReport::Status::ReadFailed;
            return report;
        }
        if (record.fault != RecordFault::None || record.fields.size() != layout.names.size()) {
            outcome.texts.clear();
            outcome.messages.clear();
            std::string& message = outcome.messages.emplace_back(malformed);
            message += std::to_string(record.line);
            message += ": ";
            if (record.fault != RecordFault::None) {
                message += Describe(record.fault, reader.maxRecordBytes());
            } else {
                message += std::to_string(record.fields.size()) + " fields where the header has " +
                           std::to_string(layout.names.size());
            }
            writer.row({}, outcome);
        } else {
            for (std::size_t k = 0; k < inputs.values.size(); ++k) {
                const int column = layout.input[k];
                inputs.values[k] =
                    column >= 0 ? record.fields[static_cast<std::size_t>(column)] : "";
            }
            inputs.pressure = std::nullopt;
            if (layout.pressure >= 0) {
                inputs.pressure = record.fields[static_cast<std::size_t>(layout.pressure)];
            }
            converter.convert(inputs, outcome,
                              [&](const Outcome& done) { writer.row(record.fields, done); });
        }
        ++report.rows;
        if (!outcome.converted() && report.failedRows++ == 0) report.firstFailedLine = record.line;
        if (progress && report.rows % 4096 == 0) progress(report.rows);
        if (output.failed()) {
            report.status = BatchReport::Status::WriteFailed;
            return report;
        }
    }
    if (!output.flush()) report.status = BatchReport::Status::WriteFailed;
    return report;
}

}  // namespace

BatchReport ConvertRecords(RecordReader& reader, Dialect dialect, RowConverter& converter,
                           OutputFormat format, Output& output,
                           const std::function<void(std::uint64_t rows)>& progress) {
    Layout layout;
    if (BatchReport header = ReadHeaderRow(reader, dialect, converter, layout);
        header.status != BatchReport::Status::Done) {
        return header;
    }
    RowWriter writer(format, output, layout);
    writer.header();
    return ConvertRows(reader, dialect, converter, layout, writer, output, progress);
}

BatchReport ConvertBlockRecords(RecordReader& header, RecordReader& block, Dialect dialect,
                                RowConverter& converter, OutputFormat format, Output& output) {
    Layout layout;
    if (BatchReport report = ReadHeaderRow(header, dialect, converter, layout);
        report.status != BatchReport::Status::Done) {
        return report;
    }
    RowWriter writer(format, output, layout);
    return ConvertRows(block, dialect, converter, layout, writer, output, {});
}

std::string FailureMessage(const BatchReport& report, const std::string& inputName, int readError,
                           const std::string& outputName, int writeError) {
    switch (report.status) {
        case BatchReport::Status::Done:
            return {};
        case BatchReport::Status::BadHeader:
            return inputName + ": " + report.message;
        case BatchReport::Status::ReadFailed:
            return "cannot read " + inputName + ": " + std::strerror(readError);
        case BatchReport::Status::WriteFailed:
            return "cannot write " + outputName + ": " + std::strerror(writeError);
    }
    return {};
}

std::string CannotOpen(const std::string& inputName, int error) {
    return "cannot open " + inputName + ": " + std::strerror(error);
}

std::string Grouped(std::uint64_t n) {
    std::string text = std::to_string(n);
    for (std::size_t at = text.size(); at > 3; at -= 3) text.insert(at - 3, 1, ',');
    return text;
}

std::string Rows(std::uint64_t n) {
    return Grouped(n) + (n == 1 ? " row" : " rows");
}

std::string RefusedSummary(std::uint64_t refused, std::uint64_t rows, std::uint64_t firstLine) {
    return Grouped(refused) + " of " + Rows(rows) + " refused (" +
           (refused == 1 ? "at" : "first at") + " line " + std::to_string(firstLine) + ")";
}

}  // namespace hygro::cli
