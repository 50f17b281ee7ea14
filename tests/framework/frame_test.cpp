// Frames, documents, views and the single-document template: routing, command UI,
// accelerators, captions, closing, layout around the view, and the defects of the
// message handling (accelerators, objects deleted in their last message, thread start).
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <stdexcept>

#include "app.h"
#include "ddx.h"
#include "dialog.h"
#include "doctemplate.h"
#include "document.h"
#include "frame.h"
#include "frame_test_ids.h"
#include "scripted_prompts.h"
#include "thread.h"
#include "view.h"
#include "window_harness.h"

namespace {

// Shared log of the handlers that ran, in order. Each one appends a word and a blank, so comparing
// the whole string also shows a handler that ran twice or should not have run. SetUp clears it for
// the fixture's tests.
std::string g_trace;

class CTestApp : public CWinApp {
 protected:
  // The class's own rows are tried first and the base class only if none of them took the message.
  // The other test classes chain their maps in the same way.
  bool OnWndMsg(UINT m, WPARAM w, LPARAM l, LRESULT& r) override {
    static const MessageMapEntry<CTestApp> map[] = {
        OnCommand(ID_APP_COMMAND, &CTestApp::OnAppCommand),
    };
    return DispatchMessageMap(this, map, m, w, l, r) || CWinApp::OnWndMsg(m, w, l, r);
  }

 private:
  void OnAppCommand() { g_trace += "app "; }
};
CTestApp theApp;

class CTestDoc : public CDocument {
 public:
  bool m_gammaOn = true;
  int m_saves = 0;
  int m_news = 0;
  BOOL m_saveResult = TRUE;

  BOOL OnNewDocument() override {
    ++m_news;
    return CDocument::OnNewDocument();
  }
  // Writes no file. It logs the path, and clears the modified flag only if the save is to succeed,
  // so a failed save leaves the document modified.
  BOOL OnSaveDocument(const char* path) override {
    ++m_saves;
    g_trace += std::string("save:") + path + " ";
    if (m_saveResult) SetModifiedFlag(FALSE);
    return m_saveResult;
  }

 protected:
  bool OnWndMsg(UINT m, WPARAM w, LPARAM l, LRESULT& r) override {
    static const MessageMapEntry<CTestDoc> map[] = {
        OnCommand(ID_BETA, &CTestDoc::OnBeta),
        OnCommand(ID_SHARED, &CTestDoc::OnShared),
        OnUpdate(ID_GAMMA, &CTestDoc::OnUpdateGamma),
    };
    return DispatchMessageMap(this, map, m, w, l, r) || CDocument::OnWndMsg(m, w, l, r);
  }

 private:
  void OnBeta() { g_trace += "doc "; }
  void OnShared() { g_trace += "doc-shared "; }
  // The check mark and the text are set on every update, while the enabled state follows
  // m_gammaOn. A test can thus change one state and read the menu again.
  void OnUpdateGamma(CCmdUI* ui) {
    ui->Enable(m_gammaOn);
    ui->SetCheck(1);
    ui->SetText("Gamma &now");
  }
};

class CTestView : public CView {
 public:
  int m_initialUpdates = 0;
  void OnInitialUpdate() override {
    ++m_initialUpdates;
    CView::OnInitialUpdate();
  }

 protected:
  bool OnWndMsg(UINT m, WPARAM w, LPARAM l, LRESULT& r) override {
    static const MessageMapEntry<CTestView> map[] = {
        OnCommand(ID_ALPHA, &CTestView::OnAlpha),
        OnCommand(ID_SHARED, &CTestView::OnShared),
        OnCommandRange(ID_RANGE_FIRST, ID_RANGE_LAST, &CTestView::OnRange),
        OnCommand(ID_THROW, &CTestView::OnThrow),
    };
    return DispatchMessageMap(this, map, m, w, l, r) || CView::OnWndMsg(m, w, l, r);
  }

