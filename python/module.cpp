// The compiled part of the Python package hygro: the vapour tables as a Python object, and the
// conversions of whole numpy arrays through hygroconv's converter (cli/conversion.h), whose
// checks, messages and numbers are those of the calculators' Convert. Everything that can be said
// in Python is said in hygro/__init__.py; this file only loops, reads cells and raises.
//
// The loop over the elements runs without the GIL, on several threads for a large array: each
// conversion only reads the tables and its own row, and allocates nothing. Results go straight
// into the output arrays, allocated once; the element's refusal is noted in its slot of the error
// array as the number of its text, and the texts themselves (one Python str for each distinct
// one) are put in when the GIL is held again.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <sched.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

#include "calculators/common/boxes.h"
#include "calculators/natgas/lb_table.h"
#include "cli/batch.h"
#include "cli/blocks.h"
#include "cli/conversion.h"
#include "cli/output.h"
#include "cli/output_file.h"
#include "core/units.h"
#include "core/vapour_tables.h"

namespace py = pybind11;

namespace hygro::python {
namespace {

// An OSError(errno, text, filename), as open() raises it.
[[noreturn]] void RaiseOsError(int error, const std::string& text, const std::string& filename) {
    const py::object os_error = py::module_::import("builtins").attr("OSError");
    PyErr_SetObject(os_error.ptr(), py::make_tuple(error, text, filename).ptr());
    throw py::error_already_set();
}

// Why a table file could not be loaded, as an errno: the one of opening it, or EINVAL for a file
// that opens but holds no vapour pressure table.
int LoadError(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    ::close(fd);
    return EINVAL;
}

// The two tables, read from a folder or restored from their values.
struct Tables {
    std::string folder;
    VapourTables tables;

    static std::shared_ptr<Tables> Load(const std::string& folder) {
        auto loaded = std::make_shared<Tables>();
        loaded->folder = folder;
        for (const auto& [name, load] : {std::pair{"water.dat", &VapourTables::LoadWaterTable},
                                         std::pair{"ice.dat", &VapourTables::LoadIceTable}}) {
            const std::string path = folder + "/" + name;
            bool done = false;
            {
                py::gil_scoped_release unlocked;
                done = (loaded->tables.*load)(path);
            }
            if (!done) {
                RaiseOsError(LoadError(path), "cannot read the vapour pressure table " + path,
                             path);
            }
        }
        return loaded;
    }

    static py::bytes Bytes(const SvpTable& table) {
        return py::bytes(reinterpret_cast<const char*>(table.data()), sizeof(SvpTable));
    }
    static void Fill(SvpTable& table, const py::bytes& bytes) {
        const std::string_view view = bytes;
        if (view.size() != sizeof(SvpTable)) throw py::value_error("not a vapour pressure table");
        std::memcpy(table.data(), view.data(), sizeof(SvpTable));
    }

    py::tuple State() const {
        return py::make_tuple(folder, Bytes(tables.WaterSvp), Bytes(tables.IceSvp));
    }
    static std::shared_ptr<Tables> FromState(const py::tuple& state) {
        if (state.size() != 3) throw py::value_error("not the state of vapour pressure tables");
        auto restored = std::make_shared<Tables>();
        restored->folder = state[0].cast<std::string>();
        Fill(restored->tables.WaterSvp, state[1].cast<py::bytes>());
        Fill(restored->tables.IceSvp, state[2].cast<py::bytes>());
        restored->tables.RecordOrders();
        return restored;
    }
};

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

template <std::size_t N>
std::string Listed(const std::array<std::string_view, N>& names) {
    std::string list;
    for (const std::string_view name : names) list.append(list.empty() ? "" : ", ").append(name);
    return list;
}

// The position of `name` in `names`, ignoring case as hygroconv's options do; a ValueError that
// lists the names otherwise.
template <std::size_t N>
int Choose(const std::array<std::string_view, N>& names, const std::string& name,
           const char* what) {
    for (std::size_t i = 0; i < N; ++i) {
        if (Lower(names[i]) == Lower(name)) return static_cast<int>(i);
    }
    throw py::value_error("unknown " + std::string(what) + " \"" + name + "\": one of " +
                          Listed(names));
}

constexpr std::array<std::string_view, 3> kCalculatorNames{"rh", "moisture", "natgas"};

// Room for a refused element's messages: their texts in order.
struct Refusal {
    std::array<std::string_view, Notices::kCapacity> texts{};
    std::size_t count = 0;

