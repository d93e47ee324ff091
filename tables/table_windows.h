#pragma once

#include <QString>

#include "ui/window_context.h"

namespace hygro::tables {

// The notes on the three data tables: "OverWater", "OverIce", "Lbmmscf".
QStringList TableWindowNames();
ui::ChildWindow CreateTableWindow(const QString& name, const ui::WindowContext& context);

}  // namespace hygro::tables
