#pragma once
// What a child window receives when the main window creates it. Windows never see the main
// window itself: they switch the Edit menu, open and hide windows, show messages and print
// through these interfaces, so a test can build any window alone.

#include <QPoint>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/messenger.h"
#include "core/shared_state.h"

namespace hygro::ui {

class PrinterProvider;

// The enabled state of the main window's Edit menu (its Copy, Cut and Paste with their shortcuts).
class EditMenuSwitch {
  public:
    virtual ~EditMenuSwitch() = default;
    virtual void setEditEnabled(bool enabled) = 0;
};

// Opening and hiding child windows by their names ("ideal_gas", "ImpProd", ...).
class WindowOpener {
  public:
    virtual ~WindowOpener() = default;
    // Creates the window on first use, shows a hidden one unchanged, or brings it to the front.
    virtual void openWindow(const QString& name) = 0;
    // Hides the child window that holds `content`; it keeps its state.
    virtual void hideWindow(QWidget* content) = 0;
};

struct WindowContext {
    SharedState& state;
    Messenger& messenger;
    EditMenuSwitch& editMenu;
    WindowOpener& opener;
    PrinterProvider& printer;
};

// How a child window sits in the frame and what its activation and its fields do to the Edit menu.
struct ChildTraits {
    bool minimisable = false;
    std::optional<QPoint>
        positionTwips;                   // the client area's place in the frame, if not the default
    bool disablesEditOnActivate = true;  // every window but two disables it when activated
    bool enablesEditOnDeactivate = false;  // one page enables it when the user leaves it
    // Whether a widget of the window is one of the fields whose focus enables the Edit menu (the
    // calculators' text boxes). Unset for windows without such fields.
    std::function<bool(const QWidget*)> editField;
};

// A created child window: its content widget (caption in windowTitle(), fixed client size,
// icon in windowIcon() when it has its own) and its traits. The main window places it in the
// MDI area and owns it from then on.
struct ChildWindow {
    QWidget* content = nullptr;
    ChildTraits traits;
};

using ChildFactory = std::function<ChildWindow(const WindowContext&)>;

}  // namespace hygro::ui