    explicit Refusal(const Notices& notices) : count(notices.size()) {
        for (std::size_t k = 0; k < count; ++k) texts[k] = notices[k].text;
    }
    bool operator==(const Refusal& other) const {
        return count == other.count &&
               std::equal(texts.begin(), texts.begin() + count, other.texts.begin());
    }
    std::string Text() const {
        std::string text;
        for (std::size_t k = 0; k < count; ++k) {
            text.append(k ? cli::kMessageSeparator : "").append(texts[k]);
        }
        return text;
    }
};

// The distinct refusals of one call, numbered from 1, shared by its threads. Each thread keeps
// the few it has met at hand, so the lock is taken only for one it has not.
class Refusals {
  public:
    std::uintptr_t number(const Refusal& refusal, std::vector<Refusal>& seen,
                          std::vector<std::uintptr_t>& numbers) {
        for (std::size_t k = 0; k < seen.size(); ++k) {
            if (seen[k] == refusal) return numbers[k];
        }
        std::uintptr_t n = 0;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            const auto found = std::find(all_.begin(), all_.end(), refusal);
            n = static_cast<std::uintptr_t>(found - all_.begin()) + 1;
            if (found == all_.end()) all_.push_back(refusal);
        }
        seen.push_back(refusal);
        numbers.push_back(n);
        return n;
    }
    const std::vector<Refusal>& all() const { return all_; }

  private:
    std::mutex mutex_;
    std::vector<Refusal> all_;
};

// An operand of the loop: its first element and its strides in bytes; absent when `data` is null.
struct Operand {
    const char* data = nullptr;
    std::vector<py::ssize_t> strides;
};

// The operand of an input: a float64 array of the call's shape (numpy's broadcasting gives its
// strides, zero along a broadcast axis), or None.
Operand OperandOf(const py::object& object, const std::vector<py::ssize_t>& shape) {
    if (object.is_none()) return {};
    const auto array = py::reinterpret_borrow<py::array>(object);
    if (!py::isinstance<py::array_t<double>>(object) || !array.dtype().is(py::dtype::of<double>()))
        throw py::type_error("inputs must be float64 arrays");
    if (static_cast<std::size_t>(array.ndim()) != shape.size() ||
        !std::equal(shape.begin(), shape.end(), array.shape()))
        throw py::value_error("inputs must have the shape of the call");
    return {static_cast<const char*>(array.data()),
            std::vector<py::ssize_t>(array.strides(), array.strides() + array.ndim())};
}

// The CPUs this process may run on.
unsigned UsableCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

// Fewer elements than this a thread are not worth a thread's start.
constexpr py::ssize_t kElementsPerThread = 1 << 15;

// The settings of one of hygroconv's converters, checked, for arrays and for files of rows.
class Converter {
  public:
    Converter(const std::string& calculator, const std::string& unit,
              const std::optional<std::string>& pressure, const std::string& pressureUnit,
              const std::string& inputsAt, const std::string& gas, const py::object& psig,
              bool fullPrecision, bool decimalComma) {
        // As hygroconv --decimal-comma: texts read with the comma first, results written with it.
        settings_.decimalPoint = decimalComma ? ',' : '.';
        calculator_ =
            static_cast<cli::Calculator>(Choose(kCalculatorNames, calculator, "calculator"));
        settings_.unit = *TempUnitAt(Choose(kTemperatureUnitNames, unit, "unit"));
        settings_.pressureUnit = *PressureUnitNamed(kAllPressureUnitNames[static_cast<std::size_t>(
            Choose(kAllPressureUnitNames, pressureUnit, "pressure unit"))]);
        settings_.reference =
            static_cast<PressureReference>(Choose(cli::kReferenceNames, inputsAt, "inputs_at"));
        settings_.gas = Choose(cli::kGasNames, gas, "gas");
        if (pressure) {
            if (!ParseNumber(*pressure, settings_.decimalPoint))
                throw py::value_error(cli::NotANumber(*pressure));
            settings_.pressure = *pressure;
        }
        // A text as hygroconv's --psig reads it, a number as itself; anything else is no line
        // pressure either.
        std::optional<int> row;
        if (py::isinstance<py::str>(psig)) {
            row = cli::PressureRowOf(psig.cast<std::string>(), settings_.decimalPoint);
        } else if (PyNumber_Check(psig.ptr()) && !PyBool_Check(psig.ptr())) {
            const double number = PyFloat_AsDouble(psig.ptr());
            if (number == -1.0 && PyErr_Occurred()) throw py::error_already_set();
            row = cli::PressureRowOf(number);
        }
        if (!row) throw py::value_error(cli::NotALinePressure(py::str(psig).cast<std::string>()));
        settings_.pressureRow = *row;
        settings_.fullPrecision = fullPrecision;
    }

