#include "bar_menu.h"

#include "app.h"
#include "resource.h"

MenuHandle LoadBarMenu(const EdgeBarState& record) {
  MenuHandle menu(TheApp()->LoadMenu(IDR_BAR_MENU));
  if (!menu) return menu;
  // By command: the items may stand in any popup, or in none.
  ::CheckMenuItem(menu.get(), ID_ALWAYS_ON_TOP,
                  MF_BYCOMMAND | (record.alwaysOnTop ? MF_CHECKED : MF_UNCHECKED));
  ::CheckMenuItem(menu.get(), ID_AUTO_HIDE,
                  MF_BYCOMMAND | (record.autoHide ? MF_CHECKED : MF_UNCHECKED));
  return menu;
}
