// The rich edit view and document in a frame: the control and its fallback, whole-file
// streams, edit command states, find and replace, embedded objects' storage, printing
// and the print preview.
#include <gtest/gtest.h>

#include <richedit.h>
#include <richole.h>

#include <algorithm>

#include "app.h"
#include "doctemplate.h"
#include "file.h"
#include "frame.h"
#include "gdi_guard.h"
#include "print_capture.h"
#include "print_preview.h"
#include "richedit_doc.h"
#include "richedit_library.h"
#include "richedit_stream.h"
#include "richedit_view.h"
#include "scripted_prompts.h"
#include "test_env.h"

namespace {
constexpr UINT IDR_RICH = 200;
CWinApp theApp;

// The state an update handler leaves.
struct RecordedUI : CCmdUI {
  // -1 means that no handler called Enable, so a command left untouched is not mistaken for a
  // disabled one.
  int enabled = -1;
  void Enable(BOOL on) override {
    enabled = on ? 1 : 0;
    // The base Enable is not called, so the flag that an answer was given is set here.
    m_bEnableChanged = true;
  }
};

class RichViewTest : public testing::Test {
 protected:
  void SetUp() override {
    m_template = std::make_unique<CSingleDocTemplate>(
        IDR_RICH, [] { return std::make_unique<CRichEditDoc>(); },
        [] { return std::make_unique<CFrameWnd>(); },
        [] { return std::make_unique<CRichEditView>(); });
    m_doc = static_cast<CRichEditDoc*>(m_template->OpenDocumentFile(nullptr, TRUE));
    // A fatal failure in SetUp makes googletest skip the test body, so the tests use these
    // pointers without checking them.
    ASSERT_TRUE(m_doc);
    m_view = m_doc->GetView();
    ASSERT_TRUE(m_view);
    m_frame = m_view->GetParentFrame();
    // Gives the frame a known, non-empty client area, with which the preview's size is compared
    // later.
    MoveWindow(m_frame->m_hWnd, 0, 0, 800, 600, TRUE);
  }
  void TearDown() override {
    m_template.reset();
    // Messages still queued from the closing are handled here, before the next test opens its own
    // frame.
    PumpWaitingMessages();
  }

  int Enabled(UINT id) {
    RecordedUI ui;
    ui.m_nID = id;
    // The command must be handled even when the answer is "disabled"; a false return means that
    // nobody took it.
    EXPECT_TRUE(m_view->OnCmdMsg(id, CmdRequest::kUpdate, &ui)) << id;
    return ui.enabled;
  }
  std::string Text() { return GetRichEditText(m_view->m_hWnd, false); }
  CHARRANGE Selection() {
    // Positions count from 0 and cpMax is the position after the last selected character, so equal
    // values are a caret without a selection.
    CHARRANGE cr{};
    m_view->SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&cr));
    return cr;
  }
  void Select(LONG from, LONG to) {
    CHARRANGE cr{from, to};
    m_view->SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&cr));
  }

  std::unique_ptr<CSingleDocTemplate> m_template;
  // Borrowed pointers: the fixture owns only the template. SetUp gets the document from it, the
  // view from the document and the frame from the view.
  CRichEditDoc* m_doc = nullptr;
  CRichEditView* m_view = nullptr;
  CFrameWnd* m_frame = nullptr;
};

std::string Lines(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += "Line " + std::to_string(i) + " of the view\r\n";
  return text;
}

std::string ClassOf(HWND h) {
  char cls[64] = {};
  GetClassNameA(h, cls, sizeof(cls));
  return cls;
}
}  // namespace

TEST_F(RichViewTest, TheViewIsTheRichEditControl) {
  EXPECT_EQ(ClassOf(m_view->m_hWnd), "RichEdit20A");
  EXPECT_EQ(CWnd::FromHandle(m_view->m_hWnd), m_view);
}