 private:
  void OnAlpha() { g_trace += "view "; }
  // The view, the document and the frame each handle ID_SHARED with a different word, so the trace
  // names the one that the route reached first.
  void OnShared() { g_trace += "view-shared "; }
  // Logs the offset from the start of the range, so "range0" and "range1" show that the handler
  // receives the actual command id.
  void OnRange(UINT id) { g_trace += "range" + std::to_string(id - ID_RANGE_FIRST) + " "; }
  // Lets an exception leave the handler, to be caught by the message handling around it.
  void OnThrow() { throw std::bad_alloc(); }
};

// A checked heap for frames: a deleted frame's memory is kept, filled with a pattern, so a
// write into it afterwards shows.
constexpr unsigned char kFreedByte = 0xDD;
// Describes the last frame deleted. A null address means none has been deleted since SetUp, and
// another deletion overwrites the record.
struct FreedBlock {
  void* at = nullptr;
  size_t size = 0;
} g_freed;

// An empty record passes too, so a caller must first check that g_freed.at is the expected frame.
bool FreedBlockUntouched() {
  const unsigned char* p = static_cast<const unsigned char*>(g_freed.at);
  for (size_t i = 0; i < g_freed.size; ++i)
    if (p[i] != kFreedByte) return false;
  return true;
}

class CTestFrame : public CFrameWnd {
 public:
  static void* operator new(size_t size) { return ::operator new(size); }
  // Runs after the destructors, so filling the block destroys nothing still in use. As the block
  // is not given back, no later frame can get the same address, and comparing addresses with
  // g_freed.at stays meaningful.
  static void operator delete(void* p, size_t size) {
    std::memset(p, kFreedByte, size);
    g_freed = {p, size};  // kept, not freed: the test reads it
  }
  bool m_aliveAfterDestroy = false;

 protected:
  bool OnWndMsg(UINT m, WPARAM w, LPARAM l, LRESULT& r) override {
    static const MessageMapEntry<CTestFrame> map[] = {
        OnCommand(ID_DELTA, &CTestFrame::OnDelta),
        OnCommand(ID_SHARED, &CTestFrame::OnShared),
        OnCommand(ID_CLOSE_SELF, &CTestFrame::OnCloseSelf),
    };
    return DispatchMessageMap(this, map, m, w, l, r) || CFrameWnd::OnWndMsg(m, w, l, r);
  }

 private:
  // The guard lives until the handler returns, so the WM_CLOSE sent inside it comes back with the
  // window still open. The trace then reads "frame still-open ", and the close itself is left for
  // the message loop.
  void OnDelta() {
    g_trace += "frame ";
    CBusyGuard busy(*this);
    SendMessage(WM_CLOSE);  // deferred while the command runs
    g_trace += IsWindow() ? "still-open " : "closed ";
  }
  void OnShared() { g_trace += "frame-shared "; }
  // DestroyWindow sends its messages from within this WM_COMMAND, so the window's last message
  // arrives while the handler is still on the stack. If the object were deleted there, the store
  // below would land in the filled block and change its pattern.
  void OnCloseSelf() {
    DestroyWindow();
    // The object must outlive its running message.
    m_aliveAfterDestroy = g_freed.at != this;
  }
};

// Keeps each text in order, so a test can check the prompts shown in between as well as the last
// one.
struct CRecordingStatus : IStatusDisplay {
  std::vector<std::string> texts;
  void ShowMessageText(const std::string& text) override { texts.push_back(text); }
};

// A bar that takes a strip at the top and, at idle, asks the route about one command.
struct CStripBar : IFrameBar {
  int height = 20;
  RECT taken = {};
  UINT id = ID_GAMMA;
  int updates = 0;
  bool enabled = false;
  // Passes the state on to the base class and copies it into the bar's flag. The pointer must be
  // set before DoUpdate, since Enable writes through it.
  struct Element : CCmdUI {
    bool* enabled;
    void Enable(BOOL on) override {
      CCmdUI::Enable(on);
      *enabled = on != FALSE;
    }
  };
  // The rectangle is shared by those that take part in the layout: each cuts off its part and
  // leaves the rest. With a height of 20 and a top of 0, the bar takes 0 to 20 and the remainder
  // starts at 20.
  void TakeLayoutSpace(RECT& free) override {
    taken = {free.left, free.top, free.right, free.top + height};
    free.top += height;
  }
  // Builds a new element for each pass, so no state is carried over from the previous one. Passing
  // the frame as the target lets the view, document and frame answer for the command.
  void UpdateCommandUI(CFrameWnd& frame) override {
    ++updates;
    Element e;
    e.enabled = &enabled;
    e.m_nID = id;
    e.DoUpdate(&frame, true);
  }
};

class FrameTest : public testing::Test {
 protected:
  void SetUp() override {
    g_trace.clear();
    g_freed = {};
    // The template gets functions that make its three objects, so each opened document is built
    // from the test classes. This is what makes the static casts in Open and FrameOf valid.
    m_template = std::make_unique<CSingleDocTemplate>(
        IDR_TEST, [] { return std::make_unique<CTestDoc>(); },
        [] { return std::make_unique<CTestFrame>(); },
        [] { return std::make_unique<CTestView>(); });
  }
  // The template goes first, taking its windows with it. The messages still waiting are then
  // removed, so that they do not reach the next test.
  void TearDown() override {
    m_template.reset();
    PumpWaitingMessages();
  }

