// hygroconv: the three calculators from the command line, one conversion from options or a
// whole file of rows. Exit status: 0 when everything converted, 1 when a conversion was refused,
// 2 for a usage error, an input that cannot be read, an output that cannot be written or a
// failure of the program itself; an interrupted run dies of its signal. Whatever the end, an
// output file is either whole or as it was before the run (cli/output_file.h).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sched.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/batch.h"
#include "cli/blocks.h"
#include "cli/conversion.h"
#include "cli/interruption.h"
#include "cli/output.h"
#include "cli/output_file.h"
#include "cli/record_reader.h"
#include "cli/table.h"
#include "core/data_folder.h"
#include "core/number_text.h"

#ifndef HYGRO_VERSION
#define HYGRO_VERSION "unknown"
#endif
#ifndef HYGRO_DATA_INSTALL_DIR
#define HYGRO_DATA_INSTALL_DIR "share/hygrocalc"
#endif

namespace hygro::cli {
namespace {

constexpr int kConverted = 0;
constexpr int kRefused = 1;
constexpr int kUsage = 2;

constexpr std::string_view kDataDirVariable = "HYGROCONV_DATA_DIR";
// Inputs at least this large show a progress line on a terminal, and a regular file larger is
// converted on every CPU unless --jobs says otherwise.
constexpr std::uint64_t kProgressFromBytes = std::uint64_t{4} << 20;
constexpr std::uint64_t kAllCpusFromBytes = kProgressFromBytes;
constexpr unsigned kMostJobs = 1024;

void Say(const std::string& message) {
    std::fprintf(stderr, "hygroconv: %s\n", message.c_str());
}

int Fail(const std::string& message) {
    Say(message);
    return kUsage;
}

std::string ErrnoText(int error) {
    return std::strerror(error);
}

// A standard descriptor that the caller closed would be taken by the next file opened, and the
// messages or the output would then land in that file. Each closed one is opened on /dev/null the
// wrong way round, so that using it fails as it would have, and no file takes its number.
void OpenClosedStandardDescriptors() {
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number, which is fd: those below it are open.
        ::open("/dev/null", fd == STDOUT_FILENO ? O_RDONLY : O_WRONLY);
    }
}

// What the command line says, for whichever subcommand was chosen.
struct Options {
    std::string unit = "F";
    std::string pressure;  // empty when not given: the atmospheric pressure in the unit
    std::string pressureUnit = "psia";
    std::string inputsAt = "atmosphere";
    std::string gas = "air";
    std::string psig = "0";
    std::array<std::string, kMostInputs> values;
    std::array<std::array<CLI::Option*, kMostInputs>, 3> valueOptions{};  // by calculator, input
    std::string file = "-";
    std::string output = "-";
    std::string dataDir;
    std::vector<std::string> columns;  // INPUT=NAME
    std::string delimiter;             // one byte once checked; empty when not given
    bool tsv = false;
    bool json = false;
    bool fullPrecision = false;
    bool decimalComma = false;
    bool quiet = false;
    unsigned jobs = 0;  // 0 when not given
    std::size_t blockBytes = kDefaultBlockBytes;
};

// The folder of the running program.
std::string ProgramDir() {
    std::vector<char> path(4096);
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (n <= 0) return ".";
    std::string exe(path.data(), static_cast<std::size_t>(n));
    const std::size_t slash = exe.rfind('/');
    return slash == std::string::npos ? "." : exe.substr(0, slash == 0 ? 1 : slash);
}

// Loads water.dat and ice.dat from `dataDir` when given, otherwise from the first of the
// program's own folder (the build tree) and the data folder installed beside it that holds
// either. Nullopt when loaded, otherwise the message.
std::optional<std::string> LoadTables(const std::string& dataDir, VapourTables& tables) {
    std::string dir = dataDir;
    if (dir.empty()) {
        const std::string program = ProgramDir();
        const std::optional<std::string> found = FindDataFolder(program, HYGRO_DATA_INSTALL_DIR);
        if (!found) {
            return "cannot find the vapour pressure tables water.dat and ice.dat beside the "
                   "program (" +
                   program + ") nor in " + program + "/../" HYGRO_DATA_INSTALL_DIR +
                   "; name their folder with --data-dir or " + std::string(kDataDirVariable);
        }
        dir = *found;
    }
    const std::string water = dir + "/water.dat";
    const std::string ice = dir + "/ice.dat";
    if (!tables.LoadWaterTable(water)) return "cannot read the vapour pressure table " + water;
    if (!tables.LoadIceTable(ice)) return "cannot read the vapour pressure table " + ice;
    return std::nullopt;
}

// "rows done, rows per second, time left" on standard error while a large input converts, and
// only when standard error is a terminal.
class ProgressLine {
  public:
    ProgressLine(bool wanted, std::uint64_t inputSize)
        : enabled_(wanted && ::isatty(STDERR_FILENO) == 1), size_(inputSize) {}
    ~ProgressLine() {
        if (drawn_) std::fputs("\r\033[K", stderr);
    }

