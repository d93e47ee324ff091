#pragma once
// Pages built alone with a recording window context, shown as top-level windows, with the
// working directory where the pictures are (or an empty one).

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "pages/page_windows.h"
#include "tests/support/widget_driver.h"

namespace hygro::test {

class PageFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(QStringLiteral(HYGRO_RUNTIME_DIR)));
    }
    void TearDown() override {
        windows_.clear();
        QDir::setCurrent(previous_);
    }
    // Runs the page's load actions with `harness`'s context and shows it.
    QWidget* open(const QString& name, WindowHarness& harness) {
        traits = {};
        ui::ChildWindow child = pages::CreatePageWindow(name, harness.context);
        EXPECT_NE(child.content, nullptr) << name.toStdString();
        if (!child.content) return nullptr;
        traits = child.traits;
        windows_.emplace_back(child.content);
        reshow(child.content);
        return child.content;
    }
    QWidget* open(const QString& name) { return open(name, h); }
    // Destroys a page as its close command does.
    void destroy(QWidget* page) {
        std::erase_if(windows_, [page](const auto& window) { return window.get() == page; });
    }
    bool hidden(QWidget* page) const { return !page->isVisible(); }
    // Shows a page again after it hid itself and waits until it is the active window, so the
    // focus moves as it does for the user.
    static void reshow(QWidget* page) {
        QApplication::processEvents();  // the deactivation of a page that has just hidden
        ShowWindow(page);
        // The offscreen platform does not activate a window shown again after hiding.
        if (!page->isActiveWindow()) QApplication::setActiveWindow(page);
        EXPECT_TRUE(page->isActiveWindow());
    }

    WindowHarness h;
    ui::ChildTraits traits;

  private:
    QString previous_;
    std::vector<std::unique_ptr<QWidget>> windows_;
};

// Where a text field takes its mouse events.
inline QWidget* MouseTarget(QWidget* widget) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) return area->viewport();
    return widget;
}

// A point of `page` on its background, not on any of its elements.
inline QPoint BackgroundPoint(QWidget* page) {
    for (int y = page->height() - 2; y > 0; y -= 3) {
        for (int x = 2; x < page->width(); x += 3) {
            if (!page->childAt(x, y)) return QPoint(x, y);
        }
    }
    ADD_FAILURE() << "no background on " << page->objectName().toStdString();
    return {};
}

}  // namespace hygro::test
