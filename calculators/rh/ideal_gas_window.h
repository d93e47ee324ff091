#pragma once

#include "ui/window_context.h"

namespace hygro::rh {

// The relative-humidity calculator `ideal_gas`.
ui::ChildWindow CreateIdealGasWindow(const ui::WindowContext& context);

}  // namespace hygro::rh