    bool needsTables() const { return calculator_ != cli::Calculator::NatGas; }

    std::vector<std::string> inputNames() const {
        const auto names = cli::InputNames(calculator_);
        return {names.begin(), names.end()};
    }
    std::vector<std::string> resultNames() const {
        std::vector<std::string> names;
        for (const cli::ResultColumn& column : cli::ResultColumns(calculator_)) {
            names.push_back(cli::ColumnName(column, settings_.unit));
        }
        return names;
    }

    // Where the calculator's inputs and the pressure are among a frame's column names, by the
    // header rules of hygroconv; a ValueError with its message when they cannot be used.
    py::tuple layout(const std::vector<std::string>& names) const {
        const std::vector<std::string_view> views(names.begin(), names.end());
        cli::Layout layout;
        if (auto why = cli::ReadHeaderNames(views, calculator_, settings_.unit, layout))
            throw py::value_error(*why);
        const std::size_t count = cli::InputNames(calculator_).size();
        std::vector<int> inputs(layout.input.begin(), layout.input.begin() + count);
        return py::make_tuple(inputs, layout.pressure);
    }

    // Converts every element of the call's shape: `inputs` by InputNames position and `pressure`
    // are None or float64 arrays of that shape (any strides). `tables` may be None for natural
    // gas, which reads none. Returns the results in ResultColumns order and the error array. At
    // most `threads` threads run, all the CPUs the process may use by default.
    py::tuple convert(const std::shared_ptr<Tables>& tables, const std::vector<py::ssize_t>& shape,
                      const std::vector<py::object>& inputs, const py::object& pressure,
                      std::optional<unsigned> threads) const {
        if (!tables && needsTables()) throw py::value_error("this calculator needs the tables");
        const std::size_t count = cli::InputNames(calculator_).size();
        if (inputs.size() != count) throw py::value_error("wrong number of inputs");
        std::vector<Operand> operands;
        for (const py::object& input : inputs) operands.push_back(OperandOf(input, shape));
        const Operand pressureOperand = OperandOf(pressure, shape);
        const cli::RowConverter converter(calculator_, settings_,
                                          tables ? tables->tables : kNoTables);

        const std::size_t resultCount = cli::ResultColumns(calculator_).size();
        std::vector<py::array_t<double>> results;
        std::vector<double*> resultData;
        for (std::size_t k = 0; k < resultCount; ++k) {
            results.emplace_back(shape);
            resultData.push_back(results.back().mutable_data());
        }
        py::array errors(py::dtype("O"), shape);  // numpy fills an object array with nulls
        auto* const slots = static_cast<PyObject**>(errors.mutable_data());
        py::ssize_t size = 1;
        for (const py::ssize_t extent : shape) size *= extent;

        Refusals refusals;
        {
            py::gil_scoped_release unlocked;
            const unsigned wanted = threads.value_or(UsableCpus());
            const auto most =
                static_cast<unsigned>(std::max<py::ssize_t>(1, size / kElementsPerThread));
            const unsigned n = std::clamp(wanted, 1u, most);
            const auto part = [&](py::ssize_t begin, py::ssize_t end) {
                Run(converter, shape, operands, pressureOperand, begin, end, resultData, slots,
                    refusals);
            };
            std::vector<std::thread> workers;
            for (unsigned t = 1; t < n; ++t) {
                workers.emplace_back(part, size * t / n, size * (t + 1) / n);
            }
            part(0, size / n);
            for (std::thread& worker : workers) worker.join();
        }
        PutTexts(refusals, slots, size);
        return py::make_tuple(results, errors);
    }

