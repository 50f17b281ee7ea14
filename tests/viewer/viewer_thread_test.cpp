// A viewer in its own thread, started as the launcher starts it: its window and title, the
// start line, an edit saved to disk, the questions before closing, and the bar's list.
#include <gtest/gtest.h>
#include <windows.h>
#include <richedit.h>

#include <fstream>
#include <sstream>

#include "framework_res.h"
#include "scripted_prompts.h"
#include "tarnwapp.h"
#include "tarnwdlg.h"
#include "test_env.h"
#include "viewer_text.h"
#include "viewer_thread.h"

// Drives viewers that run in threads of their own from the outside: a test writes a file, starts a
// viewer through the bar's thread list, steers its window with messages, then checks the file on
// disk and the recorded prompts. The viewer works in parallel, so the effects of posted messages
// are polled for with WaitFor. Answers to prompts are queued before the command that raises them.
// Tear-down waits for the viewer to leave the list, because the bar holding that list is destroyed
// next.
CTarnwApp theApp;

namespace {

// Binary mode keeps CR LF as stored; a file that cannot be opened gives an empty string.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Waits (bounded) until ready() holds, pumping this thread's messages.
template <class F>
bool WaitFor(F ready, int ms = 10000) {
  // Just the sleeps count toward the limit: 10000 ms allows 500 rounds, plus whatever time ready()
  // and the pumping take.
  for (int waited = 0; waited < ms; waited += 20) {
    if (ready()) return true;
    PumpWaitingMessages();
    Sleep(20);
  }
  return ready();
}

class ViewerThreadTest : public testing::Test {
 protected:
  void SetUp() override { dir = MakeTestDir(); }
  void TearDown() override {
    // Posted, not sent, so this thread does not block while the viewer closes. The test may have
    // closed the window already.
    if (window && IsWindow(window)) PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    WaitFor([&] { return ListEmpty(); });
  }
  // Starts a viewer for path as the launcher does; returns its window.
  HWND Start(const std::string& path, int line, int readOnly = 0) {
    ViewerLaunch launch;
    launch.path = path;
    launch.startLine = line;
    launch.readOnly = readOnly;
    launch.fontName = "Courier";
    CViewerThreadBase* thread = CreateViewerThread(bar.ContextForWindows(), launch);
    // The viewer is listed before its thread starts, so the list cannot look empty merely because
    // the thread is slow to run.
    bar.m_threads.AddViewer(thread);
    EXPECT_TRUE(thread->CreateThread());
    const std::string title = ViewerTitle(path) + " - Tarnwick";
    WaitFor([&] { return (window = FindWindowA(nullptr, title.c_str())) != nullptr; });
    EXPECT_NE(window, nullptr) << title;
    // Looked up once: opening another file can replace the control, and this handle is then stale.
    edit = window ? GetDlgItem(window, 0xE900) : nullptr;  // the view
    return window;
  }
  bool ListEmpty() { return bar.m_threads.Count(CBarThreadLists::kViewers) == 0; }
  long CaretLine() {
    CHARRANGE r = {};
    SendMessageA(edit, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&r));
    return static_cast<long>(SendMessageA(edit, EM_EXLINEFROMCHAR, 0, r.cpMin));
  }

  CTarnwDlg bar;
  CScriptedPrompts prompts;
  std::string dir;
  HWND window = nullptr, edit = nullptr;
};

TEST_F(ViewerThreadTest, OpensAtTheStartLineSavesAnEditAndLeavesTheList) {
  std::string text;
  for (int i = 1; i <= 200; ++i) text += "line " + std::to_string(i) + "\r\n";
  std::string path = WriteTestFile(dir, "LINES.TXT", text);
  ASSERT_NE(Start(path, 120), nullptr);
  EXPECT_FALSE(ListEmpty());
  SetForegroundWindow(window);
  // The caret goes to the start line when the text gets the focus. Windows may refuse
  // SetForegroundWindow, so the focus message is posted as well.
  PostMessageA(window, WM_SETFOCUS, 0, 0);
  EXPECT_TRUE(WaitFor([&] { return CaretLine() == 119; })) << CaretLine();
  // 200 line ends make 201 lines, the last one empty.
  EXPECT_EQ(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 201);

  SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("EDITED "));
  PostMessageA(window, WM_COMMAND, 57603, 0);  // Save
  EXPECT_TRUE(WaitFor([&] { return Read(path).find("EDITED line 120\r\n") != std::string::npos; }));
  PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(WaitFor([&] { return ListEmpty() && !IsWindow(window); }));
  // Records()[0] is evaluated just on failure, when there is a record to show.
  EXPECT_TRUE(prompts.Records().empty()) << prompts.Records()[0].text;
  std::string saved = Read(path);
  EXPECT_EQ(saved.find("line 1\r\nline 2\r\n"), 0u);
  EXPECT_NE(saved.find("line 200\r\n"), std::string::npos);
}

TEST_F(ViewerThreadTest, ClosingAsksBeforeEditsAreLost) {
  std::string path = WriteTestFile(dir, "KEEP.TXT", "keep\r\n");
  ASSERT_NE(Start(path, 0), nullptr);
  SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("more "));
  prompts.AnswerMessage(IDCANCEL);
  PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(WaitFor([&] { return prompts.Records().size() == 1; }));
  PumpWaitingMessages();
  EXPECT_TRUE(IsWindow(window)) << "Cancel keeps the viewer";
  EXPECT_EQ(prompts.MessageTexts(), (std::vector<std::string>{"Save changes to " + path + "?"}));
  // The edit is still unsaved after Cancel, so the second close asks again and needs an answer of
  // its own.
  prompts.AnswerMessage(IDNO);
  PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(WaitFor([&] { return ListEmpty() && !IsWindow(window); }));
  EXPECT_EQ(Read(path), "keep\r\n");
}

TEST_F(ViewerThreadTest, OpenAsksBeforeUnsavedEditsGo) {
  std::string first = WriteTestFile(dir, "FIRST.TXT", "first\r\n");
  std::string second = WriteTestFile(dir, "SECOND.TXT", "second\r\n");
  ASSERT_NE(Start(first, 0), nullptr);
  SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("edit "));
  auto text = [&] {
    // The view's control as it is now: a load puts an empty one in place of one with text.
    char buffer[64] = {};
    SendMessageA(GetDlgItem(window, IDW_PANE_FIRST), WM_GETTEXT, sizeof(buffer), reinterpret_cast<LPARAM>(buffer));
    return std::string(buffer);
  };
  // The file dialog comes before the save question, so both answers are queued; the check of
  // records[0] below confirms that order.
  prompts.AnswerFile(second, false);
  prompts.AnswerMessage(IDCANCEL);
  PostMessageA(window, WM_COMMAND, 57601, 0);
  EXPECT_TRUE(WaitFor([&] { return prompts.MessageTexts().size() == 1; }));
  PumpWaitingMessages();
  EXPECT_EQ(text().rfind("edit first", 0), 0u) << "Cancel keeps the edits";

  prompts.AnswerFile(second, false);
  prompts.AnswerMessage(IDNO);
  PostMessageA(window, WM_COMMAND, 57601, 0);
  EXPECT_TRUE(WaitFor([&] { return text().rfind("second", 0) == 0; })) << text();
  auto records = prompts.Records();
  ASSERT_GE(records.size(), 2u);
  EXPECT_EQ(records[0].kind, "open");
  EXPECT_EQ(Read(first), "first\r\n");
}

}  // namespace