    void update(std::uint64_t rows, std::uint64_t bytes) {
        if (!enabled_) return;
        if ((size_ ? size_ : bytes) < kProgressFromBytes) return;
        const auto now = std::chrono::steady_clock::now();
        if (drawn_ && now - last_ < std::chrono::milliseconds(250)) return;
        last_ = now;
        const double seconds = std::chrono::duration<double>(now - start_).count();
        if (seconds <= 0) return;
        char left[48] = "";
        if (size_ > bytes && bytes > 0) {
            const auto remaining = static_cast<long long>(
                seconds * static_cast<double>(size_ - bytes) / static_cast<double>(bytes));
            std::snprintf(left, sizeof left, ", %lld:%02lld left", remaining / 60, remaining % 60);
        }
        std::fprintf(stderr, "\r%llu rows, %.0f rows/s%s\033[K",
                     static_cast<unsigned long long>(rows), static_cast<double>(rows) / seconds,
                     left);
        drawn_ = true;
    }

  private:
    bool enabled_;
    std::uint64_t size_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point last_{};
    bool drawn_ = false;
};

// The CPUs this process may run on.
unsigned AvailableCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) {
        return static_cast<unsigned>(CPU_COUNT(&set));
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

// One conversion from the options: every result labelled, one a line, or the window's
// messages on standard error.
int ConvertOne(Calculator calculator, const Settings& settings, const VapourTables& tables,
               const Options& options, Output& output) {
    RowInputs inputs;
    for (std::size_t i = 0; i < inputs.values.size(); ++i) inputs.values[i] = options.values[i];
    const Outcome done = ConvertTexts(calculator, settings, tables, inputs);
    if (!done.converted()) {
        for (const std::string& message : done.messages) {
            std::fprintf(stderr, "hygroconv: %s\n", message.c_str());
        }
        return kRefused;
    }
    const auto columns = ResultColumns(calculator);
    std::size_t width = 0;
    for (const ResultColumn& column : columns) width = std::max(width, column.label.size());
    for (std::size_t i = 0; i < columns.size() && i < done.texts.size(); ++i) {
        output.put(columns[i].label);
        output.put(std::string(width + 2 - columns[i].label.size(), ' '));
        output.put(done.texts[i]);
        const std::string_view unit = UnitText(columns[i].unit, settings.unit);
        if (!unit.empty()) {
            output.put(' ');
            output.put(unit);
        }
        output.put('\n');
        output.endRow();
    }
    return kConverted;
}

// The status of a conversion of rows, with its message on standard error when it failed.
// `readError` is the errno of a failed read.
int StatusOf(const BatchReport& report, const std::string& inputName, int readError,
             const Output& output, const std::string& outputName) {
    switch (report.status) {
        case BatchReport::Status::Done:
            return report.totals.refused ? kRefused : kConverted;
        case BatchReport::Status::BadHeader:
        case BatchReport::Status::ReadFailed:
        case BatchReport::Status::WriteFailed:
            return Fail(FailureMessage(report, inputName, readError, outputName, output.error()));
    }
    return kUsage;
}

// One conversion from the options written as a file of one row would be, for --json and --tsv:
// the options given are its input columns, and the row names no line.
BatchReport ConvertOneAsRow(TableSettings table, const VapourTables& tables, const Options& options,
                            const std::array<bool, kMostInputs>& given, Output& output) {
    std::string header, row;
    const auto names = InputNames(table.calculator);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!given[i]) continue;
        const char* separator = header.empty() ? "\"" : ",\"";
        header.append(separator).append(names[i]).append("\"");
        row.append(separator);
        for (const char c : options.values[i]) row.append(c == '"' ? "\"\"" : std::string(1, c));
        row.append("\"");
    }
    const std::string text = header + "\n" + row + "\n";
    MemorySource source(text);
    table.input = Dialect::Csv;
    table.lineNumbers = false;
    return ConvertInput(source, table, tables, output, {});
}