  // A null path asks for a new document. The check here does not end the test, so callers assert
  // the result before they use it.
  CTestDoc* Open() {
    CTestDoc* doc = static_cast<CTestDoc*>(m_template->OpenDocumentFile(nullptr, TRUE));
    EXPECT_NE(doc, nullptr);
    return doc;
  }
  // The document must still have a view, because the frame is found through it.
  static CTestFrame* FrameOf(CDocument* doc) {
    return static_cast<CTestFrame*>(doc->GetFirstView()->GetParentFrame());
  }
  // PeekMessageA returns when the queue is empty instead of waiting. The limit of 200 keeps a
  // window that goes on posting messages from hanging the test.
  static void PumpWaitingMessages() {
    MSG msg;
    for (int n = 0; n < 200 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++n) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }

  std::unique_ptr<CSingleDocTemplate> m_template;
};

TEST_F(FrameTest, CommandsRouteViewDocumentFrameApplication) {
  CTestDoc* doc = Open();
  ASSERT_TRUE(doc);
  HWND frame = FrameOf(doc)->m_hWnd;
  // Each command has a handler at a different place on the route. ID_SHARED has three, and only
  // the view's may run because it is asked first.
  for (UINT id : {ID_ALPHA, ID_BETA, ID_APP_COMMAND, ID_SHARED, ID_RANGE_FIRST, ID_RANGE_LAST})
    SendMessageA(frame, WM_COMMAND, MAKEWPARAM(id, 0), 0);
  EXPECT_EQ(g_trace, "view doc app view-shared range0 range1 ");
}

// Defect: a command row matched only code 0, so accelerators (code 1) reached nothing.
TEST_F(FrameTest, AcceleratorsReachTheirHandlers) {
  CTestDoc* doc = Open();
  ASSERT_TRUE(doc);
  HWND frame = FrameOf(doc)->m_hWnd;
  // The high word 1 with no control window in the last argument is what Windows sends for an
  // accelerator.
  SendMessageA(frame, WM_COMMAND, MAKEWPARAM(ID_BETA, 1), 0);
  EXPECT_EQ(g_trace, "doc ");

  g_trace.clear();
  // The key is posted, not sent, because accelerators are translated in the thread's message loop
  // before a message is dispatched. The loop must therefore run before the trace is checked.
  PostKey(doc->GetFirstView()->m_hWnd, VK_F5);
  PumpThroughThread(theApp);
  EXPECT_EQ(g_trace, "view ") << "the frame's accelerator table translated F5";

  // A control's notification with code 1 (a selection change) is no command.
  g_trace.clear();
  // CBN_SELCHANGE is also 1, so the code alone cannot tell this from an accelerator. The window
  // handle in the last argument makes the difference.
  SendMessageA(frame, WM_COMMAND, MAKEWPARAM(ID_ALPHA, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(doc->GetFirstView()->m_hWnd));
  EXPECT_EQ(g_trace, "");
}

TEST_F(FrameTest, MenuItemsTakeTheStatesOfTheirUpdateHandlers) {
  CTestDoc* doc = Open();
  ASSERT_TRUE(doc);
  HWND frame = FrameOf(doc)->m_hWnd;
  // The result is a copy of the item's state at this moment, so the item is read again after
  // m_gammaOn changes.
  MenuItemState gamma = ReadMenuItem(frame, ID_GAMMA);
  ASSERT_TRUE(gamma.found);
  EXPECT_TRUE(gamma.enabled);
  EXPECT_TRUE(gamma.checked);
  EXPECT_EQ(gamma.text, "Gamma &now");
  doc->m_gammaOn = false;
  EXPECT_FALSE(ReadMenuItem(frame, ID_GAMMA).enabled);
  EXPECT_TRUE(ReadMenuItem(frame, ID_ALPHA).enabled) << "a command handler enables";
  EXPECT_TRUE(ReadMenuItem(frame, ID_RANGE_LAST).enabled) << "a range handler enables";
  EXPECT_FALSE(ReadMenuItem(frame, ID_UNHANDLED).enabled) << "no handler anywhere";
}

TEST_F(FrameTest, IdlePassUpdatesBarsAndLayoutGivesTheViewTheRest) {
  CTestDoc* doc = Open();
  ASSERT_TRUE(doc);
  CTestFrame* frame = FrameOf(doc);
  CStripBar bar;
  frame->AddBar(&bar);
  frame->RecalcLayout();
  RECT client, view;
  GetClientRect(frame->m_hWnd, &client);
  GetWindowRect(doc->GetFirstView()->m_hWnd, &view);
  // The view's rectangle is in screen coordinates and the client rectangle is not. A RECT is
  // converted as two points, its corners.
  MapWindowPoints(nullptr, frame->m_hWnd, reinterpret_cast<POINT*>(&view), 2);
  EXPECT_EQ(bar.taken.bottom, client.top + 20);
  EXPECT_EQ(view.top, client.top + 20);
  EXPECT_EQ(view.bottom, client.bottom);

  frame->OnIdleUpdateCmdUI();
  // At least one, not exactly one, since opening the frame or laying it out may update the bars
  // too.
  EXPECT_GE(bar.updates, 1);
  EXPECT_TRUE(bar.enabled);
  doc->m_gammaOn = false;
  frame->OnIdleUpdateCmdUI();
  EXPECT_FALSE(bar.enabled) << "the document's update handler decided";
  bar.id = ID_UNHANDLED;
  // Set to true by hand so that the false below must come from this pass. It was already false
  // from the step before.
  bar.enabled = true;
  frame->OnIdleUpdateCmdUI();
  EXPECT_FALSE(bar.enabled);
  // The frame outlives the bar, which is a local variable, so it must give up the pointer before
  // the test returns.
  frame->RemoveBar(&bar);
}

TEST_F(FrameTest, CaptionIsTheDocumentTitleAndTheTemplatesFirstField) {
  CTestDoc* doc = Open();
  ASSERT_TRUE(doc);
  CTestFrame* frame = FrameOf(doc);
  EXPECT_EQ(frame->GetWindowText(), "Untitled - FrameTest");
  // A path shows as its file name in the caption, while a title set directly, as below, is shown
  // unchanged even if it looks like a path.
  doc->SetPathName("C:\\DATA\\NOTES.TXT");
  EXPECT_EQ(frame->GetWindowText(), "NOTES.TXT - FrameTest");
  doc->SetTitle("C:\\DATA\\NOTES.TXT");
  EXPECT_EQ(frame->GetWindowText(), "C:\\DATA\\NOTES.TXT - FrameTest");
}

TEST_F(FrameTest, MenuSelectionShowsPromptsAndReadyWhenTheMenuCloses) {
  CTestDoc* doc = Open();
  ASSERT_TRUE(doc);
  CTestFrame* frame = FrameOf(doc);
  CRecordingStatus status;
  frame->SetStatusDisplay(&status);
  HMENU menu = GetSubMenu(GetMenu(frame->m_hWnd), 0);
  frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_ALPHA, MF_STRING), reinterpret_cast<LPARAM>(menu));
  frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_BETA, MF_STRING), reinterpret_cast<LPARAM>(menu));
  // Flags of 0xFFFF with a null menu are how Windows reports that the menu was closed.
  frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  EXPECT_EQ(status.texts, (std::vector<std::string>{"Run alpha", "Run beta", "Ready"}));
  EXPECT_EQ(CommandTip(ID_ALPHA), "Alpha");
  // The display is a local variable and the frame lives on until TearDown, so the pointer is
  // withdrawn here.
  frame->SetStatusDisplay(nullptr);
}

