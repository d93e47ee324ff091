#pragma once

#include "ui/window_context.h"

namespace hygro::ui {

// An empty child window with its caption and client size, for windows still to be built.
ChildWindow MakePlaceholder(const QString& name, const QString& caption, int width, int height,
                            ChildTraits traits = {});

}  // namespace hygro::ui