// Help, version and usage errors: the parser's text, written and checked like any output.
int ParserExit(const CLI::App& app, const CLI::Error& error) {
    std::ostringstream out, err;
    const int code = app.exit(error, out, err);
    Output errors(STDERR_FILENO);
    errors.put(err.str());
    errors.endRow();
    errors.flush();  // a failure on standard error cannot be reported
    Output text(STDOUT_FILENO);
    text.put(out.str());
    text.endRow();
    if (!text.flush()) return Fail("cannot write standard output: " + ErrnoText(text.error()));
    return code == 0 ? kConverted : kUsage;
}

// A number as the calculators read the option's text: with the decimal comma first when
// `comma` holds by the time the option is checked (--decimal-comma comes before it).
CLI::Validator NumberText(const bool& comma) {
    return CLI::Validator(
        [&comma](std::string& text) {
            return ParseNumber(text, comma ? ',' : '.') ? std::string() : NotANumber(text);
        },
        "NUMBER");
}

CLI::Validator LinePressure(const bool& comma) {
    return CLI::Validator(
        [&comma](std::string& text) {
            return PressureRowOf(text, comma ? ',' : '.') ? std::string() : NotALinePressure(text);
        },
        "PSIG");
}

// The delimiter as one byte: "\t" and "tab" name a tab. Refused: what is not one byte, what CSV
// cannot take (a quote, CR, LF), and what a number's text holds, since results are written
// without quotes.
CLI::Validator DelimiterByte() {
    return CLI::Validator(
        [](std::string& text) { return ReadDelimiter(text).value_or(std::string()); }, "");
}

// INPUT=NAME, INPUT one of the calculator's inputs or the pressure.
CLI::Validator ColumnChoiceText(Calculator calculator) {
    return CLI::Validator(
        [calculator](std::string& text) {
            ColumnChoice choice;
            return ReadColumnChoice(calculator, text, choice).value_or(std::string());
        },
        "");
}

// A list of names as the option parser takes it.
template <std::size_t N>
std::vector<std::string> Names(const std::array<std::string_view, N>& names) {
    return {names.begin(), names.end()};
}
template <std::size_t N>
int IndexIn(const std::array<std::string_view, N>& names, std::string_view name) {
    return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
}