TEST(RichViewFallback, Version1WhenVersion2IsAbsent) {
  // Has to come before OpenDocumentFile, after which the view and its control exist. The fixture's
  // SetUp would have opened a view already, so this test builds its own template.
  PreferRichEdit1();
  CSingleDocTemplate tmpl(
      IDR_RICH, [] { return std::make_unique<CRichEditDoc>(); },
      [] { return std::make_unique<CFrameWnd>(); }, [] { return std::make_unique<CRichEditView>(); });
  auto* doc = static_cast<CRichEditDoc*>(tmpl.OpenDocumentFile(nullptr, TRUE));
  ASSERT_TRUE(doc);
  CRichEditView* view = doc->GetView();
  EXPECT_EQ(ClassOf(view->m_hWnd), "RICHEDIT");
  SetRichEditText(view->m_hWnd, false, "one two one");
  // Puts the caret at the start, so that the first search can find the match at 0.
  CHARRANGE start{0, 0};
  view->SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&start));
  CHARRANGE cr{};
  EXPECT_TRUE(view->FindText("one", FALSE, FALSE));
  view->SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&cr));
  EXPECT_EQ(cr.cpMin, 0);
  EXPECT_TRUE(view->FindText("one", FALSE, FALSE));
  view->SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&cr));
  // The match at 0 is selected by now and the search must pass it. In "one two one" the second
  // "one" begins at 8.
  EXPECT_EQ(cr.cpMin, 8);
}

TEST_F(RichViewTest, WholeFileInAndOutAsTextAndRichText) {
  std::string dir = MakeTestDir();
  std::string big = Lines(3000);  // beyond the control's default limit
  std::string path = WriteTestFile(dir, "in.txt", big);
  {
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeRead | CFile::shareDenyNone));
    // m_bRTF chooses between plain and rich text and has to be set before Serialize, whose second
    // argument is true for writing and false for reading.
    m_doc->m_bRTF = false;
    m_doc->Serialize(file, false);
  }
  // The first line with its line break is exactly 20 characters long.
  EXPECT_EQ(Text().substr(0, 20), big.substr(0, 20));
  EXPECT_NE(Text().find("Line 3000 of the view"), std::string::npos);
  // Rich text out and back in keeps the formatting.
  SetRichEditText(m_view->m_hWnd, true, "{\\rtf1\\ansi plain {\\b bold}\\par}");
  std::string rtfPath = dir + "\\out.rtf";
  {
    CFile file;
    ASSERT_TRUE(file.Open(rtfPath, CFile::modeCreate | CFile::modeReadWrite));
    m_doc->m_bRTF = true;
    m_doc->Serialize(file, true);
  }
  // Empties the control, so that the text checked below can only come from the file.
  SetRichEditText(m_view->m_hWnd, false, "");
  {
    CFile file;
    ASSERT_TRUE(file.Open(rtfPath, CFile::modeRead));
    // m_bRTF is still true from the writing, so the file is read back as rich text.
    m_doc->Serialize(file, false);
  }
  EXPECT_EQ(Text().substr(0, 10), "plain bold");
  // "plain " takes positions 0 to 5, so 6 to 10 is the word "bold".
  Select(6, 10);
  EXPECT_TRUE(m_view->GetCharFormatSelection().dwEffects & CFE_BOLD);
  // The control's flag is the document's.
  m_doc->SetModifiedFlag(TRUE);
  EXPECT_TRUE(m_doc->IsModified());
  m_doc->SetModifiedFlag(FALSE);
  EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(RichViewTest, EditCommandStatesFollowTextSelectionAndReadOnly) {
  // One row per command, with the expected result of Enabled in four states, which the test goes
  // through from left to right.
  struct Expect {
    UINT id;
    int empty, text, selected, readOnlySelected;
  } rows[] = {
      {IDC_FW_EDIT_CUT, 0, 0, 1, 0},
      {IDC_FW_EDIT_COPY, 0, 0, 1, 1},
      {IDC_FW_EDIT_CLEAR, 0, 0, 1, 0},
      {IDC_FW_EDIT_SELECT_ALL, 0, 1, 1, 1},
      {IDC_FW_EDIT_FIND, 0, 1, 1, 1},
      {IDC_FW_EDIT_REPLACE, 0, 1, 1, 0},
      {IDC_FW_EDIT_REPEAT, 0, 0, 0, 0},  // no search yet
  };
  for (const Expect& e : rows) EXPECT_EQ(Enabled(e.id), e.empty) << e.id;
  SetRichEditText(m_view->m_hWnd, false, "some text");
  Select(0, 0);
  for (const Expect& e : rows) EXPECT_EQ(Enabled(e.id), e.text) << e.id;
  Select(0, 4);
  for (const Expect& e : rows) EXPECT_EQ(Enabled(e.id), e.selected) << e.id;
  m_view->SendMessage(EM_SETREADONLY, TRUE);
  for (const Expect& e : rows) EXPECT_EQ(Enabled(e.id), e.readOnlySelected) << e.id;
  // Pasting would change the text, so it is off in a read-only control whatever the clipboard
  // holds.
  EXPECT_EQ(Enabled(IDC_FW_EDIT_PASTE), 0);
  EXPECT_EQ(Enabled(IDC_FW_EDIT_UNDO), 0);
  // The commands themselves reach the control through the frame.
  m_view->SendMessage(EM_SETREADONLY, FALSE);
  SendMessageA(m_frame->m_hWnd, WM_COMMAND, IDC_FW_EDIT_SELECT_ALL, 0);
  // "some text" has 9 characters.
  EXPECT_GE(Selection().cpMax, 9);  // 2.0 counts the final paragraph mark too
  // Clear acts on the selection, so it depends on the Select All before it and on read-only being
  // off again.
  SendMessageA(m_frame->m_hWnd, WM_COMMAND, IDC_FW_EDIT_CLEAR, 0);
  EXPECT_EQ(Text(), "");
  // The deletion just made is what can be undone.
  EXPECT_EQ(Enabled(IDC_FW_EDIT_UNDO), 1);
}