TEST_F(FrameTest, CloseAsksTheStandardSaveQuestion) {
  CScriptedPrompts prompts;
  prompts.SetStrict();
  CTestDoc* doc = Open();
  ASSERT_TRUE(doc);
  HWND frame = FrameOf(doc)->m_hWnd;
  doc->SetModifiedFlag();

  prompts.AnswerMessage(IDCANCEL);
  // The message is sent, so the question has been asked and answered by the time this returns.
  SendMessageA(frame, WM_CLOSE, 0, 0);
  ASSERT_TRUE(IsWindow(frame));
  EXPECT_TRUE(theApp.CloseRefused()) << "the refusal is marked for other threads";
  ASSERT_EQ(prompts.MessageTexts(), (std::vector<std::string>{"Save changes to Untitled?"}));
  // The mask keeps the button set and drops icon and default button bits, which this test leaves
  // open.
  EXPECT_EQ(prompts.Records()[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNOCANCEL));

  // Yes with a path saves to it; the frame and the document go.
  doc->SetPathName("C:\\x.txt");
  // The earlier Cancel left the document modified, so this close asks again. Afterwards the
  // document is gone, and the test looks only at the window handle, the trace and the template.
  prompts.AnswerMessage(IDYES);
  SendMessageA(frame, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_FALSE(theApp.CloseRefused()) << "cleared by the next request";
  EXPECT_EQ(g_trace, "save:C:\\x.txt ");
  EXPECT_EQ(m_template->GetDocument(), nullptr);
}

TEST_F(FrameTest, SaveQuestionYesWithoutPathAsksForAName) {
  CScriptedPrompts prompts;
  prompts.SetStrict();
  CTestDoc* doc = Open();
  ASSERT_TRUE(doc);
  HWND frame = FrameOf(doc)->m_hWnd;
  doc->SetModifiedFlag();
  // Two answers are prepared because one close leads to two prompts: Yes to the question, then a
  // cancelled file dialog. The cancel must carry back through the save to the close.
  prompts.AnswerMessage(IDYES);
  prompts.CancelNextDialog();
  SendMessageA(frame, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(frame)) << "Save As cancelled: the frame stays";
  ASSERT_EQ(prompts.Records().size(), 2u);
  EXPECT_EQ(prompts.Records()[1].kind, "save");
  EXPECT_EQ(prompts.Records()[1].text, "Text Files|*.txt|All Files (*.*)|*.*|");

  // The failed save left the document modified, so the question comes a second time. The empty
  // trace at the end covers both closes.
  prompts.AnswerMessage(IDNO);
  SendMessageA(frame, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_EQ(g_trace, "") << "No saves nothing";
}

TEST_F(FrameTest, NewDocumentAsksFirstAndReusesFrameAndView) {
  CScriptedPrompts prompts;
  prompts.SetStrict();
  CTestDoc* doc = Open();
  ASSERT_TRUE(doc);
  CTestView* view = static_cast<CTestView*>(doc->GetFirstView());
  EXPECT_EQ(view->m_initialUpdates, 1);
  doc->SetModifiedFlag();
  prompts.AnswerMessage(IDCANCEL);
  // Cancel gives a null result and leaves the open document alone: OnNewDocument has still run
  // once and the changes are still there.
  EXPECT_EQ(m_template->OpenDocumentFile(nullptr), nullptr);
  EXPECT_EQ(doc->m_news, 1);
  EXPECT_TRUE(doc->IsModified());

  prompts.AnswerMessage(IDNO);
  // The same document object is emptied and used again, so pointers to it and to its view stay
  // valid.
  EXPECT_EQ(m_template->OpenDocumentFile(nullptr), doc);
  EXPECT_EQ(doc->m_news, 2);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(doc->GetFirstView(), view);
  EXPECT_EQ(view->m_initialUpdates, 2) << "the view's initial update runs again";

  m_template->CloseAllDocuments(FALSE);
  EXPECT_EQ(m_template->GetDocument(), nullptr);
  // The two records are the questions of the two calls above.
  EXPECT_EQ(prompts.Records().size(), 2u) << "closing all asks nothing";
}

// Defect: the saved current message lived in the object and was written back after the
// object had deleted itself in its last message.
TEST_F(FrameTest, FrameClosingItselfIsDeletedOnlyAfterItsLastMessage) {
  CTestDoc* doc = Open();
  ASSERT_TRUE(doc);
  CTestFrame* frame = FrameOf(doc);
  // The handle is copied first because the frame must not be read once it has deleted itself.
  // After that its pointer serves only as an address to compare.
  HWND h = frame->m_hWnd;
  SendMessageA(h, WM_COMMAND, MAKEWPARAM(ID_CLOSE_SELF, 0), 0);
  EXPECT_FALSE(IsWindow(h));
  // This must hold before the pattern is looked at, since an empty record would pass that check.
  ASSERT_EQ(g_freed.at, static_cast<void*>(frame)) << "the frame deleted itself";
  EXPECT_TRUE(FreedBlockUntouched()) << "nothing was written into the deleted frame";
  // Its view left the document as its window went.
  EXPECT_EQ(doc->GetViews().size(), 0u);
}

TEST_F(FrameTest, BusyGuardDefersCloseUntilTheCommandReturns) {
  CTestDoc* doc = Open();
  ASSERT_TRUE(doc);
  HWND frame = FrameOf(doc)->m_hWnd;
  SendMessageA(frame, WM_COMMAND, MAKEWPARAM(ID_DELTA, 0), 0);
  EXPECT_EQ(g_trace, "frame still-open ");
  ASSERT_TRUE(IsWindow(frame));
  // The deferred close waits in the queue, so the window is still there until the messages are
  // pumped.
  PumpWaitingMessages();
  EXPECT_FALSE(IsWindow(frame)) << "the deferred close ran after the command";
}

TEST_F(FrameTest, ExceptionInAHandlerIsReportedAndTheWindowGoesOn) {
  CScriptedPrompts prompts;
  prompts.SetStrict();
  prompts.AnswerMessage(IDOK);
  CTestDoc* doc = Open();
  ASSERT_TRUE(doc);
  HWND frame = FrameOf(doc)->m_hWnd;
  // The exception must be caught before it leaves the window procedure, so the call returns
  // normally. The next command then proves that the window still handles messages.
  SendMessageA(frame, WM_COMMAND, MAKEWPARAM(ID_THROW, 0), 0);
  EXPECT_EQ(prompts.MessageTexts(), (std::vector<std::string>{"Out of memory."}));
  SendMessageA(frame, WM_COMMAND, MAKEWPARAM(ID_ALPHA, 0), 0);
  EXPECT_EQ(g_trace, "view ");
}

// Defect: the key walk followed owners, so a frame's accelerators fired while typing in a
// dialog it owns.
TEST_F(FrameTest, KeysInAnOwnedDialogDoNotReachTheFramesAccelerators) {
  CTestDoc* doc = Open();
  ASSERT_TRUE(doc);
  CTestFrame* frame = FrameOf(doc);
  // The dialog has the frame as its owner, not as its parent in the child window sense. A key
  // typed in its edit control must stop at the dialog when the thread looks for accelerators.
  CDialog owned(IDD_MODELESS, frame);
  ASSERT_TRUE(owned.Create());
  HWND edit = owned.GetDlgItem(1001);
  PostKey(edit, VK_F5);
  PumpThroughThread(theApp);
  EXPECT_EQ(g_trace, "");
  // The thread's list of modeless dialogs gives it its keyboard handling: Escape cancels.
  PostKey(edit, VK_ESCAPE);
  PumpThroughThread(theApp);
  EXPECT_FALSE(owned.IsWindow());
}

// A button whose object takes its own clicks, reflected from the parent.
class CSelfClickButton : public CWnd {
 public:
  int clicks = 0;
  int notifies = 0;

 protected:
  bool OnWndMsg(UINT m, WPARAM w, LPARAM l, LRESULT& r) override {
    static const MessageMapEntry<CSelfClickButton> map[] = {
        OnReflectedControl(BN_CLICKED, &CSelfClickButton::OnClicked),
        OnReflectedNotify(NM_CLICK, &CSelfClickButton::OnNotifyClick),
    };
    return DispatchMessageMap(this, map, m, w, l, r) || CWnd::OnWndMsg(m, w, l, r);
  }

 private:
  void OnClicked() { ++clicks; }
  // The value 5 has no use of its own; it shows that a reflected handler's result travels back
  // through the parent to the sender of WM_NOTIFY.
  LRESULT OnNotifyClick(WPARAM, LPARAM) {
    ++notifies;
    return 5;
  }
};

TEST_F(FrameTest, ChildNotificationsAreReflectedToTheChildsObject) {
  CTestDoc* doc = Open();
  ASSERT_TRUE(doc);
  CTestView* view = static_cast<CTestView*>(doc->GetFirstView());
  // The button has the id of a command the view handles, so a click that was not reflected would
  // leave "view " in the trace.
  HWND button = CreateWindowExA(0, "BUTTON", "b", WS_CHILD | BS_PUSHBUTTON, 0, 0, 10, 10,
                                view->m_hWnd, reinterpret_cast<HMENU>(ID_ALPHA), nullptr, nullptr);
  CSelfClickButton object;
  // Reflection needs an object tied to the child's window, and subclassing makes that tie for a
  // button created directly.
  ASSERT_TRUE(object.SubclassWindow(button));
  view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_ALPHA, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  EXPECT_EQ(object.clicks, 1);
  EXPECT_EQ(g_trace, "") << "the child took it: the view's command row did not run";
  // Common control notification codes are negative and the field is unsigned, hence the cast.
  NMHDR hdr = {button, ID_ALPHA, static_cast<UINT>(NM_CLICK)};
  EXPECT_EQ(view->SendMessage(WM_NOTIFY, ID_ALPHA, reinterpret_cast<LPARAM>(&hdr)), 5);
  EXPECT_EQ(object.notifies, 1);
  // The window goes while its object still exists, because the object is a local variable that
  // ends with the test.
  DestroyWindow(button);
}

class CTestForm : public CFormView {
 public:
  CTestForm() : CFormView(IDD_FORM) {}
  std::string m_text = "initial";
  int m_starts = 0;

 protected:
  // One line serves both directions, and the exchange object decides which. The initial update
  // uses it to put "initial" into the edit control.
  void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, 1001, m_text); }
  bool OnWndMsg(UINT m, WPARAM w, LPARAM l, LRESULT& r) override {
    static const MessageMapEntry<CTestForm> map[] = {
        OnCommand(IDC_START, &CTestForm::OnStart),
        OnCommand(ID_ALPHA, &CTestForm::OnAlpha),
    };
    return DispatchMessageMap(this, map, m, w, l, r) || CFormView::OnWndMsg(m, w, l, r);
  }

 private:
  void OnStart() { ++m_starts; }
  void OnAlpha() { g_trace += "form "; }
};