// Adds one calculator's subcommand with its options bound to `o`.
CLI::App* AddCalculator(CLI::App& app, Calculator calculator, Options& o) {
    static constexpr std::array<const char*, 3> kNames{"rh", "moisture", "natgas"};
    static constexpr std::array<const char*, 3> kAbout{
        "relative humidity: from two of dewpoint, temperature and %RH at a pressure",
        "moisture content: from one of dewpoint, PPMV and PPMW of a gas at a pressure",
        "natural gas: water dewpoint against water content (lb/MMscf) at a line pressure"};
    const auto index = static_cast<std::size_t>(calculator);
    CLI::App* sub = app.add_subcommand(kNames[index], kAbout[index]);

    // First, as the checks of the numbers below read it.
    sub->add_flag("--decimal-comma", o.decimalComma,
                  "numbers with a decimal comma: read first with the comma (then as with a "
                  "point), results written with it (not in JSON); needs --delimiter or --tsv");
    const auto inputs = InputNames(calculator);
    static constexpr std::array<std::array<const char*, kMostInputs>, 3> kValueHelp{{
        {"dewpoint (the temperature unit)", "temperature", "relative humidity, %"},
        {"dewpoint (the temperature unit)", "parts per million by volume",
         "parts per million by weight"},
        {"water dewpoint (the temperature unit)", "water content, lb/MMscf", ""},
    }};
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        o.valueOptions[index][i] =
            sub->add_option("--" + std::string(inputs[i]), o.values[i], kValueHelp[index][i])
                ->type_name("VALUE");
    }
    sub->add_option("--unit", o.unit, "temperature unit of inputs and results")
        ->transform(CLI::IsMember(Names(kTemperatureUnitNames), CLI::ignore_case))
        ->capture_default_str();
    if (calculator == Calculator::NatGas) {
        sub->add_option("--psig", o.psig, "line pressure, psig, one of the 27 listed")
            ->check(LinePressure(o.decimalComma))
            ->capture_default_str();
    } else {
        sub->add_option("--pressure", o.pressure,
                        "pressure, in the pressure unit (default: atmospheric in the pressure "
                        "unit)")
            ->check(NumberText(o.decimalComma));
        sub->add_option("--pressure-unit", o.pressureUnit,
                        "pressure unit; bara, barg and KPa take one bar as one standard "
                        "atmosphere (101325 Pa), as the windows do: a barometer's reading "
                        "belongs in Pa or hPa (mbar)")
            ->transform(CLI::IsMember(Names(kAllPressureUnitNames), CLI::ignore_case))
            ->capture_default_str();
        sub->add_option("--inputs-at", o.inputsAt,
                        "where the entered values hold; the results hold at the other")
            ->transform(CLI::IsMember(Names(kReferenceNames), CLI::ignore_case))
            ->capture_default_str();
        if (calculator == Calculator::Moisture) {
            sub->add_option("--gas", o.gas, "carrier gas")
                ->transform(CLI::IsMember(Names(kGasNames), CLI::ignore_case))
                ->capture_default_str();
        }
        sub->add_option("--data-dir", o.dataDir,
                        "folder of water.dat and ice.dat (default: beside the program, or its "
                        "installed data folder)")
            ->envname(std::string(kDataDirVariable))
            ->type_name("DIR");
    }
    sub->add_option("file", o.file,
                    "CSV (or TSV) input with a header row; - or none: standard input")
        ->type_name("FILE");
    sub->add_option("-o,--output", o.output, "output file; - or none: standard output")
        ->type_name("FILE");
    sub->add_option("--column", o.columns,
                    "read an input (or pressure) from the column of this header name; "
                    "repeatable")
        ->check(ColumnChoiceText(calculator))
        ->allow_extra_args(false)  // one value each time, so that the input file stays itself
        ->type_name("INPUT=NAME");
    sub->add_option("--delimiter", o.delimiter,
                    "field delimiter of input and output, with CSV's quoting: one byte, such "
                    "as ';' or tab (\\t) (default: ,)")
        ->transform(DelimiterByte())
        ->type_name("CHAR");
    sub->add_flag("--tsv", o.tsv,
                  "read and write tab-separated values instead of CSV (no quoting)");
    sub->add_flag("--json", o.json, "write JSON Lines instead of CSV");
    sub->add_flag("--full-precision", o.fullPrecision,
                  "results as the shortest text that reads back as the calculated number");
    sub->add_option("-j,--jobs", o.jobs,
                    "threads that convert a file, the output in the input's order (default: "
                    "every CPU for a regular file larger than 4 MiB, otherwise 1)")
        ->check(CLI::Range(1u, kMostJobs).description(""))
        ->type_name("N");
    // For tests: the input bytes of a block that a thread converts.
    sub->add_option("--block-size", o.blockBytes)->check(CLI::PositiveNumber)->group("");
    sub->add_flag("-q,--quiet", o.quiet, "no progress line");
    return sub;
}

