#pragma once

#include <QString>

#include "ui/window_context.h"

namespace hygro::pages {

// The product guide, the company pages and the version box, by window name.
QStringList PageWindowNames();
ui::ChildWindow CreatePageWindow(const QString& name, const ui::WindowContext& context);

}  // namespace hygro::pages
