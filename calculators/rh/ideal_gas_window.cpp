/*
 * Returns a placeholder titled "Relative Humidity" that can be minimised; the context it receives
 * is not used.
 */
#include "calculators/rh/ideal_gas_window.h"

#include "ui/placeholder.h"

namespace hygro::rh {

ui::ChildWindow CreateIdealGasWindow(const ui::WindowContext&) {
    return ui::MakePlaceholder(QStringLiteral("ideal_gas"), QStringLiteral("Relative Humidity"),
                               7890, 4335, {.minimisable = true});
}

}  // namespace hygro::rh