Settings SettingsFrom(Calculator calculator, const Options& o) {
    Settings s;
    // The option values are the lists' own spellings (IsMember rewrites them).
    s.unit = *TempUnitAt(IndexIn(kTemperatureUnitNames, o.unit));
    if (!o.pressure.empty()) s.pressure = o.pressure;
    s.pressureUnit = *PressureUnitNamed(o.pressureUnit);
    s.reference = static_cast<PressureReference>(IndexIn(kReferenceNames, o.inputsAt));
    s.gas = IndexIn(kGasNames, o.gas);
    s.decimalPoint = o.decimalComma ? ',' : '.';
    if (calculator == Calculator::NatGas) s.pressureRow = *PressureRowOf(o.psig, s.decimalPoint);
    s.fullPrecision = o.fullPrecision;
    return s;
}

TableSettings TableSettingsFrom(Calculator calculator, const Options& o) {
    return TableOfOptions(calculator, SettingsFrom(calculator, o), o.tsv, o.json, o.delimiter,
                          o.columns);
}

// Usage errors that no single option shows; nullopt when there is none.
std::optional<std::string> CombinationError(Calculator calculator, const Options& o, bool single,
                                            bool fromFile) {
    if (single && fromFile) return "give either input values as options or an input file, not both";
    // The window keeps one of the two boxes; the command line cannot say which is meant.
    if (calculator == Calculator::NatGas && !o.values[0].empty() && !o.values[1].empty()) {
        return "give one of --dewpoint and --lbmmscf, not both";
    }
    // One conversion from options has no fields for a decimal comma to clash with.
    if (auto why = DialectError(o.tsv, o.delimiter, o.decimalComma && !single)) return why;
    if (single && !o.columns.empty()) return "--column names columns of an input file";
    for (std::size_t i = 0; i < o.columns.size(); ++i) {
        const std::string input = o.columns[i].substr(0, o.columns[i].find('='));
        for (std::size_t j = 0; j < i; ++j) {
            if (o.columns[j].substr(0, o.columns[j].find('=')) == input) {
                return "--column gives the input " + input + " twice";
            }
        }
    }
    return std::nullopt;
}