TEST_F(FrameTest, FormViewTakesTheFramesKeysThenDialogKeys) {
  // Replaces the fixture's template before anything is opened, so the form takes the place of the
  // plain view.
  m_template = std::make_unique<CSingleDocTemplate>(
      IDR_TEST, [] { return std::make_unique<CTestDoc>(); },
      [] { return std::make_unique<CTestFrame>(); }, [] { return std::make_unique<CTestForm>(); });
  CTestDoc* doc = Open();
  ASSERT_TRUE(doc);
  CTestForm* form = static_cast<CTestForm*>(doc->GetFirstView());
  char text[64] = {};
  GetDlgItemTextA(form->m_hWnd, 1001, text, sizeof(text));
  EXPECT_STREQ(text, "initial") << "the initial update showed the members";

  HWND edit = form->GetDlgItem(1001);
  // The key goes to an edit control inside the form, so the search for accelerators has to climb
  // from the control through the view to the frame.
  PostKey(edit, VK_F5);
  PumpThroughThread(theApp);
  EXPECT_EQ(g_trace, "form ") << "the frame's accelerator, routed to the view";
  // Enter is not taken by the frame's accelerators, so it falls through to the dialog keys of the
  // form.
  PostKey(edit, VK_RETURN);
  PumpThroughThread(theApp);
  EXPECT_EQ(form->m_starts, 1) << "Enter pressed the default button";
}