TEST_F(RichViewTest, FindGoesOnwardAndAroundReplaceAllDoesNotLoop) {
  // The matches begin at 0, 5, 9 (in capitals) and 13. FindText takes the text, then match case,
  // then whole word.
  SetRichEditText(m_view->m_hWnd, false, "abc xabc ABC abcd");
  Select(5, 5);
  EXPECT_TRUE(m_view->FindText("abc", TRUE, FALSE));
  EXPECT_EQ(Selection().cpMin, 5);
  EXPECT_TRUE(m_view->FindText("abc", TRUE, FALSE));  // onward from the match
  // "ABC" at 9 is passed over because case counts in this search.
  EXPECT_EQ(Selection().cpMin, 13);
  EXPECT_TRUE(m_view->FindText("abc", TRUE, TRUE));  // whole word: around to the start
  // From 13 on there is only "abcd", which is no whole word, so the search wraps to the "abc" at
  // 0.
  EXPECT_EQ(Selection().cpMin, 0);
  EXPECT_TRUE(m_view->FindText("abc", FALSE, TRUE));
  // Without match case, "ABC" at 9 is the next whole word; the one inside "xabc" is not.
  EXPECT_EQ(Selection().cpMin, 9);
  EXPECT_FALSE(m_view->FindText("zzz", FALSE, FALSE));
  EXPECT_EQ(Selection().cpMin, 9);  // unchanged
  // The replacement contains the search text, so replaced text must not be searched again. The
  // matches at 0 and 5 lie before the selection and are replaced too, while "ABC" stays because
  // case counts.
  m_view->OnReplaceAll("abc", "abcabc", TRUE, FALSE);
  // The expected text has 26 characters and up to 32 are taken, so anything left over behind it
  // fails as well.
  EXPECT_EQ(Text().substr(0, 32), "abcabc xabcabc ABC abcabcd");
  // Find Next repeats the last search.
  EXPECT_EQ(Enabled(IDC_FW_EDIT_REPEAT), 1);
}

