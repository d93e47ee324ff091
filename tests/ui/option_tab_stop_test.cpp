// The option groups of the calculators from the keyboard: with real Tab and Shift+Tab presses in
// a shown window, the focus enters a group on its checked option and leaves it at once, from the
// window's first showing on, and follows the check when the user or the program moves it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <string>

#include "calculators/moisture/moisture_window.h"
#include "calculators/rh/rh_window.h"
#include "tests/support/fixture_tables.h"
#include "tests/support/widget_driver.h"

namespace hygro {
namespace {

using test::Find;

struct GroupCase {
    const char* name;
    ui::ChildFactory create;
    const char* before;  // the control before the group in the tab order
    const char* after;   // the control after it
};

void PrintTo(const GroupCase& c, std::ostream* os) {
    *os << c.name;
}

class OptionTabStopTest : public ::testing::TestWithParam<GroupCase> {
  protected:
    void SetUp() override {
        h.state.tables = test::ShippedTables();
        window.reset(GetParam().create(h.context).content);
        test::ShowWindow(window.get());
        atAtmosphere = Find<QRadioButton>(window.get(), "IpAtAtmosphere");
        atPressure = Find<QRadioButton>(window.get(), "IpAtPressure");
    }

    QWidget* control(const char* name) { return Find<QWidget>(window.get(), name); }
    // The widget that has the focus after `key` in the one that has it now.
    std::string press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus) return "(none)";
        QTest::keyClick(focus, key, modifiers);
        QWidget* now = QApplication::focusWidget();
        return now ? now->objectName().toStdString() : "(none)";
    }
    // Tab from the control before the group, then on, then Shift+Tab back from the one after.
    void expectGroupStop(const std::string& stop) {
        const GroupCase& c = GetParam();
        test::ClickFocus(control(c.before));
        EXPECT_EQ(press(Qt::Key_Tab), stop);
        EXPECT_EQ(press(Qt::Key_Tab), c.after);
        EXPECT_EQ(press(Qt::Key_Tab, Qt::ShiftModifier), stop);
        EXPECT_EQ(press(Qt::Key_Tab, Qt::ShiftModifier), c.before);
    }

    test::WindowHarness h;
    std::unique_ptr<QWidget> window;
    QRadioButton* atAtmosphere = nullptr;
    QRadioButton* atPressure = nullptr;
};

TEST_P(OptionTabStopTest, TheCheckedOptionIsTheGroupsTabStop) {
    ASSERT_TRUE(atAtmosphere->isChecked());
    {
        SCOPED_TRACE("as the window opens");
        expectGroupStop("IpAtAtmosphere");
    }
    {
        SCOPED_TRACE("after a click on the other option");
        QTest::mouseClick(atPressure, Qt::LeftButton);
        ASSERT_TRUE(atPressure->isChecked());
        expectGroupStop("IpAtPressure");
    }
    {
        SCOPED_TRACE("after an arrow key within the group");
        test::ClickFocus(atPressure);
        press(Qt::Key_Up);
        ASSERT_TRUE(atAtmosphere->isChecked());
        expectGroupStop("IpAtAtmosphere");
    }
    {
        SCOPED_TRACE("checked by the program");
        atPressure->setChecked(true);
        expectGroupStop("IpAtPressure");
    }
    {
        SCOPED_TRACE("after a press on the other option, released outside it");
        QTest::mousePress(atAtmosphere, Qt::LeftButton);
        QTest::mouseRelease(atAtmosphere, Qt::LeftButton, {}, QPoint(-50, -50));
        ASSERT_TRUE(atAtmosphere->hasFocus());
        ASSERT_TRUE(atPressure->isChecked());
        expectGroupStop("IpAtPressure");
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, OptionTabStopTest,
                         ::testing::Values(GroupCase{"RelativeHumidity", rh::CreateWindow,
                                                     "PrintCommand", "PressInput"},
                                           GroupCase{"MoistureContent", moisture::CreateWindow,
                                                     "PrintButton", "PressIn"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hygro
