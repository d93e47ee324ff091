/*
 * Sets up what a window under test needs and drives widgets with focus changes and key presses.
 */
#include "tests/support/widget_driver.h"

#include <QApplication>
#include <QTest>

namespace hygro::test {

WindowHarness::WindowHarness()
    : printer(dir.filePath(QStringLiteral("page.pdf"))),
      context{state, messenger, editMenu, opener, printer} {}

void ClickFocus(QWidget* widget) {
    widget->setFocus(Qt::MouseFocusReason);
    // Handles the events still pending after the focus change before the caller goes on, for
    // instance to type.
    QApplication::processEvents();
}

void TypeInto(QLineEdit* box, const QString& text) {
    ClickFocus(box);
    QTest::keyClicks(box, text);
}

void PressEnter(QWidget* widget) {
    QTest::keyClick(widget, Qt::Key_Return);
}

void ShowWindow(QWidget* window) {
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
}

}  // namespace hygro::test
