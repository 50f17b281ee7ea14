// The About box run modally: its pictures, shown pixel for pixel, and the version.
#include "about_dlg.h"

#include <gtest/gtest.h>

#include "about_resource.h"
#include "dib_layout.h"
#include "modal_stepper.h"

namespace {

// Takes the pixel size from the header of the bitmap resource in the running executable; a
// resource that is not found, or whose layout is refused, gives 0 x 0.
SIZE BitmapResourceSize(UINT id) {
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(id), RT_BITMAP);
  DibLayout layout;
  if (!resource ||
      !ReadDibLayout(LockResource(LoadResource(module, resource)), SizeofResource(module, resource), layout))
    return {0, 0};
  return {layout.width, layout.height};
}

// A client rectangle starts at 0,0, so right and bottom are the width and height. If the control
// does not exist, the call fails and the zeroed rectangle gives 0 x 0.
SIZE ClientSize(HWND dialog, int id) {
  RECT r = {};
  GetClientRect(GetDlgItem(dialog, id), &r);
  return {r.right, r.bottom};
}

// Each child's text is followed by a newline, so a search for "\nTarnwick\n" matches a control's
// whole text and not a part of a longer line. The callback gets its object through the LPARAM and
// returns TRUE to go on to the next child.
struct Texts {
  std::string all;
  static BOOL CALLBACK Collect(HWND child, LPARAM p) {
    char text[512] = {};
    GetWindowTextA(child, text, sizeof(text));
    reinterpret_cast<Texts*>(p)->all += std::string(text) + "\n";
    return TRUE;
  }
};

TEST(AboutDlg, ShowsBothPicturesTheProductAndTheVersion) {
  CAboutDlg about("2.3.4.5");
  // Copies of what the open box shows: its windows are gone once DoModal returns, so the checks
  // after it can't ask them.
  struct {
    std::string version, texts;
    bool pictureLoaded = false, emblemLoaded = false, picturePalette = false;
    SIZE pictureControl = {}, emblemControl = {};
  } seen;
  // DoModal blocks until the box closes, so the stepper has to be set up before it. The lambda
  // returns false as long as the box is not found, and true once it has read everything and asked
  // the box to close.
  CModalStepper stepper([&] {
    HWND box = FindThreadWindow("#32770", "About Tarnwick");
    if (!box) return false;
    seen.version = DlgItemText(box, IDC_ABOUT_VERSION);
    seen.pictureLoaded = about.m_picture.IsLoaded();
    seen.emblemLoaded = about.m_emblem.IsLoaded();
    seen.picturePalette = about.m_picture.Palette() != nullptr;
    seen.pictureControl = ClientSize(box, IDC_ABOUT_PICTURE);
    seen.emblemControl = ClientSize(box, IDC_ABOUT_EMBLEM);
    Texts texts;
    EnumChildWindows(box, Texts::Collect, reinterpret_cast<LPARAM>(&texts));
    seen.texts = texts.all;
    // Posted rather than sent, so the box handles OK from its message loop after this callback has
    // returned, not in the middle of it.
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    return true;
  });
  EXPECT_EQ(about.DoModal(), IDOK);
  EXPECT_FALSE(stepper.GaveUp());
  EXPECT_EQ(seen.version, "Version 2.3.4.5");
  EXPECT_TRUE(seen.pictureLoaded);
  EXPECT_TRUE(seen.emblemLoaded);
  EXPECT_TRUE(seen.picturePalette) << "a 256-colour picture brings its palette";
  // Drawn at the size the controls have with the dialog's font: shown pixel for pixel.
  SIZE picture = BitmapResourceSize(IDB_ABOUT_PICTURE), emblem = BitmapResourceSize(IDB_ABOUT_EMBLEM);
  EXPECT_EQ(picture.cx, seen.pictureControl.cx);
  EXPECT_EQ(picture.cy, seen.pictureControl.cy);
  EXPECT_EQ(emblem.cx, seen.emblemControl.cx);
  EXPECT_EQ(emblem.cy, seen.emblemControl.cy);
  EXPECT_NE(seen.texts.find("\nTarnwick\n"), std::string::npos) << seen.texts;
  EXPECT_NE(seen.texts.find("GNU regex"), std::string::npos) << seen.texts;
}

}  // namespace
