// The start-up probes' end: the event loop runs until the window has been painted, and no longer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <functional>
#include <memory>

#include "first_frame.h"

namespace {

// Counts the paint events of the widgets of one window, as they arrive.
class PaintCounter final : public QObject {
  public:
    explicit PaintCounter(const QWidget& window) : window_(window) {
        qApp->installEventFilter(this);
    }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    int paints = 0;

    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint && object->isWidgetType() &&
            static_cast<QWidget*>(object)->window() == &window_) {
            ++paints;
        }
        return false;
    }

  private:
    const QWidget& window_;
};

struct WindowCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
};

class QuitAfterFirstFrameTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(QuitAfterFirstFrameTest, EndsTheEventLoopOnlyOnceTheWindowIsPainted) {
    const std::unique_ptr<QWidget> window = GetParam().make();
    window->resize(300, 200);
    PaintCounter counter(*window);
    window->show();
    hygro::bench::QuitAfterFirstFrame(*window);
    EXPECT_EQ(QApplication::exec(), 0);  // 3: no frame within the minute
    EXPECT_GE(counter.paints, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, QuitAfterFirstFrameTest,
    ::testing::Values(WindowCase{"PlainWidget", [] { return std::make_unique<QWidget>(); }},
                      // Covered by its children, the main window itself receives no paint event.
                      WindowCase{"MainWindowWithAWorkspace",
                                 [] {
                                     auto window = std::make_unique<QMainWindow>();
                                     window->setCentralWidget(new QMdiArea(window.get()));
                                     return std::unique_ptr<QWidget>(std::move(window));
                                 }}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

}  // namespace
