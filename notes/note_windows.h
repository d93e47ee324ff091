#pragma once

#include <QString>

#include "ui/window_context.h"

namespace hygro::notes {

// The notes on the three data tables: "OverWater", "OverIce", "Lbmmscf".
QStringList NoteWindowNames();
ui::ChildWindow CreateNoteWindow(const QString& name, const ui::WindowContext& context);

}  // namespace hygro::notes
