// Result boxes whose text is longer than the box: in a shown window, with real keys and clicks,
// a box shows its text from the first character however it was focused, edited or filled, and
// its tooltip and accessible value carry the whole text.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <string>

#include "calculators/moisture/moisture_window.h"
#include "calculators/natgas/natgas_window.h"
#include "calculators/rh/rh_window.h"
#include "tests/support/fixture_tables.h"
#include "tests/support/widget_driver.h"

namespace hygro {
namespace {

using test::Find;

// Where the box's caret stands, from the box's left edge, once the box has painted (a line edit
// scrolls its text only when it paints).
int CaretX(QLineEdit* box) {
    box->repaint();
    return box->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
}

// Whether `box` shows its text from the first character: its caret stands where the text up to
// the caret ends, measured from where the caret stood at the text's start (`startX`).
testing::AssertionResult ShowsItsStart(QLineEdit* box, int startX) {
    const int expected =
        startX + box->fontMetrics().horizontalAdvance(box->text().left(box->cursorPosition()));
    const int caret = CaretX(box);
    if (std::abs(caret - expected) <= 1) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << box->objectName().toStdString() << " shows its text from a later character: caret "
           << caret << " at position " << box->cursorPosition() << ", " << expected
           << " with the text from its start";
}

class ResultBoxTest : public ::testing::Test {
  protected:
    std::unique_ptr<QWidget> open(ui::ChildFactory create) {
        std::unique_ptr<QWidget> window(create(h.context).content);
        test::ShowWindow(window.get());
        return window;
    }
    test::WindowHarness h;
};

// The vapour pressure after GO, then every way the user has of moving through it.
TEST_F(ResultBoxTest, ALongResultShowsItsLeadingDigits) {
    h.state.tables = test::ShippedTables();
    const std::unique_ptr<QWidget> window = open(rh::CreateWindow);
    Find<QLineEdit>(window.get(), "DpInput")->setText("14");
    Find<QLineEdit>(window.get(), "TempInput")->setText("68");
    QTest::mouseClick(Find<QWidget>(window.get(), "Calculate"), Qt::LeftButton);
    QLineEdit* wvp = Find<QLineEdit>(window.get(), "WvpWater");
    ASSERT_EQ(wvp->text(), "286.520746507");
    ASSERT_GT(wvp->fontMetrics().horizontalAdvance(wvp->text()), wvp->width());
    const int startX = CaretX(wvp);
    EXPECT_TRUE(ShowsItsStart(wvp, startX)) << "as GO wrote it";

    test::ClickFocus(Find<QLineEdit>(window.get(), "PpmvWater"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(wvp->hasFocus());
    EXPECT_TRUE(ShowsItsStart(wvp, startX)) << "focused by Tab, its text selected";
    QTest::keyClick(wvp, Qt::Key_End);
    EXPECT_TRUE(ShowsItsStart(wvp, startX)) << "after End";
    QTest::keyClick(wvp, Qt::Key_Home);
    QTest::keyClick(wvp, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(wvp->selectedText(), wvp->text());
    EXPECT_TRUE(ShowsItsStart(wvp, startX)) << "after select-all";
    QTest::mouseClick(wvp, Qt::LeftButton, {}, QPoint(wvp->width() - 3, wvp->height() / 2));
    EXPECT_TRUE(ShowsItsStart(wvp, startX)) << "after a click at its right end";
    QTest::keyClick(wvp, Qt::Key_End);
    QTest::keyClicks(wvp, "12");
    EXPECT_EQ(wvp->text(), "286.52074650712");
    EXPECT_TRUE(ShowsItsStart(wvp, startX)) << "after typing at its end";
    QTest::keyClick(wvp, Qt::Key_Tab);
    ASSERT_FALSE(wvp->hasFocus());
    EXPECT_TRUE(ShowsItsStart(wvp, startX)) << "after the focus left";

    // The whole text for those who hover or listen.
    EXPECT_EQ(wvp->toolTip(), wvp->text());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(wvp);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Value), wvp->text());
}

// Every result box of the three calculators, filled by setText and gone through with End.
TEST_F(ResultBoxTest, EveryResultBoxShowsItsStart) {
    const std::pair<ui::ChildFactory, QStringList> windows[] = {
        {rh::CreateWindow,
         {"DpWater", "TempWater", "RhWater", "PpmvWater", "WvpWater", "SwvpWater", "DpIce",
          "TempIce", "RhIce", "PpmvIce", "WvpIce", "SwvpIce"}},
        {moisture::CreateWindow,
         {"DpWater", "PpmvWater", "PpmwWater", "DpIce", "PpmvIce", "PpmwIce"}},
        {natgas::CreateWindow, {"DpOut", "LbOut", "ppmmol", "mgm3"}},
    };
    for (const auto& [create, names] : windows) {
        const std::unique_ptr<QWidget> window = open(create);
        for (const QString& name : names) {
            QLineEdit* box = Find<QLineEdit>(window.get(), name);
            box->setText(QString(box->maxLength() < 40 ? box->maxLength() : 40, u'7'));
            box->setCursorPosition(0);
            const int startX = CaretX(box);
            test::ClickFocus(box);
            QTest::keyClick(box, Qt::Key_End);
            EXPECT_TRUE(ShowsItsStart(box, startX)) << window->objectName().toStdString();
        }
    }
}

}  // namespace
}  // namespace hygro
