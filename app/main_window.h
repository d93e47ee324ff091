#pragma once
// The MDI frame `Tarvane`: its menus, the child-window registry, the Edit menu and Cascade.
// It knows every window through the window table; no window knows it.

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
    void setEditEnabled(bool enabled) override;

    bool editEnabled() const;
    QMdiArea* mdiArea() const { return mdi_; }
    // The sub-window of a created child (visible or hidden), or nullptr.
    QMdiSubWindow* subWindow(const QString& name) const;
    // Arranges the visible, non-minimised children in a cascade, keeping their sizes.
    void cascade();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Child {
        QPointer<QMdiSubWindow> window;
        ui::ChildTraits traits;
    };

    void createMenus();
    void rebuildWindowList();
    void onSubWindowActivated(QMdiSubWindow* window);
    const ui::ChildTraits* traitsOf(QMdiSubWindow* window) const;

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
};

// The program's own icon (32 x 32, 16 colours), read from beside the program.
QIcon ProgramIcon();

}  // namespace hygro::app
