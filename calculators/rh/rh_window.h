#pragma once

#include <string_view>

#include "ui/window_context.h"

namespace hygro::rh {

// The relative-humidity calculator's window, caption "Relative Humidity".
inline constexpr std::string_view kWindowName = "ideal_gas";

ui::ChildWindow CreateWindow(const ui::WindowContext& context);

}  // namespace hygro::rh
