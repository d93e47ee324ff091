#pragma once
// How every start-up probe ends: after the first frame of its main window is painted and handed
// to the platform window, which is what a user waits for. The first turn of the event loop after
// show() can come before the window is even exposed. Qt only.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>

namespace hygro::bench {

// Quits the application once `window`, or a widget inside it, receives its first paint event.
// Widgets are painted inside the repaint manager's sync of their top-level window (on its first
// expose, later on an update request), which paints every dirty widget into the backing store
// and flushes the backing store before it returns, on the offscreen and xcb platforms alike; the
// quit is queued, so it runs after that flush. A window that shows no frame within a minute ends
// the probe with status 3 rather than letting it hang. Call after show() and before exec().
inline void QuitAfterFirstFrame(QWidget& window) {
    class FirstPaint final : public QObject {
      public:
        explicit FirstPaint(QWidget& window) : QObject(&window), window_(window) {}
        bool eventFilter(QObject* object, QEvent* event) override {
            if (event->type() == QEvent::Paint && object->isWidgetType() &&
                static_cast<QWidget*>(object)->window() == &window_) {
                qApp->removeEventFilter(this);
                QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
            }
            return false;
        }

      private:
        QWidget& window_;
    };
    auto* firstPaint = new FirstPaint(window);  // the window's child: goes with it
    qApp->installEventFilter(firstPaint);
    QTimer::singleShot(std::chrono::minutes(1), firstPaint, [] { QCoreApplication::exit(3); });
}

}  // namespace hygro::bench
