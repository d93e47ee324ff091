/*
 * Hands back a minimisable placeholder window with the moisture caption and size, making no use of
 * the context.
 */
#include "calculators/moisture/ppm_window.h"

#include "ui/placeholder.h"

namespace hygro::moisture {

ui::ChildWindow CreatePpmWindow(const ui::WindowContext&) {
    return ui::MakePlaceholder(QStringLiteral("ppm"), QStringLiteral("Moisture Content"), 7155,
                               3735, {.minimisable = true});
}

}  // namespace hygro::moisture