// A thread with a frame of its own, as the viewer, Find and Grep windows have.
class CFrameThread : public CWinThread {
 public:
  HANDLE m_handleSeen = nullptr;
  DWORD m_idSeen = 0;
  bool m_throw = false;
  // Runs on the new thread. The handle and id are copied before anything else, so they show what
  // was set when the thread began, and the exception comes after that.
  BOOL InitInstance() override {
    m_handleSeen = m_hThread;
    m_idSeen = m_nThreadID;
    if (m_throw) throw std::bad_alloc();
    // Windows belong to the thread that creates them, so the template must open its document here
    // and not in the constructor.
    m_template = std::make_unique<CSingleDocTemplate>(
        IDR_TEST, [] { return std::make_unique<CTestDoc>(); },
        [] { return std::make_unique<CTestFrame>(); },
        [] { return std::make_unique<CTestView>(); });
    CDocument* doc = m_template->OpenDocumentFile(nullptr);
    if (!doc) return FALSE;
    m_pMainWnd = doc->GetFirstView()->GetParentFrame();
    return TRUE;
  }
  // The template is released on the thread that made its windows, as a window can be destroyed
  // only by its own thread.
  int ExitInstance() override {
    m_template.reset();
    return 0;
  }
  std::unique_ptr<CSingleDocTemplate> m_template;
};

