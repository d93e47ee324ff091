// For tables of inputs and settings, hygroconv's texts equal those of the calculators' logic as
// a freshly opened window shows them in the C locale: every result text, and the messages in
// order. Each settings row is one run of the program over a file of every input combination.
#include <gtest/gtest.h>

#include <charconv>
#include <functional>
#include <string>
#include <vector>

#include "calculators/moisture/moisture_logic.h"
#include "calculators/natgas/natgas_logic.h"
#include "calculators/rh/rh_logic.h"
#include "cli/conversion.h"
#include "cli/record_reader.h"
#include "core/number_text.h"
#include "tests/cli/run_program.h"
#include "tests/support/fixture_tables.h"
#include "tests/support/recording_messenger.h"

namespace hygro::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Every combination of the given texts, one row each.
Rows Combinations(const std::vector<std::vector<std::string>>& columns) {
    // The start is one empty row, not an empty list: each column multiplies the number of rows by
    // its number of texts, and zero rows would stay zero. Columns of 13, 7 and 7 texts give 637
    // rows.
    Rows rows{{}};
    for (const auto& texts : columns) {
        Rows next;
        for (const auto& row : rows) {
            for (const std::string& text : texts) {
                // Each partial row is copied once per text, so the last column varies fastest: {a,
                // b} with {1, 2} gives a1, a2, b1, b2. The checks rely only on the input and
                // output rows keeping the same order.
                next.push_back(row);
                next.back().push_back(text);
            }
        }
        rows = std::move(next);
    }
    return rows;
}

// Every field quoted, as RFC 4180 allows.
std::string Csv(const std::vector<std::string>& header, const Rows& rows) {
    // Quoting matters for the inputs themselves: "1,5" has to reach the program as one field, and
    // " " has to stay distinct from an empty box.
    std::string text;
    const auto line = [&](const std::vector<std::string>& fields) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            text += i ? ",\"" : "\"";
            // A quote inside a field is doubled, so a"b is written as "a""b".
            for (const char c : fields[i])
                text += c == '"' ? std::string("\"\"") : std::string(1, c);
            text += '"';
        }
        text += '\n';
    };
    line(header);
    for (const auto& row : rows) line(row);
    return text;
}

// The program's output is read back with its own record reader. The header comes back as row 0.
// Reading stops at the first status that is not a record, so output that breaks off early shows up
// as a wrong row count in the callers.
Rows ParseCsv(const std::string& text) {
    cli::MemorySource source(text);
    cli::RecordReader reader(source, cli::Dialect::Csv);
    cli::Record record;
    Rows rows;
    while (reader.next(record) == cli::ReadStatus::Record) {
        // A fault fails the test without ending the loop, so the rows after it are still collected
        // and the row count stays meaningful.
        EXPECT_EQ(record.fault, cli::RecordFault::None) << "line " << record.line;
        // The fields are copied into strings of their own because the next pass reuses `record`.
        rows.emplace_back(record.fields.begin(), record.fields.end());
    }
    return rows;
}

// The separator has to be the one the program puts between messages in its error column: "a" and
// "b" become "a; b", and no messages give an empty text.
std::string Joined(const std::vector<std::string>& messages) {
    std::string text;
    for (const std::string& m : messages) text.append(text.empty() ? "" : "; ").append(m);
    return text;
}

// What the window shows for one row: its result texts, or no texts and its messages.
struct Shown {
    // Filled only when the press gave results without any message. Empty marks the row as refused.
    std::vector<std::string> texts;
    // Joined by "; " and without the "line N: " that the program puts in front; the comparison
    // adds it.
    std::string messages;
};