    // The blocks of about `blockBytes` of the file at `path` (cli/blocks.h), and whether it can be
    // converted: (message, header_end, end, [(offset, line, after_cr), ...]), the message
    // hygroconv gives for a file it cannot read or a header it cannot use, or None. The first
    // block comes after the header; a file of a header alone has one empty block, so that its
    // conversion writes the header row.
    py::tuple findBlocks(const std::string& path, std::uint64_t blockBytes, bool tsv,
                         const std::string& delimiter,
                         const std::vector<std::string>& columns) const {
        const cli::TableSettings table = TableOf(tsv, false, delimiter, columns);
        std::vector<cli::Piece> pieces;
        std::string message;
        std::uint64_t end = 0;
        {
            py::gil_scoped_release unlocked;
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) {
                message = cli::CannotOpen(path, errno);
            } else {
                struct stat st {};
                const std::uint64_t size =
                    ::fstat(fd, &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : UINT64_MAX;
                cli::FileRangeSource source(fd, 0, size);
                const cli::ReadStatus status =
                    cli::SplitInput(source, table.input, static_cast<std::size_t>(blockBytes),
                                    table.maxRecordBytes, pieces);
                for (const cli::Piece& piece : pieces) end = piece.offset + piece.size;
                cli::BatchReport report;
                if (status == cli::ReadStatus::Failed) {
                    report.status = cli::BatchReport::Status::ReadFailed;
                } else if (pieces.empty()) {
                    report.status = cli::BatchReport::Status::BadHeader;
                    report.message = "the input has no header row";
                } else {
                    cli::Layout layout;
                    report = ReadHeader(fd, pieces[0].size, table, layout);
                }
                message = cli::FailureMessage(report, path, source.error(), {}, 0);
                ::close(fd);
            }
        }
        std::vector<std::tuple<std::uint64_t, std::uint64_t, bool>> starts;
        for (std::size_t k = 1; k < pieces.size(); ++k) {
            starts.emplace_back(pieces[k].offset, pieces[k].start.line, pieces[k].start.afterCr);
        }
        const std::uint64_t headerEnd = pieces.empty() ? 0 : pieces[0].size;
        if (starts.empty()) starts.emplace_back(headerEnd, 1, false);
        return py::make_tuple(message.empty() ? py::object(py::none()) : py::str(message),
                              headerEnd, end, starts);
    }

    // Converts block `index` of the file at `path` (as findBlocks found them) into the open
    // descriptor `out`, the first block after the header row: (message, rows, refused rows,
    // first refused line), the message hygroconv gives for a read or write that failed (naming
    // `outputName`) or None.
    py::tuple convertBlock(const std::shared_ptr<Tables>& tables, const std::string& path,
                           std::uint64_t headerEnd, std::uint64_t end,
                           const std::vector<std::tuple<std::uint64_t, std::uint64_t, bool>>& starts,
                           std::size_t index, bool tsv, bool json, const std::string& delimiter,
                           const std::vector<std::string>& columns, int out,
                           const std::string& outputName) const {
        if (!tables && needsTables()) throw py::value_error("this calculator needs the tables");
        if (index >= starts.size()) throw py::index_error("no such block");
        const cli::TableSettings table = TableOf(tsv, json, delimiter, columns);
        cli::BatchReport report;
        std::string message;
        {
            py::gil_scoped_release unlocked;
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) {
                message = cli::CannotOpen(path, errno);
            } else {
                int readError = 0;
                cli::Output output(out);
                cli::Layout layout;
                report = ReadHeader(fd, headerEnd, table, layout, &readError);
                if (report.status == cli::BatchReport::Status::Done) {
                    cli::TableConverter converter(table, layout,
                                                  tables ? tables->tables : kNoTables);
                    if (index == 0) converter.header(output);
                    const auto& [offset, line, afterCr] = starts[index];
                    const std::uint64_t blockEnd =
                        index + 1 < starts.size() ? std::get<0>(starts[index + 1]) : end;
                    cli::FileRangeSource records(fd, offset, blockEnd);
                    cli::RecordReader reader(records, table.input, table.maxRecordBytes,
                                             {line, false, afterCr});
                    if (converter.convert(reader, output, report.totals) ==
                        cli::RowsEnd::ReadFailed) {
                        report.status = cli::BatchReport::Status::ReadFailed;
                        readError = records.error();
                    } else if (!output.flush()) {
                        report.status = cli::BatchReport::Status::WriteFailed;
                    }
                }
                message = cli::FailureMessage(report, path, readError, outputName, output.error());
                ::close(fd);
            }
        }
        return py::make_tuple(message.empty() ? py::object(py::none()) : py::str(message),
                              report.totals.rows, report.totals.refused,
                              report.totals.firstRefusedLine);
    }

