#pragma once
// The shape of a calculator's one description of its boxes: for each input the key it goes by
// and where its text and its number live; for each result its key, labels, unit and format and
// where its text and its number live. Each calculator writes its description once, beside its
// logic (X_fields.h), and the window, the printed page, hygroconv and the fuzz targets derive
// from it what they show, print, name and check, so that a result cannot be added in one place
// and missed in another: the checks below tie the description to the structs it describes.
//
// Also here: the formats of the results and their printed lines. The one reader of a box's text
// is calculators/common/boxes.h.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/number_text.h"
#include "core/print_page.h"

namespace hygro {

// What a result's number is, for the unit written after it.
enum class ResultUnit { None, Temperature, Percent, Pascal };

// How a result box writes its number: "##0.00", "#######0.000", or general number text.
enum class ResultFormat { Fixed2, Fixed3, General };

// What a result is, whatever calculator it belongs to.
struct ResultDescription {
    std::string_view key;    // "dewpoint_over_water": its name for a program (hygroconv's column)
    std::string_view label;  // "Dewpoint over water": hygroconv's labelled line
    ResultUnit unit;
    ResultFormat format;
    std::string_view boxName;           // "DpWater": the window's result box
    std::string_view boxLabel;          // "Dewpoint": the label beside the box
    std::string_view spokenUnit;        // what screen readers hear after the value; a temperature
                                        // result speaks the temperature unit selected instead
    std::string_view printLabel;        // "Dewpoint    : ": the printed line before the box's text
    std::string_view spokenLabel = {};  // what screen readers hear for the label, when it is not
                                        // the label itself
};

// A result with the members that hold its text (Results) and its number (Values).
template <typename Results, typename Values>
struct ResultField : ResultDescription {
    using ResultsType = Results;
    using ValuesType = Values;
    std::string Results::*text;
    double Values::*value;
};

// An input box: the key it goes by for a program (hygroconv's column and option), the member
// that holds its text (Inputs) and the one that holds its number (Quantities).
template <typename Inputs, typename Quantities>
struct InputField {
    std::string_view key;
    std::string Inputs::*box;
    double Quantities::*quantity;
};

// `fields` and then `last`.
template <typename Field, std::size_t N>
constexpr std::array<Field, N + 1> Append(const std::array<Field, N>& fields, const Field& last) {
    std::array<Field, N + 1> all{};
    for (std::size_t i = 0; i < N; ++i) all[i] = fields[i];
    all[N] = last;
    return all;
}

// The number of members of an aggregate, counted by how many initialisers it takes.
namespace fields_detail {
struct AnyMember {
    template <typename T>
    constexpr operator T() const;  // never defined: only asked whether it converts
};
template <typename T, typename... Members>
consteval std::size_t MemberCount() {
    if constexpr (requires { T{Members{}..., AnyMember{}}; }) {
        return MemberCount<T, Members..., AnyMember>();
    } else {
        return sizeof...(Members);
    }
}
}  // namespace fields_detail

template <typename T>
inline constexpr std::size_t kMemberCount = fields_detail::MemberCount<T>();

// Whether `fields` name no member twice through `member`.
template <typename Field, typename Member, std::size_t N>
consteval bool NamesNoMemberTwice(const std::array<Field, N>& fields, Member Field::*member) {
    for (std::size_t i = 0; i < N; ++i) {
        for (std::size_t j = i + 1; j < N; ++j) {
            if (fields[i].*member == fields[j].*member) return false;
        }
    }
    return true;
}

// Whether `fields` name every member of `Struct` through `member`, each exactly once: as many
// fields as the struct has members, and no member twice. A member added to the struct but not to
// the description, or named twice, fails this.
template <typename Struct, typename Field, typename Member, std::size_t N>
consteval bool NamesEveryMemberOnce(const std::array<Field, N>& fields, Member Field::*member) {
    return N == kMemberCount<Struct> && NamesNoMemberTwice(fields, member);
}

// Room for a `Struct` that is never constructed: a constant expression may compare the addresses
// of its members, which needs no object (constexpr std::string is not there in every compiler).
namespace fields_detail {
template <typename Struct>
union Unconstructed {
    char none;
    Struct object;
    constexpr Unconstructed() : none() {}
    constexpr ~Unconstructed() {}
};
}  // namespace fields_detail

// Whether `fields` name members of `Struct` through `member` in the order the struct declares
// them (a later member lies at a higher address of the same object).
template <typename Struct, typename Field, typename Member, std::size_t N>
consteval bool InDeclarationOrder(const std::array<Field, N>& fields, Member Field::*member) {
    fields_detail::Unconstructed<Struct> room;
    for (std::size_t i = 0; i + 1 < N; ++i) {
        if (!(&(room.object.*(fields[i].*member)) < &(room.object.*(fields[i + 1].*member)))) {
            return false;
        }
    }
    return true;
}

// Whether a calculator's description covers its structs: every input text and every quantity
// has its box, every result text and every result number its result, each exactly once; the
// results in the order Results and Values declare them, as FormatResults builds Results.
template <typename Inputs, typename Quantities, std::size_t N>
consteval bool DescribesEveryInput(const std::array<InputField<Inputs, Quantities>, N>& boxes) {
    using Field = InputField<Inputs, Quantities>;
    return NamesEveryMemberOnce<Quantities>(boxes, &Field::quantity) &&
           NamesEveryMemberOnce<Inputs>(boxes, &Field::box);
}
template <typename Results, typename Values, std::size_t N>
consteval bool DescribesEveryResult(const std::array<ResultField<Results, Values>, N>& results) {
    using Field = ResultField<Results, Values>;
    return NamesEveryMemberOnce<Results>(results, &Field::text) &&
           NamesEveryMemberOnce<Values>(results, &Field::value) &&
           InDeclarationOrder<Results>(results, &Field::text) &&
           InDeclarationOrder<Values>(results, &Field::value);
}

// The keys of `fields`, in order: the names of the inputs by themselves.
template <typename Inputs, typename Quantities, std::size_t N>
constexpr std::array<std::string_view, N> KeysOf(
    const std::array<InputField<Inputs, Quantities>, N>& fields) {
    std::array<std::string_view, N> keys{};
    for (std::size_t k = 0; k < N; ++k) keys[k] = fields[k].key;
    return keys;
}

// What the results of `fields` are, in order, without the members of any calculator's structs:
// the same for every calculator.
template <typename Results, typename Values, std::size_t N>
constexpr std::array<ResultDescription, N> DescriptionsOf(
    const std::array<ResultField<Results, Values>, N>& fields) {
    std::array<ResultDescription, N> descriptions{};
    for (std::size_t k = 0; k < N; ++k) descriptions[k] = fields[k];
    return descriptions;
}

// The position in `fields` of the result whose number is `value`; N when there is none.
template <typename Results, typename Values, std::size_t N>
constexpr std::size_t IndexOf(const std::array<ResultField<Results, Values>, N>& fields,
                              double Values::*value) {
    for (std::size_t k = 0; k < N; ++k) {
        if (fields[k].value == value) return k;
    }
    return N;
}

// A result's number as its box writes it, with `decimalPoint` as the separator.
inline std::string FormatResult(ResultFormat format, double value, char decimalPoint) {
    switch (format) {
        case ResultFormat::Fixed2:
            return Format0_00(value, decimalPoint);
        case ResultFormat::Fixed3:
            return Format0_000(value, decimalPoint);
        case ResultFormat::General:
            return FormatGeneral(value, decimalPoint);
    }
    return {};
}

// Room for the text of any result: the longest fixed text with three decimals.
inline constexpr std::size_t kResultTextCapacity = FixedTextCapacity(3);
static_assert(kResultTextCapacity >= kGeneralTextCapacity);

// The same text written at `out`, which has room for kResultTextCapacity characters, returning
// its end (no terminating NUL). Allocates nothing for any number a calculator gives.
inline char* FormatResultTo(char* out, ResultFormat format, double value, char decimalPoint) {
    switch (format) {
        case ResultFormat::Fixed2:
            return FormatFixedTo(out, value, 2, decimalPoint);
        case ResultFormat::Fixed3:
            return FormatFixedTo(out, value, 3, decimalPoint);
        case ResultFormat::General:
            return FormatGeneralTo(out, value, decimalPoint);
    }
    return out;
}

// The Results and Values of a calculator's description.
template <const auto& kFields>
using ResultsOf = typename std::remove_cvref_t<decltype(kFields)>::value_type::ResultsType;
template <const auto& kFields>
using ValuesOf = typename std::remove_cvref_t<decltype(kFields)>::value_type::ValuesType;

// Every result's number written into its text, as the result boxes show them; `kFields` is a
// calculator's description (its kResults). Each text is made in its member's place.
template <const auto& kFields>
ResultsOf<kFields> FormatResults(const ValuesOf<kFields>& values, char decimalPoint) {
    static_assert(DescribesEveryResult<ResultsOf<kFields>, ValuesOf<kFields>>(kFields));
    return [&]<std::size_t... k>(std::index_sequence<k...>) {
        return ResultsOf<kFields>{
            FormatResult(kFields[k].format, values.*kFields[k].value, decimalPoint)...};
    }
    (std::make_index_sequence<kFields.size()>{});
}

// The printed lines of the results fields[first] to fields[first + count - 1]: each its printed
// label directly followed by its box's text.
template <typename Results, typename Values, std::size_t N>
void PrintResultLines(PrintPage& page, const Results& results,
                      const std::array<ResultField<Results, Values>, N>& fields, std::size_t first,
                      std::size_t count) {
    for (std::size_t k = first; k < first + count && k < N; ++k) {
        page.line(std::string(fields[k].printLabel) + results.*fields[k].text);
    }
}

}  // namespace hygro
