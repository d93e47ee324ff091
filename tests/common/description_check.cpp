// A calculator's description in small, compiled by description_check_test.sh as it is and with
// one fault at a time: each fault must fail the checks at compile time.
#include <array>
#include <string>

#include "core/fields.h"

namespace {

struct Results {
#ifdef OUT_OF_ORDER
    std::string humidity, dewpoint;  // the description below names them the other way round
#else
    std::string dewpoint, humidity;
#endif
#ifdef EXTRA_TEXT
    std::string extra;
#endif
};
struct Values {
    double dewpoint, humidity;
#ifdef EXTRA_VALUE
    double extra;  // a third result that the description below does not name
#endif
};
struct Inputs {
    std::string dewpoint, pressure;
};
struct Quantities {
    double dewpoint, pressure;
};

using Field = hygro::ResultField<Results, Values>;
constexpr std::array<Field, 2> kResults{{
    {{"dewpoint",
      "Dewpoint",
      hygro::ResultUnit::Temperature,
      hygro::ResultFormat::Fixed2,
      "Dp",
      "Dewpoint",
      {},
      "Dewpoint : "},
     &Results::dewpoint,
     &Values::dewpoint},
#ifdef NAMED_TWICE
    {{"humidity", "%RH", hygro::ResultUnit::Percent, hygro::ResultFormat::Fixed2, "Rh", "%RH",
      "%RH", "%RH : "},
     &Results::humidity,
     &Values::dewpoint},
#else
    {{"humidity", "%RH", hygro::ResultUnit::Percent, hygro::ResultFormat::Fixed2, "Rh", "%RH",
      "%RH", "%RH : "},
     &Results::humidity,
     &Values::humidity},
#endif
}};

#ifdef MISSING_BOX
constexpr std::array<hygro::InputField<Inputs, Quantities>, 1> kBoxes{{
    {"dewpoint", &Inputs::dewpoint, &Quantities::dewpoint},
}};
#else
constexpr std::array<hygro::InputField<Inputs, Quantities>, 2> kBoxes{{
    {"dewpoint", &Inputs::dewpoint, &Quantities::dewpoint},
    {"pressure", &Inputs::pressure, &Quantities::pressure},
}};
#endif

static_assert(hygro::DescribesEveryResult<Results, Values>(kResults));
static_assert(hygro::DescribesEveryInput<Inputs, Quantities>(kBoxes));

}  // namespace