    // Whether TableOf takes the options: a ValueError with hygroconv's message when not.
    void checkTable(bool tsv, const std::string& delimiter,
                    const std::vector<std::string>& columns) const {
        TableOf(tsv, false, delimiter, columns);
    }

  private:
    static inline const VapourTables kNoTables{};

    // A file's conversion as hygroconv's options --tsv, --json, --delimiter (empty when not
    // given) and --column set it; a ValueError with hygroconv's message for options it refuses.
    cli::TableSettings TableOf(bool tsv, bool json, std::string delimiter,
                               const std::vector<std::string>& columns) const {
        if (!delimiter.empty()) {
            if (auto why = cli::ReadDelimiter(delimiter)) {
                throw py::value_error("--delimiter: " + *why);
            }
        }
        if (auto why = cli::DialectError(tsv, delimiter, settings_.decimalPoint == ',')) {
            throw py::value_error(*why);
        }
        for (const std::string& text : columns) {
            cli::ColumnChoice choice;
            if (auto why = cli::ReadColumnChoice(calculator_, text, choice)) {
                throw py::value_error("--column: " + *why);
            }
        }
        return cli::TableOfOptions(calculator_, settings_, tsv, json, delimiter, columns);
    }

    // The header record of a file, the bytes before `headerEnd`, read into `layout`: Done, or how
    // the file fails (with the errno of a failed read in `readError`).
    static cli::BatchReport ReadHeader(int fd, std::uint64_t headerEnd,
                                       const cli::TableSettings& table, cli::Layout& layout,
                                       int* readError = nullptr) {
        cli::FileRangeSource bytes(fd, 0, headerEnd);
        cli::RecordReader reader(bytes, table.input, table.maxRecordBytes);
        cli::Record header;
        const cli::ReadStatus status = reader.next(header);
        if (readError && bytes.error()) *readError = bytes.error();
        return cli::HeaderOf(status, header, table, layout).value_or(cli::BatchReport{});
    }

    // Elements begin to end (in C order) of the call, converted. The elements are walked along
    // the last axis, each operand by its own stride there, and carried into the axes before it
    // at the axis' end.
    static void Run(const cli::RowConverter& converter, const std::vector<py::ssize_t>& shape,
                    const std::vector<Operand>& inputs, const Operand& pressure, py::ssize_t begin,
                    py::ssize_t end, const std::vector<double*>& results, PyObject** slots,
                    Refusals& refusals) {
        if (begin >= end) return;
        // The operands given: their element at hand, their strides, and where each goes.
        constexpr std::size_t kMost = cli::kMostInputs + 1;
        std::array<const char*, kMost> at{};
        std::array<const py::ssize_t*, kMost> strides{};
        std::array<double*, kMost> into{};
        cli::RowQuantities row;  // the inputs not given stay empty
        std::size_t given = 0;
        for (std::size_t k = 0; k <= inputs.size(); ++k) {
            const Operand& operand = k < inputs.size() ? inputs[k] : pressure;
            if (!operand.data) continue;
            at[given] = operand.data;
            strides[given] = operand.strides.data();
            into[given] = k < inputs.size() ? &row.values[k] : &row.pressure.emplace();
            ++given;
        }
        const std::size_t ndim = shape.size();
        std::vector<py::ssize_t> index(ndim, 0);
        py::ssize_t rest = begin;
        for (std::size_t d = ndim; d-- > 0;) {
            index[d] = rest % shape[d];
            rest /= shape[d];
            for (std::size_t g = 0; g < given; ++g) at[g] += index[d] * strides[g][d];
        }
        const py::ssize_t length = ndim ? shape[ndim - 1] : 1;
        std::array<py::ssize_t, kMost> step{};
        for (std::size_t g = 0; g < given && ndim; ++g) step[g] = strides[g][ndim - 1];
        std::array<double*, cli::kMostResults> out{};
        std::copy(results.begin(), results.end(), out.begin());
        const std::size_t resultCount = results.size();

        cli::RowResult result;
        std::vector<Refusal> seen;
        std::vector<std::uintptr_t> numbers;
        py::ssize_t i = begin;
        for (;;) {
            // Along the last axis, to its end or to the part's.
            const py::ssize_t stop = std::min(end, i + length - (ndim ? index[ndim - 1] : 0));
            for (; i < stop; ++i) {
                for (std::size_t g = 0; g < given; ++g) {
                    std::memcpy(into[g], at[g], sizeof(double));
                    at[g] += step[g];
                }
                converter.calculate(row, result);
                if (result.converted()) {
                    for (std::size_t k = 0; k < resultCount; ++k) out[k][i] = result.values[k];
                } else {
                    for (std::size_t k = 0; k < resultCount; ++k) {
                        out[k][i] = std::numeric_limits<double>::quiet_NaN();
                    }
                    const std::uintptr_t n = refusals.number(Refusal(result.notices), seen, numbers);
                    slots[i] = reinterpret_cast<PyObject*>(n);
                }
            }
            if (i >= end || ndim == 0) return;
            // The last axis done: back to its start, and one on along the axes before it.
            for (std::size_t g = 0; g < given; ++g) at[g] -= length * step[g];
            index[ndim - 1] = 0;
            for (std::size_t d = ndim - 1; d-- > 0;) {
                for (std::size_t g = 0; g < given; ++g) at[g] += strides[g][d];
                if (++index[d] < shape[d]) break;
                for (std::size_t g = 0; g < given; ++g) at[g] -= shape[d] * strides[g][d];
                index[d] = 0;
            }
        }
    }

