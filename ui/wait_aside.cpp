/*
 * Waits for blocking work without freezing the windows: the work runs on a detached thread and
 * sets a shared flag, which a local event loop checks every 5 ms until it is set or the time is
 * up. During that loop a counted guard keeps one application-wide event filter collecting close
 * requests, and the last guard to end replays them.
 */
#include "ui/wait_aside.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <atomic>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

namespace hygro::ui {
namespace {

// The filter behind the outermost HeldCloseRequests.
class CloseRequests final : public QObject {
  public:
    CloseRequests() : open_(QGuiApplication::topLevelWindows()) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    CloseRequests(const CloseRequests&) = delete;
    CloseRequests& operator=(const CloseRequests&) = delete;

    // The filter comes off first, so the closes made here are not held again. A window destroyed
    // meanwhile has a null QPointer and is skipped.
    void passOn() {
        QCoreApplication::instance()->removeEventFilter(this);
        for (const QPointer<QWindow>& window : std::as_const(held_)) {
            if (window) window->close();
        }
        held_.clear();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Close || !event->spontaneous()) return false;
        auto* window = qobject_cast<QWindow*>(watched);
        if (!window || !open_.contains(window)) return false;
        if (!held_.contains(window)) held_.push_back(window);
        event->ignore();
        return true;
    }

  private:
    const QWindowList open_;  // compared only, never followed
    QList<QPointer<QWindow>> held_;
};

CloseRequests* heldRequests = nullptr;
int holds = 0;

}  // namespace

HeldCloseRequests::HeldCloseRequests() {
    if (holds++ == 0) heldRequests = new CloseRequests;
}

HeldCloseRequests::~HeldCloseRequests() {
    if (--holds > 0) return;
    // Cleared before passOn, since closing a window can run code that makes a new
    // HeldCloseRequests, which then finds the count at zero and installs its own filter.
    CloseRequests* requests = std::exchange(heldRequests, nullptr);
    requests->passOn();
    delete requests;
}

bool WaitAside(std::function<void()> work, std::chrono::milliseconds bound) {
    // Shared with the thread, because the work may set the flag after this function has returned
    // at the deadline.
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
    const HeldCloseRequests closes;
    poll.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Read afresh, so work that ended after the last check still counts as finished.
    return done->load();
}

}  // namespace hygro::ui