// Defect: handle and id were stored after the thread had started (and could have ended).
TEST(FrameThread, StartsWithItsFieldsSetAndPublishesItsWindow) {
  CFrameThread thread;
  // The object is on the stack and is read after its thread has ended, so the thread must not
  // delete it.
  thread.m_bAutoDelete = FALSE;
  HWND frame = StartUiThreadAndWait(&thread);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(thread.m_handleSeen, thread.m_hThread);
  EXPECT_EQ(thread.m_idSeen, GetWindowThreadProcessId(frame, nullptr));
  EXPECT_EQ(GetWindowThreadProcessId(frame, nullptr), thread.m_nThreadID);

  // The menu state as the frame's own thread computes it.
  EXPECT_TRUE(ReadMenuItem(frame, ID_GAMMA).checked);
  std::string caption;
  // The lambda writes to a local variable by reference, so the caption may be read only because
  // the call returns after the lambda has run on the window's thread.
  RunOnWindowThread(frame, [&] { caption = CWnd::FromHandle(frame)->GetWindowText(); });
  EXPECT_EQ(caption, "Untitled - FrameTest");

  // Posted so that the close goes through the other thread's message loop, as a click on the close
  // button would.
  PostMessageA(frame, WM_SYSCOMMAND, SC_CLOSE, 0);
  // The thread uses the object declared in this test, so the test may not go on to its end before
  // the thread has.
  ASSERT_TRUE(WaitForThreadEnd(thread.m_hThread));
  EXPECT_EQ(thread.GetMainWndHandle(), nullptr) << "the handle is withdrawn when the window goes";
}

TEST(FrameThread, ExceptionInInitInstanceIsReportedAndTheThreadEnds) {
  CScriptedPrompts prompts;
  prompts.SetStrict();
  prompts.AnswerMessage(IDOK);
  CFrameThread thread;
  thread.m_bAutoDelete = FALSE;
  thread.m_throw = true;
  // No window is ever published in this case, so the wait has to end with null and not hang. The
  // time limit of 5000 bounds it.
  EXPECT_EQ(StartUiThreadAndWait(&thread, 5000), nullptr);
  // The thread has to be over before its object goes out of scope and before the recorded messages
  // are read.
  ASSERT_TRUE(WaitForThreadEnd(thread.m_hThread));
  EXPECT_EQ(prompts.MessageTexts(), (std::vector<std::string>{"Out of memory."}));
}

}  // namespace
