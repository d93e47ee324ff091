#pragma once

#include "ui/window_context.h"

namespace hygro::moisture {

// The moisture-content calculator `ppm`.
ui::ChildWindow CreatePpmWindow(const ui::WindowContext& context);

}  // namespace hygro::moisture