int Run(int argc, char** argv) {
    CLI::App app(
        "Converts the water content of gases as the hygrometry calculator's windows do: "
        "one conversion from options, or every row of a CSV file.",
        "hygroconv");
    app.set_version_flag("--version", "hygroconv " HYGRO_VERSION);
    app.require_subcommand(1);
    app.footer(
        "Exit status: 0 converted, 1 a conversion refused, 2 usage or input/output error.\n"
        "See hygroconv(1).");
    Options o;
    const std::array<Calculator, 3> calculators{Calculator::Rh, Calculator::Moisture,
                                                Calculator::NatGas};
    std::array<CLI::App*, 3> subs{};
    for (std::size_t i = 0; i < calculators.size(); ++i) {
        subs[i] = AddCalculator(app, calculators[i], o);
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return ParserExit(app, e);
    }
    std::size_t chosen = 0;
    while (chosen < subs.size() && !subs[chosen]->parsed()) ++chosen;
    const Calculator calculator = calculators[chosen];

    std::array<bool, kMostInputs> given{};
    for (std::size_t i = 0; i < InputNames(calculator).size(); ++i) {
        given[i] = o.valueOptions[chosen][i]->count() > 0;
    }
    const bool single = std::find(given.begin(), given.end(), true) != given.end();
    const bool fromFile = subs[chosen]->get_option("file")->count() > 0;
    if (auto why = CombinationError(calculator, o, single, fromFile)) return Fail(*why);
    if (!CatchInterruptions()) return Fail("cannot catch signals: " + ErrnoText(errno));

    // The input first, so that nothing is written when it cannot be read.
    int in = STDIN_FILENO;
    std::string inputName = "standard input";
    if (!single && o.file != "-") {
        inputName = o.file;
        in = ::open(o.file.c_str(), O_RDONLY | O_CLOEXEC);
        if (in < 0) return Fail(CannotOpen(o.file, errno));
    }
    struct stat inStat {};
    const bool inRegular = !single && ::fstat(in, &inStat) == 0 && S_ISREG(inStat.st_mode);
    const std::uint64_t inputSize = inRegular ? static_cast<std::uint64_t>(inStat.st_size) : 0;
    // Writing into the file being read would read the output back, without end for an append.
    const auto isInput = [&](const struct stat& st) {
        return inRegular && st.st_dev == inStat.st_dev && st.st_ino == inStat.st_ino;
    };

    VapourTables tables;
    if (calculator != Calculator::NatGas) {
        if (auto why = LoadTables(o.dataDir, tables)) return Fail(*why);
    }

    int out = STDOUT_FILENO;
    std::string outputName = "standard output";
    std::optional<OutputFile> file;
    if (o.output != "-") {
        outputName = o.output;
        struct stat outStat {};
        if (::stat(o.output.c_str(), &outStat) == 0 && isInput(outStat)) {
            return Fail("the output file " + o.output + " is the input file");
        }
        std::string why;
        file.emplace(o.output, why);
        if (file->fd() < 0) return Fail(why);
        out = file->fd();
    } else if (struct stat outStat{}; ::fstat(STDOUT_FILENO, &outStat) == 0 && isInput(outStat)) {
        return Fail(in == STDIN_FILENO ? "standard output is the same file as standard input"
                                       : "standard output is the input file " + inputName);
    }

    const TableSettings table = TableSettingsFrom(calculator, o);
    Output output(out);
    if (file && file->replacing()) output.writeBackAsWritten();
    std::optional<BatchReport> report;  // for rows; none for one conversion in labelled lines
    int status = kUsage;
    if (single && !o.json && !o.tsv) {
        status = ConvertOne(calculator, table.settings, tables, o, output);
        if (!output.flush()) {
            status = Fail("cannot write " + outputName + ": " + ErrnoText(output.error()));
        }
    } else {
        DescriptorSource source(in, WakeDescriptor());
        if (single) {
            report = ConvertOneAsRow(table, tables, o, given, output);
        } else {
            ProgressLine progress(!o.quiet, inputSize);
            BatchOptions batch;
            // Every CPU for a large regular file, where threads pay; one for anything else.
            const bool large = inRegular && inputSize > kAllCpusFromBytes;
            batch.jobs = o.jobs ? o.jobs : large ? AvailableCpus() : 1;
            batch.blockBytes = o.blockBytes;
            batch.progress = [&](std::uint64_t rows, std::uint64_t bytes) {
                progress.update(rows, bytes);
            };
            report = ConvertInput(source, table, tables, output, batch);
        }
        if (InterruptionSignal() == 0) {
            status = StatusOf(*report, single ? "the options" : inputName, source.error(), output,
                              outputName);
        }
    }

    // Interrupted: the whole rows held go to a stream or device, which cannot be taken back; a
    // file to be replaced stays as it was.
    const auto interrupted = [&](int signal) {
        if (!file || !file->replacing()) output.flush();
        file.reset();
        if (signal != SIGPIPE) {  // a reader that has gone is no news to the user
            std::fprintf(stderr, "hygroconv: interrupted%s\n",
                         report ? (" after " + Rows(report->totals.rows)).c_str() : "");
        }
        return DieOf(signal);
    };
    if (const int signal = InterruptionSignal()) return interrupted(signal);
    if (file && status != kUsage) {
        std::string why;
        if (!file->finish(why)) {
            status = Fail(why);
        } else {
            const HeldSignals held;
            if (const int signal = InterruptionSignal()) return interrupted(signal);
            if (!file->replace(why)) status = Fail(why);
            StopCatchingInterruptions();
        }
    }
    if (status == kRefused && report && !single) {
        Say(RefusedSummary(report->totals.refused, report->totals.rows,
                           report->totals.firstRefusedLine));
    }
    return status;
}

}  // namespace
}  // namespace hygro::cli

// Nothing may escape: a failure of the program itself is said, and the output file's temporary
// file is gone by the time the handler runs.
int main(int argc, char** argv) {
    hygro::cli::OpenClosedStandardDescriptors();
    try {
        const int status = hygro::cli::Run(argc, argv);
        // A signal that came after the run had stopped looking for one.
        if (const int signal = hygro::cli::InterruptionSignal()) return hygro::cli::DieOf(signal);
        return status;
    } catch (const std::bad_alloc&) {
        std::fputs("hygroconv: out of memory\n", stderr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hygroconv: %s\n", e.what());
    } catch (...) {
        std::fputs("hygroconv: an unknown failure\n", stderr);
    }
    return 2;
}
