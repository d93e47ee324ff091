#pragma once
// The MDI frame `Tarvane`: its menus, the child-window registry, the Edit menu and Cascade.
// It knows every window through the window table; no window knows it.
//
// The Edit menu's state is an outcome, decided once the events of a user's action have all been
// handled, whatever order the toolkit reported them in: the activation of a child applies its
// traits (leaving a window that enables the menu on leaving enables it; activating one that
// disables it on activation disables it; the others leave it), and a focus that has come to rest
// in a calculator field enables it. A focus that only passes through a field while the toolkit
// moves it (minimising a window moves it on to the next control, perhaps another window's
// field), and the requests of the fields' own focus hooks on the way, last only until then. A
// message box closing gives the focus back where it was and so changes nothing.

#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <vector>

#include "core/messenger.h"
#include "core/shared_state.h"
#include "ui/printing.h"
#include "ui/window_context.h"

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace hygro::app {

struct WindowEntry {
    QString name;
    ui::ChildFactory factory;
};

// Every child window of the program, by name.
std::vector<WindowEntry> ProgramWindows();

class Tarvane final : public QMainWindow, public ui::EditMenuSwitch, public ui::WindowOpener {
    Q_OBJECT
  public:
    Tarvane(SharedState& state, Messenger& messenger, ui::PrinterProvider& printer,
            std::vector<WindowEntry> windows = ProgramWindows());
    ~Tarvane() override;

    void openWindow(const QString& name) override;
    void hideWindow(QWidget* content) override;
    // Takes effect at once and lasts while the focus rests in a calculator field; otherwise the
    // state the rules give returns once the pending events have been handled.
    void setEditEnabled(bool enabled) override;

    bool editEnabled() const;
    QMdiArea* mdiArea() const { return mdi_; }
    // The sub-window of a created child (visible or hidden), or nullptr.
    QMdiSubWindow* subWindow(const QString& name) const;
    // Arranges the visible, non-minimised children in a cascade, keeping their sizes.
    void cascade();
    // The cascade step, also between newly opened children.
    static constexpr QPoint kCascadeStep{24, 24};

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Cascade places from the client area's top-left corner, one step apart; a place too near the
    // area's bottom or right edge starts again at the corner.
    struct CascadePlaces {
        QPoint next{0, 0};
        QPoint take(QSize area);
    };
    struct Child {
        QPointer<QMdiSubWindow> window;
        ui::ChildTraits traits;
        QPointer<QWidget> focusWhenMinimised;  // the control that gets the focus back on restore
    };

    void createMenus();
    void rebuildWindowList();
    void onSubWindowActivated(QMdiSubWindow* window);
    void showEdit(bool enabled);
    // Decides the Edit menu's state once the events pending now have been handled.
    void settleEditLater();
    void settleEdit();
    // Shows a child, restored from minimised, as the active one.
    void activate(QMdiSubWindow* window);
    const Child* childOf(const QMdiSubWindow* window) const;
    Child* childOf(const QMdiSubWindow* window);
    const ui::ChildTraits* traitsOf(const QMdiSubWindow* window) const;
    // Remembers the control with the focus when `window` is being minimised, and gives the focus
    // back to it when the window is restored.
    void keepFocusOverMinimise(QMdiSubWindow* window, QEvent* stateChange);
    void restoreFocus(QMdiSubWindow* window);
    // Whether `widget` is a field of a child whose focus enables the Edit menu.
    bool isEditField(const QWidget* widget) const;
    // Once the window manager has framed the window, keeps the frame on the screen too.
    void fitFrameOnScreen();

    SharedState& state_;
    Messenger& messenger_;
    ui::PrinterProvider& printer_;
    ui::WindowContext context_;
    std::vector<WindowEntry> windows_;
    QMap<QString, Child> children_;
    QMdiArea* mdi_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QAction* copy_ = nullptr;
    QAction* cut_ = nullptr;
    QAction* paste_ = nullptr;
    QAction* cascade_ = nullptr;
    QPointer<QMdiSubWindow> lastActive_;
    bool editRule_ = true;  // the Edit menu's state as the rules leave it
    bool settlePending_ = false;
    CascadePlaces newPlaces_;  // for the children opened without a position of their own
    bool frameFitted_ = false;
};

// The program's own icon, built in (ui/icons.h): made once and shared by every window.
QIcon ProgramIcon();

}  // namespace hygro::app
