#include <QStringList>

#include "app/clipboard.h"
#include "app/main_window.h"
#include "calculators/moisture/moisture_window.h"
#include "calculators/natgas/natgas_window.h"
#include "calculators/rh/rh_window.h"
#include "notes/note_windows.h"
#include "pages/page_windows.h"
#include "ui/text.h"

namespace hygro::app {
namespace {

// A calculator: every text box of it enables the Edit menu when it takes the focus, except the
// boxes named in `except`.
ui::ChildFactory Calculator(ui::ChildFactory factory, QStringList except = {}) {
    return [factory = std::move(factory),
            except = std::move(except)](const ui::WindowContext& context) {
        ui::ChildWindow child = factory(context);
        child.traits.editField = [except](const QWidget* widget) {
            return IsTextField(widget) && !except.contains(widget->objectName());
        };
        return child;
    };
}

}  // namespace

std::vector<WindowEntry> ProgramWindows() {
    std::vector<WindowEntry> windows{
        {ui::Text(rh::kWindowName), Calculator(rh::CreateWindow)},
        {ui::Text(moisture::kWindowName), Calculator(moisture::CreateWindow)},
        // The pressure unit box only shows the unit; its focus leaves the menu as it is.
        {ui::Text(natgas::kWindowName),
         Calculator(natgas::CreateWindow, {QStringLiteral("PressureUnits")})},
    };
    for (const QString& name : notes::NoteWindowNames()) {
        windows.push_back({name, [name](const ui::WindowContext& context) {
                               return notes::CreateNoteWindow(name, context);
                           }});
    }
    for (const QString& name : pages::PageWindowNames()) {
        windows.push_back({name, [name](const ui::WindowContext& context) {
                               return pages::CreatePageWindow(name, context);
                           }});
    }
    return windows;
}

}  // namespace hygro::app
