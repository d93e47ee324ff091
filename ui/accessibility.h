#pragma once
// What screen readers read. The toolkit's own descriptions of two kinds of widget lose what the
// windows say: a list reads its current entry as its name, whatever name the window gave it, and
// a child window that reaches past the main window's client area counts as neither visible nor
// showing. The interfaces installed here keep the names and tell a window apart that is partly
// in view from one that is out of view.

#include <QString>
#include <QWidget>

#include "core/units.h"

namespace hygro::ui {

// Installs the program's accessible interfaces for drop-down lists and child windows. Call once
// at start-up, before any window is created.
void InstallAccessibleInterfaces();

// The unit of a field as screen readers read it, in its accessible description: "degF" or
// "degC"; the pressure units as their lists show them ("psia", "KPa", ...).
QString UnitText(TempUnit unit);
QString UnitText(PressureUnit unit);

// Gives `field` the accessible description `unit`.
void DescribeUnit(QWidget* field, const QString& unit);

}  // namespace hygro::ui