// Runs the program over every row, then checks each output row against the window.
void ExpectSameAsWindow(const std::vector<std::string>& args,
                        const std::vector<std::string>& header, const Rows& rows,
                        const std::function<Shown(const std::vector<std::string>&)>& window) {
    // The command name is `args[0]`, and the rows go in through standard input.
    const ProgramRun run = RunProgram(HYGROCONV_PATH, args, Csv(header, rows));
    const Rows out = ParseCsv(run.out);
    // Fatal, because the loop below indexes `out` by input row. It leaves only this helper, so the
    // caller goes on with its next settings.
    ASSERT_EQ(out.size(), rows.size() + 1);
    std::size_t refused = 0, firstRefused = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const Shown shown = window(rows[r]);
        const std::vector<std::string>& got = out[r + 1];
        // An output row repeats the input columns, then has the results, then one error column.
        // For rh that is 3 + 12 + 1 = 16 fields, which leaves 12 results.
        const std::size_t results = got.size() - header.size() - 1;
        std::vector<std::string> texts(got.begin() + static_cast<std::ptrdiff_t>(header.size()),
                                       got.end() - 1);
        // A refused row still has its result columns, all empty. Dropping the empty ones leaves
        // nothing to compare with the window's empty list, while a stray number would remain and
        // fail. A converted row is not thinned out, so each text must match in its own column.
        if (shown.texts.empty())
            texts.erase(std::remove(texts.begin(), texts.end(), ""), texts.end());
        EXPECT_EQ(texts, shown.texts) << "row " << r + 2 << " of " << args[0];
        // A refused row names its line; the header is line 1.
        const std::string error =
            shown.messages.empty() ? "" : "line " + std::to_string(r + 2) + ": " + shown.messages;
        EXPECT_EQ(got.back(), error) << "row " << r + 2 << " of " << args[0];
        EXPECT_TRUE(shown.texts.empty() || shown.texts.size() == results);
        // The count is tested before it is raised, so only the first refusal sets the line.
        // Refusals at r = 3 and r = 8 give a count of 2 and a first line of 5.
        if (!shown.messages.empty() && refused++ == 0) firstRefused = r + 2;
    }
    // One refused row is enough for exit status 1, even when the others were converted.
    EXPECT_EQ(run.status, refused ? 1 : 0);
    // One line of them all, counted by the window.
    if (refused == 0) {
        EXPECT_EQ(run.err, "");
    } else {
        EXPECT_EQ(run.err, "hygroconv: " + std::to_string(refused) + " of " +
                               std::to_string(rows.size()) + " rows refused (first at line " +
                               std::to_string(firstRefused) + ")\n");
    }
}

// Loaded on the first call and then shared by the tests of this file, which only read it.
const VapourTables& Tables() {
    static const VapourTables tables = ShippedTables();
    return tables;
}

// One setting told twice: as the program's arguments and as the values put into the window's
// state. The two must agree, or every comparison made with them is meaningless. The command name
// is added by each test.
struct UnitSettings {
    std::vector<std::string> args;
    TempUnit unit;
    PressureUnit pressureUnit;
    PressureReference reference;
};

// The order counts: the moisture test takes rows by position, the first five by gas index and row
// 6, pressure 0 with inputs at pressure, for every gas.
const std::vector<UnitSettings> kUnitSettings = {
    {{}, TempUnit::Fahrenheit, PressureUnit::Psia, PressureReference::InputsAtAtmosphere},
    {{"--unit", "C", "--pressure", "29.4"},
     TempUnit::Celsius,
     PressureUnit::Psia,
     PressureReference::InputsAtAtmosphere},
    {{"--unit", "C", "--pressure", "2", "--pressure-unit", "bara", "--inputs-at", "pressure"},
     TempUnit::Celsius,
     PressureUnit::Bara,
     PressureReference::InputsAtPressure},
    {{"--pressure", "0", "--pressure-unit", "psig"},
     TempUnit::Fahrenheit,
     PressureUnit::Psig,
     PressureReference::InputsAtAtmosphere},
    {{"--unit", "C", "--pressure", "100", "--pressure-unit", "KPa", "--inputs-at", "pressure"},
     TempUnit::Celsius,
     PressureUnit::KPa,
     PressureReference::InputsAtPressure},
    {{"--pressure", "0.5", "--pressure-unit", "MPa"},
     TempUnit::Fahrenheit,
     PressureUnit::MPa,
     PressureReference::InputsAtAtmosphere},
    {{"--unit", "C", "--pressure", "0", "--inputs-at", "pressure"},
     TempUnit::Celsius,
     PressureUnit::Psia,
     PressureReference::InputsAtPressure},
    // No pressure: the atmospheric one in the unit, as the window fills in when the unit changes.
    {{"--unit", "C", "--pressure-unit", "KPa", "--inputs-at", "pressure"},
     TempUnit::Celsius,
     PressureUnit::KPa,
     PressureReference::InputsAtPressure},
};