TEST_F(RichViewTest, FindDialogIsModelessAndReportsToTheView) {
  CScriptedPrompts prompts;
  SetRichEditText(m_view->m_hWnd, false, "one two one two");
  Select(0, 3);
  SendMessageA(m_frame->m_hWnd, WM_COMMAND, IDC_FW_EDIT_FIND, 0);
  HWND dialog = m_view->FindReplaceDialog();
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(IsWindowVisible(dialog));
  char what[64] = {};
  GetDlgItemTextA(dialog, 0x480 /* edt1 */, what, sizeof(what));
  EXPECT_STREQ(what, "one");  // the selection is proposed
  // Find Next in the dialog: the view finds the next match.
  SetDlgItemTextA(dialog, 0x480, "two");
  SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  // The search goes on from the selected "one", and the first "two" begins at 4.
  EXPECT_EQ(Selection().cpMin, 4);
  EXPECT_EQ(m_view->m_strFind, "two");
  SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  PumpWaitingMessages();
  EXPECT_EQ(m_view->FindReplaceDialog(), nullptr);
  EXPECT_FALSE(IsWindow(dialog));
}

TEST_F(RichViewTest, EmbeddedObjectsGetStorageFromTheDocument) {
  IRichEditOle* ole = nullptr;
  m_view->SendMessage(EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&ole));
  ASSERT_TRUE(ole);
  // EM_GETOLEINTERFACE hands out a counted reference, which the caller has to release.
  ole->Release();
  IStorage* first = nullptr;
  IStorage* second = nullptr;
  ASSERT_EQ(m_doc->NewItemStorage(&first), S_OK);
  ASSERT_EQ(m_doc->NewItemStorage(&second), S_OK);
  EXPECT_EQ(m_doc->ItemCount(), 2u);
  IStream* stream = nullptr;
  // A stream inside a storage must be opened with exclusive sharing. Creating one shows that the
  // storage can be written to.
  EXPECT_EQ(first->CreateStream(L"CONTENTS", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE,
                                0, 0, &stream),
            S_OK);
  // The check above does not end the test, so the pointer can still be null here.
  if (stream) stream->Release();
  // The test gives up its own references before DeleteContents removes the items.
  first->Release();
  second->Release();
  // No object is selected: links and verbs are there, disabled.
  EXPECT_EQ(Enabled(IDC_FW_OLE_EDIT_LINKS), 0);
  EXPECT_EQ(Enabled(IDC_FW_OLE_VERB_FIRST), 0);
  m_doc->DeleteContents();
  EXPECT_EQ(m_doc->ItemCount(), 0u);
}

