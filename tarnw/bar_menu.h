// The bar's context menu, shown on a right click in the bar and on the tray icon.
#pragma once
#include <windows.h>

#include <memory>
#include <type_traits>

#include "edgebar.h"

struct MenuDestroyer {
  void operator()(HMENU menu) const { ::DestroyMenu(menu); }
};
using MenuHandle = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDestroyer>;

// Menu resource 130 with the always-on-top and auto-hide items (where present) checked as
// the docking record says; null when the resource cannot be loaded.
MenuHandle LoadBarMenu(const EdgeBarState& record);