// The twelve texts in the converter's column order.
std::vector<std::string> Texts(const rh::Results& x) {
    // The six water texts come before the six ice texts, each group in the same order. The
    // full-precision test relies on this when it picks the vapour pressures by position.
    return {x.DpWater, x.TempWater, x.RhWater, x.PpmvWater, x.WvpWater, x.SwvpWater,
            x.DpIce,   x.TempIce,   x.RhIce,   x.PpmvIce,   x.WvpIce,   x.SwvpIce};
}

// Gives the window the pressure that the program got as an argument: "29.4" for the second
// setting, and the unit's atmospheric text where there is none.
std::string PressureText(const UnitSettings& s) {
    // Stopping one short of the end keeps `i + 1` in range, and writing it as a sum keeps an empty
    // list from wrapping around. The whole argument is compared, so "--pressure-unit" is not taken
    // for "--pressure".
    for (std::size_t i = 0; i + 1 < s.args.size(); ++i) {
        if (s.args[i] == "--pressure") return s.args[i + 1];
    }
    return std::string(AtmosphericText(s.pressureUnit));
}

TEST(SameAsWindow, RelativeHumidity) {
    const Rows rows = Combinations({
        {"", "-100", "-40.5", "0", "10", "14", "55.5", "99.9", "99.95", "1a", " ", "1e1", "1,5"},
        {"", "-50", "20", "68", "100", "212", "abc"},
        {"", "0", "0.5", "50", "100", "100.5", "-0.1"},
    });
    for (const UnitSettings& s : kUnitSettings) {
        std::vector<std::string> args{"rh"};
        args.insert(args.end(), s.args.begin(), s.args.end());
        ExpectSameAsWindow(args, {"dewpoint", "temperature", "rh"}, rows,
                           [&](const std::vector<std::string>& row) {
                               // A new state for each row, so that nothing one press leaves in it
                               // can affect the next.
                               rh::State state;
                               state.units.Temperature = s.unit;
                               state.units.Pressure = s.pressureUnit;
                               state.units.Reference = s.reference;
                               RecordingMessenger messenger;
                               const auto results =
                                   rh::Go({row[0], row[1], row[2], PressureText(s)}, state,
                                          Tables(), messenger, '.');
                               Shown shown{{}, Joined(messenger.texts())};
                               // A press can return results and still show a message when the
                               // calculation fails. The program counts such a row as refused, so
                               // its texts are left out.
                               if (results && messenger.texts().empty()) {
                                   shown.texts = Texts(*results);
                               }
                               return shown;
                           });
    }
}

TEST(SameAsWindow, MoistureContent) {
    const Rows rows = Combinations({
        {"", "-100", "-40", "10", "50", "99.9", "100", "x"},
        {"", "0.03", "0.036", "1000", "13612103", "2e7"},
        {"", "0.3", "1000", "4e8", "y"},
    });
    // The position in this list is the index given to `SelectGas`, so the names must stay in the
    // order of the window's gases.
    const std::vector<const char*> gases = {"air", "hydrogen", "nitrogen", "co2", "natural-gas"};
    for (std::size_t g = 0; g < gases.size(); ++g) {
        // Two settings per gas instead of all eight, which makes ten runs of 240 rows: hydrogen,
        // for example, runs with rows 1 and 6.
        for (const UnitSettings& s : {kUnitSettings[g % kUnitSettings.size()], kUnitSettings[6]}) {
            std::vector<std::string> args{"moisture", "--gas", gases[g]};
            args.insert(args.end(), s.args.begin(), s.args.end());
            ExpectSameAsWindow(
                args, {"dewpoint", "ppmv", "ppmw"}, rows, [&](const std::vector<std::string>& row) {
                    moisture::State state;
                    state.units.Temperature = s.unit;
                    state.units.Pressure = s.pressureUnit;
                    state.units.Reference = s.reference;
                    moisture::SelectGas(state, static_cast<int>(g));
                    RecordingMessenger messenger;
                    const auto results = moisture::Go({row[0], row[1], row[2], PressureText(s)},
                                                      state, Tables(), messenger, '.');
                    Shown shown{{}, Joined(messenger.texts())};
                    if (results && messenger.texts().empty()) {
                        const moisture::Results& x = *results;
                        // The order of the program's columns, water before ice.
                        shown.texts = {x.DpWater, x.PpmvWater, x.PpmwWater,
                                       x.DpIce,   x.PpmvIce,   x.PpmwIce};
                    }
                    return shown;
                });
        }
    }
}

