#pragma once

#include "ui/window_context.h"

namespace hygro::natgas {

// The natural-gas calculator `Nat_Gas`.
ui::ChildWindow CreateNatGasWindow(const ui::WindowContext& context);

}  // namespace hygro::natgas
