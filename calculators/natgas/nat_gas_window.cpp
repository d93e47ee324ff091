/*
 * Builds the natural-gas child window as a minimisable placeholder at a fixed size and position,
 * without using the context.
 */
#include "calculators/natgas/nat_gas_window.h"

#include "ui/placeholder.h"

namespace hygro::natgas {

ui::ChildWindow CreateNatGasWindow(const ui::WindowContext&) {
    return ui::MakePlaceholder(QStringLiteral("Nat_Gas"), QStringLiteral("Natural Gas"), 5505,
                               3660, {.minimisable = true, .positionTwips = QPoint(1350, 1635)});
}

}  // namespace hygro::natgas
