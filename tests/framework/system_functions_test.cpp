// Functions looked up at run time, each with the lookup made to fail as on an older system.
#include <gtest/gtest.h>

#include <commctrl.h>

#include "prompts.h"
#include "system_functions.h"

TEST(SystemFunctions, AbsentOnlyWhileTheTestSaysSo) {
  EXPECT_NE(FindSystemFunction("comctl32.dll", "InitCommonControlsEx"), nullptr);
  {
    CAbsentSystemFunction absent("InitCommonControlsEx");
    EXPECT_EQ(FindSystemFunction("comctl32.dll", "InitCommonControlsEx"), nullptr);
    EXPECT_NE(FindSystemFunction("kernel32.dll", "GetVersionExA"), nullptr);
  }
  EXPECT_NE(FindSystemFunction("comctl32.dll", "InitCommonControlsEx"), nullptr);
  EXPECT_EQ(FindSystemFunction("no-such-library.dll", "Anything"), nullptr);
}

TEST(SystemFunctions, PlainCommonControlsStartUpWithoutTheExtendedOne) {
  CAbsentSystemFunction absent("InitCommonControlsEx");
  InitCommonControlClasses(ICC_PROGRESS_CLASS);
  HWND bar = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                             nullptr, nullptr);
  EXPECT_NE(bar, nullptr);
  DestroyWindow(bar);
}

// Wine's comctl32 says 5.81 or later; a system without DllGetVersion has 4.70 or older.
TEST(SystemFunctions, OwnerDataListsWithTheCommonControlsThatSayTheirVersion) {
  EXPECT_TRUE(OwnerDataListsAvailable());
  CAbsentSystemFunction absent("DllGetVersion");
  EXPECT_FALSE(OwnerDataListsAvailable());
}

TEST(SystemFunctions, FolderBrowserAbsentAnswersCancel) {
  CAbsentSystemFunction absent("SHBrowseForFolderA");
  BROWSEINFOA bi = {};
  bi.lpszTitle = "Select Directory";
  CSystemPrompts system;
  EXPECT_EQ(system.BrowseForFolder(bi), nullptr);  // and no window waits for an answer
}

// Standard error: the own handle when there is one, else the parent's console where the system
// can attach one, else nothing.
TEST(SystemFunctions, ErrorLinesGoToStandardErrorOrNowhere) {
  HANDLE saved = GetStdHandle(STD_ERROR_HANDLE);
  HANDLE readEnd, writeEnd;
  ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, nullptr, 0));
  SetStdHandle(STD_ERROR_HANDLE, writeEnd);
  WriteErrorLine("setup: a message");
  char buf[64] = {};
  DWORD got = 0;
  ReadFile(readEnd, buf, sizeof(buf) - 1, &got, nullptr);
  EXPECT_STREQ(buf, "setup: a message\r\n");

  SetStdHandle(STD_ERROR_HANDLE, nullptr);
  {
    CAbsentSystemFunction absent("AttachConsole");
    EXPECT_EQ(ErrorOutput(), nullptr);
    WriteErrorLine("lost");  // nowhere to go, and no failure
  }
  SetStdHandle(STD_ERROR_HANDLE, saved);
  CloseHandle(readEnd);
  CloseHandle(writeEnd);
}

// The C++ runtime's semaphores come from the ANSI function, which Windows 95 implements; the
// slot is bound for this test program as for the shipped ones.
TEST(RuntimeSemaphores, UnnamedOnesComeFromTheAnsiFunction) {
  HANDLE s = CreateSemaphoreW(nullptr, 1, 1, nullptr);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(WaitForSingleObject(s, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(s, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  CloseHandle(s);
  EXPECT_EQ(CreateSemaphoreW(nullptr, 1, 1, L"named"), nullptr) << "only the runtime's kind";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CALL_NOT_IMPLEMENTED));
}

namespace {
// Cancels the file dialog as soon as it is up.
UINT_PTR CALLBACK CancelAtOnce(HWND child, UINT message, WPARAM, LPARAM) {
  if (message == WM_INITDIALOG) PostMessageA(GetParent(child), WM_COMMAND, IDCANCEL, 0);
  return 0;
}
}  // namespace

// Open and Save share the one path that sets the size.
TEST(SystemPrompts, FileDialogsGetTheRecordSizeOfWindows95) {
  CSystemPrompts system;
  char file[MAX_PATH] = "";
  OPENFILENAMEA ofn = {};
  ofn.lStructSize = sizeof(ofn);  // the longer record of later systems
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof(file);
  ofn.Flags = OFN_EXPLORER | OFN_ENABLEHOOK;
  ofn.lpfnHook = CancelAtOnce;
  EXPECT_FALSE(system.GetOpenFileName(ofn));
  EXPECT_EQ(CommDlgExtendedError(), 0u) << "cancelled, not refused";
  EXPECT_EQ(ofn.lStructSize, static_cast<DWORD>(OPENFILENAME_SIZE_VERSION_400A));
}
