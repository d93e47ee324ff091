#pragma once

#include <string_view>

#include "ui/window_context.h"

namespace hygro::moisture {

// The moisture-content calculator's window, caption "Moisture Content".
inline constexpr std::string_view kWindowName = "ppm";

ui::ChildWindow CreateWindow(const ui::WindowContext& context);

}  // namespace hygro::moisture
