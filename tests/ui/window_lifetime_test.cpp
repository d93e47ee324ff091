// Closing a calculator window while its hooks are armed: the children, whose hooks and
// connections capture the window, go while the window is still whole. A child that dies first
// sends a focus change and an Enter to a box that is still there, as a closing window may; under
// the sanitizers any hook reaching a half-destroyed window fails the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "calculators/moisture/moisture_window.h"
#include "calculators/natgas/natgas_window.h"
#include "calculators/rh/rh_window.h"
#include "tests/support/fixture_tables.h"
#include "tests/support/widget_driver.h"

namespace hygro {
namespace {

struct LifetimeCase {
    const char* name;
    ui::ChildFactory create;
    const char* input;   // a box the user types into before closing
    const char* target;  // a box with hooks, outside the window's first child
};

void PrintTo(const LifetimeCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowLifetimeTest : public ::testing::TestWithParam<LifetimeCase> {};

bool Inside(const QObject* object, const QObject* ancestor) {
    while (object && object != ancestor) object = object->parent();
    return object != nullptr;
}

TEST_P(WindowLifetimeTest, ClosingWithArmedHooksIsSafe) {
    const LifetimeCase& c = GetParam();
    test::WindowHarness h;
    h.state.tables = test::ShippedTables();
    QMdiArea area;
    area.resize(900, 700);
    test::ShowWindow(&area);

    QPointer<QWidget> content = c.create(h.context).content;
    ASSERT_NE(content, nullptr);
    QMdiSubWindow* sub = area.addSubWindow(content);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->show();
    test::TypeInto(test::Find<QLineEdit>(content, QLatin1String(c.input)), QStringLiteral("5"));

    // The first child goes first; the target is still there when it does.
    QObject* first = content->children().constFirst();
    QLineEdit* target = test::Find<QLineEdit>(content, QLatin1String(c.target));
    ASSERT_NE(target, nullptr);
    ASSERT_FALSE(Inside(target, first));
    bool fired = false;
    QObject::connect(first, &QObject::destroyed, target, [target, &fired] {
        fired = true;
        QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(target, &focus);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
    });
    const std::size_t editChanges = h.editMenu.changes.size();

    sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(content.isNull());
    EXPECT_TRUE(fired);
    // The focus hook ran on the closing window and switched the Edit menu as it always does.
    ASSERT_GT(h.editMenu.changes.size(), editChanges);
    EXPECT_TRUE(h.editMenu.changes.back());
}

INSTANTIATE_TEST_SUITE_P(
    Calculators, WindowLifetimeTest,
    ::testing::Values(LifetimeCase{"Rh", rh::CreateWindow, "DpInput", "TempInput"},
                      LifetimeCase{"Moisture", moisture::CreateWindow, "DpIn", "DpWater"},
                      LifetimeCase{"NatGas", natgas::CreateWindow, "DpInput", "DpOut"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hygro
