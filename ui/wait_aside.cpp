#include "ui/wait_aside.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <atomic>
#include <memory>
#include <system_error>
#include <thread>

namespace hygro::ui {
namespace {

// Keeps the window system's requests to close a window (its title bar's close button) until the
// wait is over, then passes them on: a window closed during the wait would be destroyed under
// the handler that waits.
class CloseRequests final : public QObject {
  public:
    CloseRequests() { QCoreApplication::instance()->installEventFilter(this); }
    ~CloseRequests() override { QCoreApplication::instance()->removeEventFilter(this); }
    CloseRequests(const CloseRequests&) = delete;
    CloseRequests& operator=(const CloseRequests&) = delete;

    void passOn() {
        QCoreApplication::instance()->removeEventFilter(this);
        for (const QPointer<QWindow>& window : std::as_const(windows_)) {
            if (window) window->close();
        }
        windows_.clear();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Close || !event->spontaneous()) return false;
        auto* window = qobject_cast<QWindow*>(watched);
        if (!window) return false;
        if (!windows_.contains(window)) windows_.push_back(window);
        event->ignore();
        return true;
    }

  private:
    QList<QPointer<QWindow>> windows_;
};

}  // namespace

bool WaitAside(std::function<void()> work, std::chrono::milliseconds bound) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    try {
        std::thread([work = std::move(work), done] {
            work();
            done->store(true);
        }).detach();
    } catch (const std::system_error&) {
        return false;  // no thread to be had: as a printer that does not answer
    }
    if (done->load()) return true;

    const QDeadlineTimer deadline(bound);
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done->load() || deadline.hasExpired()) loop.quit();
    });
    CloseRequests closes;
    poll.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    closes.passOn();
    return done->load();
}

}  // namespace hygro::ui
