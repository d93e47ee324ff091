// Comma locales: the user reads the decimal separator they type. Each calculator, given a comma
// as the separator, reads "10,5" and writes every result with a comma; given a point (the C and
// English locales), the same calculation reads and writes points as before. The window test runs
// in a real comma locale (comma_locale.sh generates one); elsewhere it is skipped.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "calculators/moisture/moisture_logic.h"
#include "calculators/moisture/moisture_window.h"
#include "calculators/natgas/natgas_logic.h"
#include "calculators/natgas/natgas_window.h"
#include "calculators/rh/rh_logic.h"
#include "calculators/rh/rh_window.h"
#include "tests/support/fixture_tables.h"
#include "tests/support/recording_messenger.h"
#include "tests/support/widget_driver.h"

namespace hygro {
namespace {

std::string Comma(std::string text) {
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// Every result text, with its separator turned to a comma, is the comma run's text, and the
// comma run has no point left.
template <typename Results>
void ExpectCommaResults(const std::vector<std::string Results::*>& fields, const Results& point,
                        const Results& comma) {
    for (std::string Results::*field : fields) {
        EXPECT_EQ(comma.*field, Comma(point.*field));
        EXPECT_EQ((comma.*field).find('.'), std::string::npos) << comma.*field;
    }
}

class CommaLocaleTest : public ::testing::Test {
  protected:
    VapourTables tables_ = test::ShippedTables();
    test::RecordingMessenger messenger_;
};

TEST_F(CommaLocaleTest, RelativeHumidityReadsAndWritesTheSeparator) {
    rh::State pointState, commaState;
    const auto point = rh::Go({"10.5", "20.5", "", "14.7"}, pointState, tables_, messenger_, '.');
    const auto comma = rh::Go({"10,5", "20,5", "", "14,7"}, commaState, tables_, messenger_, ',');
    ASSERT_TRUE(point && comma);
    EXPECT_TRUE(messenger_.messages().empty());
    EXPECT_EQ(point->DpWater, "10.50");
    EXPECT_EQ(point->RhWater, "64.96");
    EXPECT_EQ(comma->DpWater, "10,50");
    EXPECT_EQ(comma->RhWater, "64,96");
    using R = rh::Results;
    ExpectCommaResults<R>(
        {&R::DpWater, &R::TempWater, &R::RhWater, &R::PpmvWater, &R::WvpWater, &R::SwvpWater,
         &R::DpIce, &R::TempIce, &R::RhIce, &R::PpmvIce, &R::WvpIce, &R::SwvpIce},
        *point, *comma);
}

TEST_F(CommaLocaleTest, MoistureAndNaturalGasReadAndWriteTheSeparator) {
    moisture::State pointState, commaState;
    const auto point =
        moisture::Go({"-40.5", "", "", "14.7"}, pointState, tables_, messenger_, '.');
    const auto comma =
        moisture::Go({"-40,5", "", "", "14,7"}, commaState, tables_, messenger_, ',');
    ASSERT_TRUE(point && comma);
    EXPECT_EQ(comma->DpWater, "-40,50");
    using M = moisture::Results;
    ExpectCommaResults<M>(
        {&M::DpWater, &M::PpmvWater, &M::PpmwWater, &M::DpIce, &M::PpmvIce, &M::PpmwIce}, *point,
        *comma);

    natgas::State gasPoint, gasComma;
    const auto lbPoint = natgas::Go({"", "100.5", {}}, gasPoint, tables_, messenger_, '.');
    const auto lbComma = natgas::Go({"", "100,5", {}}, gasComma, tables_, messenger_, ',');
    ASSERT_TRUE(lbPoint && lbComma);
    EXPECT_EQ(lbComma->LbOut, "100,50");
    using N = natgas::Results;
    ExpectCommaResults<N>({&N::DpOut, &N::LbOut, &N::ppmmol, &N::mgm3}, *lbPoint, *lbComma);
    EXPECT_TRUE(messenger_.messages().empty());
}

// Skips a test outside a comma locale, unless the run promised one.
#define REQUIRE_COMMA_LOCALE()                                                             \
    if (SystemDecimalPoint() != ',') {                                                     \
        if (std::getenv("HYGRO_EXPECT_COMMA_LOCALE")) FAIL() << "the locale has no comma"; \
        GTEST_SKIP() << "not a comma locale";                                              \
    }

// The real window in a real comma locale: typed with commas, shown with commas, also the
// pressure the window writes itself.
TEST(CommaLocaleWindowTest, ShowsTheSeparatorTheUserTypes) {
    REQUIRE_COMMA_LOCALE();
    test::WindowHarness h;
    h.state.tables = test::ShippedTables();
    std::unique_ptr<QWidget> window(rh::CreateWindow(h.context).content);
    test::ShowWindow(window.get());
    const auto box = [&window](const char* name) {
        return test::Find<QLineEdit>(window.get(), QLatin1String(name));
    };
    EXPECT_EQ(box("PressInput")->text(), QStringLiteral("14,7"));
    test::TypeInto(box("DpInput"), QStringLiteral("10,5"));
    test::TypeInto(box("TempInput"), QStringLiteral("20,5"));
    QTest::mouseClick(test::Find<QPushButton>(window.get(), QStringLiteral("Calculate")),
                      Qt::LeftButton);
    EXPECT_TRUE(h.messenger.messages().empty());
    EXPECT_EQ(box("DpWater")->text(), QStringLiteral("10,50"));
    EXPECT_EQ(box("RhWater")->text(), QStringLiteral("64,96"));
    EXPECT_FALSE(box("WvpWater")->text().contains(QLatin1Char('.')));
    EXPECT_TRUE(box("WvpWater")->text().contains(QLatin1Char(',')));
}

// The library is the same in every locale: its separator is the point unless the caller passes
// another, so a comma locale does not change what a call reads or writes.
TEST(CommaLocaleLibraryTest, ReadsAndWritesThePointUnlessToldOtherwise) {
    REQUIRE_COMMA_LOCALE();
    EXPECT_EQ(ParseNumber("1.5"), 1.5);
    EXPECT_EQ(ParseNumber("1,5"), std::nullopt);
    UnitState units;
    EXPECT_TRUE(ConvertPressure("29.4", units));
    EXPECT_EQ(units.PressureRatio, 2.0);
    const VapourTables tables = test::ShippedTables();
    test::RecordingMessenger messenger;
    rh::State state;
    state.units.Temperature = TempUnit::Celsius;
    const auto results = rh::Go({"10.5", "20.5", "", "14.7"}, state, tables, messenger);
    ASSERT_TRUE(results);
    EXPECT_EQ(results->RhWater, "52.63");
    EXPECT_TRUE(messenger.messages().empty());
}

// The other two windows read and write the user's separator too.
TEST(CommaLocaleWindowTest, MoistureAndNaturalGasShowTheSeparatorTheUserTypes) {
    REQUIRE_COMMA_LOCALE();
    test::WindowHarness h;
    h.state.tables = test::ShippedTables();
    const auto goWith = [&](ui::ChildWindow (*create)(const ui::WindowContext&), const char* input,
                            const char* result) {
        std::unique_ptr<QWidget> window(create(h.context).content);
        test::ShowWindow(window.get());
        test::TypeInto(test::Find<QLineEdit>(window.get(), QLatin1String(input)),
                       QStringLiteral("10,5"));
        QTest::mouseClick(test::Find<QPushButton>(window.get(), QStringLiteral("Calculate")),
                          Qt::LeftButton);
        return test::Find<QLineEdit>(window.get(), QLatin1String(result))->text();
    };
    EXPECT_EQ(goWith(moisture::CreateWindow, "DpIn", "DpWater"), QStringLiteral("10,50"));
    EXPECT_EQ(goWith(natgas::CreateWindow, "LbInput", "LbOut"), QStringLiteral("10,50"));
    EXPECT_TRUE(h.messenger.messages().empty());
}

}  // namespace
}  // namespace hygro
