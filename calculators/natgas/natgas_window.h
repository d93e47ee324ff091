#pragma once

#include <string_view>

#include "ui/window_context.h"

namespace hygro::natgas {

// The natural-gas calculator's window, caption "Natural Gas".
inline constexpr std::string_view kWindowName = "Nat_Gas";

ui::ChildWindow CreateWindow(const ui::WindowContext& context);

}  // namespace hygro::natgas