TEST_F(RichViewTest, PrintsItsTextOverPagesAndPreviewShowsThem) {
  SetRichEditText(m_view->m_hWnd, false, Lines(320));
  auto captured = CapturePrintJob(*m_view);
  // At least five pages, because captured[4] is read further down.
  ASSERT_GE(captured.size(), 5u);
  std::vector<std::string> lines;
  for (const CapturedPage& page : captured)
    for (const CapturedText& t : page.texts) lines.push_back(t.text);
  ASSERT_EQ(lines.size(), 320u);
  for (int i = 0; i < 320; ++i) EXPECT_EQ(lines[i], "Line " + std::to_string(i + 1) + " of the view");

  CScriptedPrompts prompts;  // no printer: the preview uses the screen
  SendMessageA(m_frame->m_hWnd, WM_COMMAND, IDC_FW_FILE_PRINT_PREVIEW, 0);
  CPrintPreviewWnd* preview = m_view->Preview();
  ASSERT_TRUE(preview);
  EXPECT_FALSE(IsWindowVisible(m_view->m_hWnd));
  RECT client{}, shown{};
  GetClientRect(m_frame->m_hWnd, &client);
  GetWindowRect(preview->m_hWnd, &shown);
  // A client rectangle begins at 0, so its right edge is its width: the preview fills the frame's
  // whole client area.
  EXPECT_EQ(shown.right - shown.left, client.right);
  EXPECT_EQ(shown.bottom - shown.top, client.bottom);
  // Pages are laid out as they are looked at, not all at once.
  EXPECT_LE(preview->Pages().PagesLaidOut(), 2u);
  // Takes page numbers from 1, while captured counts from 0. Asking for a page can lay it out, so
  // this is first used after the check of the laid-out count.
  auto pageText = [&](unsigned n) { return ReadMetafilePage(preview->Pages().Page(n)).Joined(); };
  EXPECT_EQ(preview->CurrentPage(), 1u);
  EXPECT_EQ(pageText(1), captured[0].Joined());
  preview->Next();
  EXPECT_EQ(preview->CurrentPage(), 2u);
  EXPECT_EQ(pageText(2), captured[1].Joined());
  preview->TogglePageCount();
  EXPECT_EQ(preview->PagesShown(), 2u);
  preview->Next();
  // With two pages shown, Next moves by two: from 2 to 4.
  EXPECT_EQ(preview->CurrentPage(), 4u);
  EXPECT_EQ(pageText(5), captured[4].Joined());
  preview->Prev();
  EXPECT_EQ(preview->CurrentPage(), 2u);
  preview->Prev();
  // Two back from page 2 would be page 0, so the step stops at page 1, and another Prev stays
  // there.
  EXPECT_EQ(preview->CurrentPage(), 1u);
  preview->Prev();
  EXPECT_EQ(preview->CurrentPage(), 1u);
  preview->ToggleZoom();
  EXPECT_TRUE(preview->Zoomed());
  UpdateWindow(preview->m_hWnd);
  if (const char* shot = getenv("TARNW_PREVIEW_SHOT")) {
    // The screenshot for the documentation waits here while it is taken.
    preview->ToggleZoom();
    // Paints everything at once, so that the frame is complete before the waiting begins.
    RedrawWindow(m_frame->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Waits about five seconds in steps of 100 ms, handling messages between them so that the
    // windows go on repainting.
    for (int i = 0; i < 50; ++i) {
      PumpWaitingMessages();
      Sleep(100);
    }
    (void)shot;
  }
  // Escape closes it; the view is back.
  PostMessageA(preview->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
  // The key was only posted, so the preview is still open until the messages are pumped.
  PumpWaitingMessages();
  EXPECT_EQ(m_view->Preview(), nullptr);
  EXPECT_TRUE(IsWindowVisible(m_view->m_hWnd));
}

TEST_F(RichViewTest, PreviewsPrintRunsTheSameJobToThePrinter) {
  SetRichEditText(m_view->m_hWnd, false, Lines(120));
  CScriptedPrompts prompts;
  // The answers are queued before the calls that use them: this one for opening the preview, the
  // two below for Print.
  prompts.AnswerPrint();  // the preview finds the default printer
  m_view->OnFilePrintPreview();
  CPrintPreviewWnd* preview = m_view->Preview();
  ASSERT_TRUE(preview);
  prompts.AnswerPrint();  // Print: the default printer exists
  prompts.AnswerPrint();  // and the dialog's OK
  // Created after the preview has opened, so what it records belongs to Print alone.
  CPrinterRecorder printer;
  preview->Print();
  PumpWaitingMessages();
  EXPECT_EQ(m_view->Preview(), nullptr);
  EXPECT_TRUE(IsWindowVisible(m_view->m_hWnd));
  const auto& calls = printer.Calls();
  ASSERT_FALSE(calls.empty());
  // One EndDoc means that a single job was started and carried through to its end.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "EndDoc"), 1);
  EXPECT_GE(printer.PagesStarted(), 1);
}

TEST_F(RichViewTest, OleIsInitialisedOnTheViewsThread) {
  // Already initialised by the view: a second initialisation answers S_FALSE.
  EXPECT_EQ(OleInitialize(nullptr), S_FALSE);
  // S_FALSE counts as a success too, so this call needs its own OleUninitialize to keep the count
  // balanced.
  OleUninitialize();
}
