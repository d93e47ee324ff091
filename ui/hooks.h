#pragma once
// Event hooks on single widgets, and the lifetime rule for the windows that install them.
//
// A hook is an event filter owned by the widget it watches; the action it runs usually captures
// the window (its state, its context). Such a window declares a ChildrenFirst as its last member:
// QWidget's destructor deletes the children only after the window's own members are gone, so
// without it a child that dies with a focus change, a key or a signal in flight would run an
// action on a half-destroyed window.

#include <QWidget>
#include <functional>

namespace hygro::ui {

// Calls `action` when the user moves the focus into `widget` (a click, Tab, Backtab or a
// shortcut), not when the focus comes back with the window's activation or after a popup or
// message box closes.
void OnUserFocus(QWidget* widget, std::function<void()> action);
// Calls `action` whenever `widget` receives the focus, for whatever reason.
void OnAnyFocus(QWidget* widget, std::function<void()> action);

// Calls `action` on Return or Enter in `widget` (also on a push button, which ignores them
// outside a dialog); the key press is consumed.
void OnEnter(QWidget* widget, std::function<void()> action);

// Deletes every child of `window` (widgets, hooks, everything it owns) when it is destroyed.
// Declared as the window's last member, it is destroyed first, while the members that the
// children's hooks and connections refer to still stand and the window is still of its own type.
class ChildrenFirst {
  public:
    explicit ChildrenFirst(QWidget* window) : window_(window) {}
    ~ChildrenFirst();
    ChildrenFirst(const ChildrenFirst&) = delete;
    ChildrenFirst& operator=(const ChildrenFirst&) = delete;

  private:
    QWidget* window_;
};

}  // namespace hygro::ui
