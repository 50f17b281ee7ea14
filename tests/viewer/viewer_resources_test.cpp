// The viewer's resources in the program: menu and keys, prompts, toolbars and images.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "app.h"
#include "viewer_resource.h"

namespace {

using V = std::vector<std::string>;

// The buffer starts zeroed, so an item without a caption gives an empty string. Captions are cut
// at 127 characters, and the tab before a shortcut is part of the text returned.
std::string ItemText(HMENU menu, int index) {
  char text[128] = {};
  GetMenuStringA(menu, static_cast<UINT>(index), text, sizeof(text), MF_BYPOSITION);
  return text;
}

// "text=id" for each item, "-" for a separator.
V Items(HMENU popup) {
  V items;
  for (int i = 0; i < GetMenuItemCount(popup); ++i) {
    // An item that opens a submenu has no command id: GetMenuItemID gives UINT(-1) for it, so
    // Reopen As is listed as "&Reopen As=4294967295".
    UINT id = GetMenuItemID(popup, i);
    UINT state = GetMenuState(popup, static_cast<UINT>(i), MF_BYPOSITION);
    items.push_back((state & MF_SEPARATOR) ? "-" : ItemText(popup, i) + "=" + std::to_string(id));
  }
  return items;
}

TEST(ViewerResources, MenuOfTheFrame) {
  HMENU menu = TheApp()->LoadMenu(IDR_VIEWER);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(GetMenuItemCount(menu), 5);
  // The parentheses around V{...} keep the preprocessor from taking the commas inside the braces
  // as separators of macro arguments.
  EXPECT_EQ((V{ItemText(menu, 0), ItemText(menu, 1), ItemText(menu, 2), ItemText(menu, 3), ItemText(menu, 4)}),
            (V{"&File", "&Edit", "&Format", "&View", "&Help"}));
  EXPECT_EQ(Items(GetSubMenu(menu, 0)),
            (V{"&New\tCtrl+N=57600", "&Open...\tCtrl+O=57601", "&Reopen As=" + std::to_string(UINT(-1)),
               "&Save\tCtrl+S=57603", "Save &As...=57604", "Read Onl&y=32781", "-", "&Print...\tCtrl+P=57607",
               "Print Pre&view=57609", "-", "E&xit=57665"}));
  // Positions count from 0, separators included. Position 2 of the File menu is the Reopen As
  // popup, whose own items the list above does not descend into.
  EXPECT_EQ(Items(GetSubMenu(GetSubMenu(menu, 0), 2)),
            (V{"&Code Page=32790", "UTF-&8=32791", "UTF-16 &LE=32792", "UTF-16 &BE=32793"}));
  EXPECT_EQ(Items(GetSubMenu(menu, 1)),
            (V{"&Undo\tCtrl+Z=57643", "-", "Cu&t\tCtrl+X=57635", "&Copy\tCtrl+C=57634", "&Paste\tCtrl+V=57637",
               "Select A&ll\tCtrl+A=57642", "-", "&Find...\tCtrl+F=57636", "F&ind Next\tF3=57640",
               "R&eplace\tCtrl+H=57641", "&Goto Line...=32782", "Goto Line in Toolbar=32783"}));
  EXPECT_EQ(Items(GetSubMenu(menu, 2)), (V{"Font...=57696", "&Paragraph...=32779", "&Tabs...=32780"}));
  EXPECT_EQ(Items(GetSubMenu(menu, 3)), (V{"&Toolbar=59392", "&Status Bar=59393"}));
  EXPECT_EQ(Items(GetSubMenu(menu, 4)),
            (V{"File Viewer Help\tF1=32786", "Help Contents=32789", "-", "&About Tarnwick...=57664"}));
  // No window owns this menu, so the test has to destroy it; its submenus go with it.
  DestroyMenu(menu);
  HMENU inPlace = TheApp()->LoadMenu(IDR_VIEWER_INPLACE);
  EXPECT_NE(inPlace, nullptr);
  DestroyMenu(inPlace);
}

TEST(ViewerResources, Keys) {
  HACCEL table = TheApp()->LoadAccelerators(IDR_VIEWER);
  ASSERT_NE(table, nullptr);
  ACCEL keys[64];
  int n = CopyAcceleratorTableA(table, keys, 64);
  std::map<std::pair<int, WORD>, WORD> command;  // (modifiers, key) -> command
  // The mask drops flags such as FVIRTKEY: Ctrl+S stored as FVIRTKEY | FCONTROL is found under
  // {FCONTROL, 'S'}. Two entries with the same keys would collapse into one here, the later
  // winning, so the count below is taken from n and not from the map.
  for (int i = 0; i < n; ++i) command[{keys[i].fVirt & (FCONTROL | FSHIFT | FALT), keys[i].key}] = keys[i].cmd;
  struct Key {
    int mods;
    WORD key;
    WORD cmd;
  } expected[] = {
      {FCONTROL, 'A', 57642}, {FCONTROL, 'C', 57634}, {FCONTROL, VK_INSERT, 57634}, {FCONTROL, 'F', 57636},
      {FCONTROL, 'H', 57641}, {FCONTROL, 'N', 57600}, {FCONTROL, 'O', 57601},      {FCONTROL, 'P', 57607},
      {FCONTROL, 'S', 57603}, {FCONTROL, 'V', 57637}, {FSHIFT, VK_INSERT, 57637},  {FCONTROL, 'X', 57635},
      {FSHIFT, VK_DELETE, 57635}, {FCONTROL, 'Z', 57643}, {FALT, VK_BACK, 57643},  {0, VK_F1, 32786},
      {0, VK_F3, 57640},
  };
  // The 17 rows are distinct and each is looked up below, so an equal count leaves no room for an
  // accelerator that is not listed.
  EXPECT_EQ(n, static_cast<int>(std::size(expected)));
  // operator[] adds a 0 for a missing combination, so a lost key shows up as a mismatch with its
  // command. The number printed is the key code, 65 for 'A'.
  for (const Key& k : expected) EXPECT_EQ((command[{k.mods, k.key}]), k.cmd) << k.key;
  DestroyAcceleratorTable(table);
  EXPECT_NE(TheApp()->LoadAccelerators(IDR_VIEWER_INPLACE), nullptr);
}

TEST(ViewerResources, PromptsAndTexts) {
  // In the command texts a newline parts the long prompt from the short name; both halves and the
  // break are compared as one string.
  const std::map<UINT, std::string> strings = {
      {128, "Tarnwick\n\nTarnwick\n\n\nTarnwick.Document\nTarnwick Document"},
      {32779, "Format Paragraph\nFormat Paragraph"},
      {32780, "Set Tab Settings\nTab Settings"},
      {32781, "Toggle Read Only Status\nToggle Read Only"},
      {32782, "Go to specified line nymber\nGoto Line"},
      {32783, "Goto the line specified in the toolbar line combo\nGoto Line (toolbar)"},
      {32786, "Help on Viewer\nViewer Help"},
      {32789, "Display Tarnwick Help Contents\nHelp Contents"},
      {32790, "Read the file again as bytes of the system's code page\nReopen in the Code Page"},
      {32791, "Read the file again as UTF-8\nReopen as UTF-8"},
      {32792, "Read the file again as UTF-16, low byte first\nReopen as UTF-16 LE"},
      {32793, "Read the file again as UTF-16, high byte first\nReopen as UTF-16 BE"},
      {9998, "Search For Text\nText Search"},
      {9999, "Go To Line Number\nGoto Line"},
      {110, "Show of Hide the Search Toolbar\nToggle Search Toolbar"},
      {109, "MS Sans Serif"},
      {114, "9999999 Kb"},
      {59142, "Ln xxxxxx (100%)"},
      {133, "Left"}, {134, "Right"}, {135, "Centre"},
      {136, "There are too many tab stops set in this paragraph."},
      {137, "This is not a valid measurement."},
      {138, "The measurement must be between %1 and %2."},
      {57353, "\""}, {57354, "in"}, {57355, "inch"}, {57356, "inches"},
      {57357, "cm"}, {57358, "pt"}, {57359, "pi"},
      {57344, "Tarnwick"},
  };
  for (const auto& s : strings) EXPECT_EQ(TheApp()->LoadString(s.first), s.second) << s.first;
}

TEST(ViewerResources, ToolbarsAndTheirImages) {
  // Widths are images times 16 pixels: 12 * 16 = 192 for the main toolbar, matching the 12 nonzero
  // ids among the 15 entries checked at the end, and 5 * 16 = 80 for the search toolbar.
  struct Image {
    UINT id;
    LONG width;
  } images[] = {{IDR_VIEWER, 12 * 16}, {IDB_VIEWER_SEARCH, 5 * 16}};
  for (const Image& image : images) {
    HBITMAP bitmap = TheApp()->LoadBitmap(image.id);
    ASSERT_NE(bitmap, nullptr) << image.id;
    BITMAP info = {};
    GetObjectA(bitmap, sizeof(info), &info);
    EXPECT_EQ(info.bmWidth, image.width);
    EXPECT_EQ(info.bmHeight, 15);
    DeleteObject(bitmap);
  }
  // The toolbar resource: version 1, 16 x 15, the buttons with 0 for the separators.
  HRSRC found = FindResourceA(TheApp()->m_hInstance, MAKEINTRESOURCEA(IDR_VIEWER), MAKEINTRESOURCEA(241));
  ASSERT_NE(found, nullptr);
  // The pointer refers to the module's own resource data, so nothing is freed. A missing resource
  // has to stop the test before this, or the reads below would go through null.
  const WORD* data = static_cast<const WORD*>(LockResource(LoadResource(TheApp()->m_hInstance, found)));
  EXPECT_EQ(data[0], 1);
  EXPECT_EQ(data[1], 16);
  EXPECT_EQ(data[2], 15);
  // Four words come first, the three checked above and the entry count in data[3]. With a count of
  // 15 the ids are data[4] to data[18].
  std::vector<WORD> buttons(data + 4, data + 4 + data[3]);
  EXPECT_EQ(buttons, (std::vector<WORD>{57600, 57601, 57603, 0, 57635, 57634, 57637, 0, 57696, 32779,
                                        32780, 0, 57607, 32786, 32781}));
}

}  // namespace
