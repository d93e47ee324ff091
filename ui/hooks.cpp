/*
 * Runs a stored action when an event reaching one widget passes a test. Each of the three
 * functions creates an EventHook with its own test and decides whether a matching event still
 * reaches the widget. The hook is a child of the widget it watches, so it dies with it and the
 * pointer from new needs no keeping.
 */
#include "ui/hooks.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>

namespace hygro::ui {
namespace {

// One filter per hook keeps each widget's hooks independent of the others.
class EventHook final : public QObject {
  public:
    using Test = std::function<bool(QEvent*)>;
    EventHook(QWidget* target, Test test, std::function<void()> action, bool consume)
        : QObject(target), test_(std::move(test)), action_(std::move(action)), consume_(consume) {
        target->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A filter sees the event first, so the action runs before the widget handles it.
        if (watched == parent() && test_(event)) {
            action_();
            return consume_;
        }
        return false;
    }

  private:
    Test test_;
    std::function<void()> action_;
    bool consume_;
};

}  // namespace

void OnUserFocus(QWidget* widget, std::function<void()> action) {
    new EventHook(
        widget,
        [](QEvent* event) {
            // The type check must precede the cast, which is valid only for focus events.
            if (event->type() != QEvent::FocusIn) return false;
            switch (static_cast<QFocusEvent*>(event)->reason()) {
                case Qt::MouseFocusReason:
                case Qt::TabFocusReason:
                case Qt::BacktabFocusReason:
                case Qt::ShortcutFocusReason:
                    return true;
                // A plain setFocus() call ends here too, as its default reason is
                // Qt::OtherFocusReason.
                default:
                    return false;
            }
        },
        std::move(action), false);
}

void OnAnyFocus(QWidget* widget, std::function<void()> action) {
    new EventHook(
        widget, [](QEvent* event) { return event->type() == QEvent::FocusIn; }, std::move(action),
        false);
}

void OnEnter(QWidget* widget, std::function<void()> action) {
    new EventHook(
        widget,
        [](QEvent* event) {
            if (event->type() != QEvent::KeyPress) return false;
            const int key = static_cast<QKeyEvent*>(event)->key();
            return key == Qt::Key_Return || key == Qt::Key_Enter;
        },
        std::move(action), true);
}

// Each deleted child leaves the window's list, which ends the loop.
ChildrenFirst::~ChildrenFirst() {
    // One at a time from the front: deleting a child may take others with it.
    while (!window_->children().isEmpty()) delete window_->children().constFirst();
}

}  // namespace hygro::ui