    // Every slot's number made its text: "" for a converted element (a null slot), the refusal's
    // joined messages otherwise, one str for each distinct text.
    static void PutTexts(const Refusals& refusals, PyObject** slots, py::ssize_t size) {
        std::vector<py::str> texts;
        try {
            texts.emplace_back("");
            for (const Refusal& refusal : refusals.all()) texts.emplace_back(refusal.Text());
        } catch (...) {
            std::fill(slots, slots + size, nullptr);  // no number left where numpy wants objects
            throw;
        }
        for (py::ssize_t i = 0; i < size; ++i) {
            PyObject* const text = texts[reinterpret_cast<std::uintptr_t>(slots[i])].ptr();
            Py_INCREF(text);
            slots[i] = text;
        }
    }

    cli::Calculator calculator_;
    cli::Settings settings_;
};

// Cells as hygroconv reads them (ReadBox): a str is a cell's text and None an empty cell; a
// number (a float, an int, a numpy scalar) is the cell of its shortest text, NaN an empty one; an
// int too large for a double reads as a text that is no number would. Any other object is the
// cell of its str().
py::array_t<double> ReadCells(const py::array& cells) {
    if (cells.dtype().kind() != 'O' || cells.ndim() != 1)
        throw py::type_error("cells must be a one-dimensional object array");
    const py::ssize_t size = cells.shape(0);
    const py::ssize_t stride = cells.strides(0);
    const auto* const base = static_cast<const char*>(cells.data());
    py::array_t<double> numbers(size);
    double* const out = numbers.mutable_data();
    const auto text = [](PyObject* object) {
        Py_ssize_t length = 0;
        const char* const utf8 = PyUnicode_AsUTF8AndSize(object, &length);
        if (!utf8) throw py::error_already_set();
        return ReadBox(std::string_view(utf8, static_cast<std::size_t>(length)), '.');
    };
    for (py::ssize_t i = 0; i < size; ++i) {
        PyObject* cell = nullptr;
        std::memcpy(&cell, base + i * stride, sizeof cell);
        if (!cell || cell == Py_None) {
            out[i] = std::numeric_limits<double>::quiet_NaN();
        } else if (PyUnicode_Check(cell)) {
            out[i] = text(cell);
        } else if (!PyBool_Check(cell) && PyNumber_Check(cell)) {
            const double x = PyFloat_AsDouble(cell);
            if (x == -1.0 && PyErr_Occurred()) {
                if (!PyErr_ExceptionMatches(PyExc_OverflowError)) throw py::error_already_set();
                PyErr_Clear();
                out[i] = std::numeric_limits<double>::infinity();
            } else {
                out[i] = x;
            }
        } else {
            out[i] = text(py::str(cell).ptr());
        }
    }
    return numbers;
}

// Copies all of `from` to the end of `to`; false with errno set when a read or write fails.
bool Append(int from, int to) {
    for (;;) {
        const ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, std::size_t{1} << 30, 0);
        if (n == 0) return true;
        if (n > 0 || errno == EINTR) continue;
        if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
            return false;
        }
        break;  // where the kernel cannot copy between these files: through a buffer
    }
    std::vector<char> buffer(std::size_t{1} << 20);
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put =
                ::write(to, buffer.data() + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno != EINTR) return false;
            if (put > 0) done += put;
        }
    }
}