TEST(SameAsWindow, NaturalGas) {
    const Rows rows = Combinations({
        {"", "-40", "-40.5", "0", "20", "20.01", "32", "68", "69", "abc"},
        {"", "9", "9.1", "100", "1102", "1103", "5.5", "651.1", "z"},
    });
    // The pressure as the program takes it, beside the row of the window's pressure list that
    // stands for it. Both halves of a pair must mean the same pressure.
    const std::vector<std::pair<const char*, int>> pressures = {
        {"0", 0}, {"10", 1}, {"500", 19}, {"1500", 26}};
    for (const auto& [psig, row] : pressures) {
        for (const TempUnit unit : {TempUnit::Fahrenheit, TempUnit::Celsius}) {
            std::vector<std::string> args{"natgas", "--psig", psig, "--unit",
                                          unit == TempUnit::Celsius ? "C" : "F"};
            ExpectSameAsWindow(args, {"dewpoint", "lbmmscf"}, rows,
                               [&, row = row](const std::vector<std::string>& inputs) {
                                   // The window keeps the dewpoint; a row with both is refused.
                                   if (!inputs[0].empty() && !inputs[1].empty()) {
                                       // Only whether the boxes are empty counts here, so "abc"
                                       // with "z" is refused for having both, before either is
                                       // read as a number. This applies to 72 of the 90 rows. The
                                       // expected text comes from the program's own constant, as
                                       // `Go` is not asked.
                                       return Shown{{}, std::string(cli::kNatGasBothInputs)};
                                   }
                                   natgas::State state;
                                   state.Temperature = unit;
                                   state.PressureRow = row;
                                   RecordingMessenger messenger;
                                   const auto results = natgas::Go({inputs[0], inputs[1], {}},
                                                                   state, Tables(), messenger, '.');
                                   Shown shown{{}, Joined(messenger.texts())};
                                   if (results && messenger.texts().empty()) {
                                       shown.texts = {results->DpOut, results->LbOut,
                                                      results->ppmmol, results->mgm3};
                                   }
                                   return shown;
                               });
        }
    }
}

// The full-precision numbers are the very doubles behind the window's texts: formatted as the
// window formats them, they give its texts again.
TEST(SameAsWindow, FullPrecisionReadsBackToTheWindowsTexts) {
    const Rows rows = Combinations({{"-40.5", "0", "10", "55.5"}, {"20", "68", ""}, {"", "50"}});
    const ProgramRun run =
        RunProgram(HYGROCONV_PATH, {"rh", "--full-precision", "--pressure", "29.4"},
                   Csv({"dewpoint", "temperature", "rh"}, rows));
    const Rows out = ParseCsv(run.out);
    // Fatal for the same reason as in the table comparison: `out` is indexed by input row below.
    ASSERT_EQ(out.size(), rows.size() + 1);
    int converted = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        rh::State state;
        RecordingMessenger messenger;
        const auto results =
            rh::Go({rows[r][0], rows[r][1], rows[r][2], "29.4"}, state, Tables(), messenger, '.');
        // Only converted rows have numbers to read back; what refused rows print is covered by the
        // tests above.
        if (!results || !messenger.texts().empty()) continue;
        ++converted;
        const std::vector<std::string> texts = Texts(*results);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // Row 0 is the header and the first three fields repeat the inputs, so result i of
            // input row r is at [r + 1][3 + i].
            const std::string& precise = out[r + 1][3 + i];
            const std::optional<double> value = ParseCNumber(precise);
            ASSERT_TRUE(value) << precise;
            // Positions 4, 5, 10 and 11 in the order of `Texts`. They have a format of their own;
            // using the other one would fail even when the number is right.
            const bool general = i % 6 == 4 || i % 6 == 5;  // the vapour pressures
            EXPECT_EQ(general ? FormatGeneral(*value) : Format0_00(*value), texts[i])
                << "row " << r + 2 << " column " << i << ": " << precise;
        }
    }
    // Without this the test would pass if every row were refused, since nothing would be compared.
    EXPECT_GT(converted, 10);
}

}  // namespace
}  // namespace hygro::test
