// Convert and Evaluate allocate nothing: every calculator, on boxes that convert, that are
// refused by each kind of check and that fail inside the calculation. This binary replaces the
// global operator new to count the allocations made while a press runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <new>
#include <vector>

#include "calculators/moisture/moisture_logic.h"
#include "calculators/natgas/natgas_logic.h"
#include "calculators/rh/rh_logic.h"
#include "tests/support/fixture_tables.h"

namespace {

bool counting = false;
long allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace hygro {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The allocations `press` makes, run once per element of `boxes`.
template <typename Quantities, typename Press>
long AllocationsOf(const std::vector<Quantities>& boxes, Press press) {
    allocations = 0;
    counting = true;
    for (const Quantities& q : boxes) press(q);
    counting = false;
    return allocations;
}

// Where an allocation escapes to, so that the compiler keeps it.
std::vector<int>* volatile kept = nullptr;

TEST(ConvertAllocates, Nothing) {
    // The count sees an allocation when there is one.
    const std::vector<int> one{1};
    ASSERT_GT(AllocationsOf(one,
                            [](int) {
                                kept = new std::vector<int>(64);
                                delete kept;
                                return true;
                            }),
              0);

    const VapourTables tables = test::ShippedTables();
    const std::vector<rh::Quantities> rhBoxes{
        {10, 20, kNaN, 14.7},      // converts
        {kNaN, 20, 50, 29.4},      // converts, with inversions
        {kInf, kInf, kInf, kInf},  // every check speaks
        {5, kNaN, 0, 14.7},        // fails inside the calculation
        {kNaN, 99, 100, 0.01},     // a vapour pressure above the pressure
    };
    EXPECT_EQ(AllocationsOf(rhBoxes,
                            [&](const rh::Quantities& q) {
                                const rh::Outcome outcome = rh::Convert(q, {}, tables);
                                rh::State state;
                                return outcome.valid && rh::Evaluate(q, state, tables).valid;
                            }),
              0);

    const std::vector<moisture::Quantities> moistureBoxes{
        {-40, kNaN, kNaN, 14.7}, {kNaN, 1000, kNaN, 29.4}, {kNaN, kNaN, 0.3, 14.7},
        {kInf, 1, 1, kNaN},      {99, kNaN, kNaN, 0.01},
    };
    EXPECT_EQ(AllocationsOf(moistureBoxes,
                            [&](const moisture::Quantities& q) {
                                return moisture::Convert(q, {.gas = 1}, tables).valid;
                            }),
              0);

    const std::vector<natgas::Quantities> natgasBoxes{
        {32, kNaN}, {kNaN, 100}, {kInf, kInf}, {kNaN, kNaN}, {100, kNaN}};
    EXPECT_EQ(AllocationsOf(natgasBoxes,
                            [&](const natgas::Quantities& q) {
                                return natgas::Convert(q, {.pressureRow = 27}, tables).valid ||
                                       natgas::Convert(q, {}, tables).valid;
                            }),
              0);
}

}  // namespace
}  // namespace hygro