// The files at `parts` one after the other into `path`, which is replaced only when all is
// written and on the disk, as hygroconv's -o replaces its file (cli/output_file.h). The first
// part is taken as the output's temporary file where it can be (it is then gone), the others are
// copied. Returns None, or hygroconv's message for what failed.
py::object Join(const std::vector<std::string>& parts, const std::string& path) {
    std::string why;
    {
        py::gil_scoped_release unlocked;
        cli::OutputFile file(path, why);
        // The first part becomes the output where it can, so that only the others are copied.
        std::size_t first = 0;
        if (file.fd() >= 0 && file.replacing() && !parts.empty()) {
            std::string notAdopted;
            if (file.adopt(parts[0], notAdopted)) first = 1;
        }
        if (file.fd() >= 0) {
            for (const std::string& part : std::span(parts).subspan(first)) {
                const int from = ::open(part.c_str(), O_RDONLY | O_CLOEXEC);
                const bool copied = from >= 0 && Append(from, file.fd());
                const int error = errno;
                if (from >= 0) ::close(from);
                if (!copied) {
                    why = "cannot write " + path + ": " + std::strerror(error);
                    break;
                }
            }
            if (why.empty() && file.finish(why)) file.replace(why);
        }
    }
    return why.empty() ? py::object(py::none()) : py::object(py::str(why));
}

}  // namespace
}  // namespace hygro::python

PYBIND11_MODULE(_hygro, m) {
    using namespace hygro::python;
    namespace cli = hygro::cli;
    m.doc() = "The compiled part of hygro: the vapour tables and hygroconv's converter.";

    py::class_<Tables, std::shared_ptr<Tables>>(m, "Tables")
        .def(py::init(&Tables::Load), py::arg("folder"))
        .def_readonly("folder", &Tables::folder)
        .def("state", &Tables::State)
        .def_static("from_state", &Tables::FromState, py::arg("state"));

    py::class_<Converter>(m, "Converter")
        .def(py::init<const std::string&, const std::string&, const std::optional<std::string>&,
                      const std::string&, const std::string&, const std::string&, const py::object&,
                      bool, bool>(),
             py::arg("calculator"), py::arg("unit"), py::arg("pressure"), py::arg("pressure_unit"),
             py::arg("inputs_at"), py::arg("gas"), py::arg("psig"), py::arg("full_precision"),
             py::arg("decimal_comma"))
        .def_property_readonly("needs_tables", &Converter::needsTables)
        .def_property_readonly("input_names", &Converter::inputNames)
        .def_property_readonly("result_names", &Converter::resultNames)
        .def("layout", &Converter::layout, py::arg("names"))
        .def("convert", &Converter::convert, py::arg("tables"), py::arg("shape"), py::arg("inputs"),
             py::arg("pressure"), py::arg("threads"))
        .def("check_table", &Converter::checkTable, py::arg("tsv"), py::arg("delimiter"),
             py::arg("columns"))
        .def("find_blocks", &Converter::findBlocks, py::arg("path"), py::arg("block_bytes"),
             py::arg("tsv"), py::arg("delimiter"), py::arg("columns"))
        .def("convert_block", &Converter::convertBlock, py::arg("tables"), py::arg("path"),
             py::arg("header_end"), py::arg("end"), py::arg("starts"), py::arg("index"),
             py::arg("tsv"), py::arg("json"), py::arg("delimiter"), py::arg("columns"),
             py::arg("out"), py::arg("output_name"));

    m.def("join", &Join, py::arg("parts"), py::arg("path"));
    m.def("rows", &cli::Rows, py::arg("count"));
    m.def("refused_summary", &cli::RefusedSummary, py::arg("refused"), py::arg("rows"),
          py::arg("first_line"));

    m.def("read_cells", &ReadCells, py::arg("cells"));

    const auto names = [](const auto& list) {
        return std::vector<std::string>(list.begin(), list.end());
    };
    m.attr("calculators") = names(kCalculatorNames);
    m.attr("units") = names(hygro::kTemperatureUnitNames);
    m.attr("pressure_units") = names(hygro::kAllPressureUnitNames);
    m.attr("inputs_at") = names(cli::kReferenceNames);
    m.attr("gases") = names(cli::kGasNames);
    m.attr("line_pressures") = names(hygro::natgas::kPressureTexts);
}
