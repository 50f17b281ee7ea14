// Property sheets: pages bound to their objects, wizard navigation by the pages' answers,
// data exchange on leaving a page, Finish and Cancel.
#include <gtest/gtest.h>

#include "app.h"
#include "ddx.h"
#include "propsheet.h"
#include "test_env.h"

namespace {

// Drives a CPropertySheet with real windows, as a three-page wizard and as a tabbed sheet with an
// Apply button, and checks where it goes and what data it saves. The page classes answer from
// public fields, so a test sets a field, presses a button and then looks at the active index and
// the page's members. The fixture adds its pages before a test calls Create or DoModal. The modal
// test cannot press buttons itself, so timer procedures do it and find the fixture through g_test.
class CTestApp : public CWinApp {};
CTestApp theApp;

const int kBackButton = 0x3023;

class CFirstPage : public CPropertyPage {
 public:
  CFirstPage() : CPropertyPage(200) {}
  std::string m_text = "start";
  // The answer to Next: 0 goes on to the following page, -1 stays, and a page's template id such
  // as 202 jumps to that page.
  LRESULT m_next = 0;
  int m_inits = 0, m_activations = 0;

 protected:
  BOOL OnInitDialog() override {
    ++m_inits;
    return CPropertyPage::OnInitDialog();
  }
  BOOL OnSetActive() override {
    ++m_activations;
    // Back is left out, which is why the test finds that button disabled on this page.
    GetSheet()->SetWizardButtons(PSWIZB_NEXT);
    return TRUE;
  }
  LRESULT OnWizardNext() override { return m_next; }
  void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, 1001, m_text); }
};

class CSecondPage : public CPropertyPage {
 public:
  CSecondPage() : CPropertyPage(201) {}
  int m_box = 0;

 protected:
  void DoDataExchange(CDataExchange* dx) override { DDX_Check(dx, 1002, m_box); }
};

class CLastPage : public CPropertyPage {
 public:
  CLastPage() : CPropertyPage(202) {}
  BOOL m_allowFinish = TRUE;
  LRESULT m_back = 0;

 protected:
  BOOL OnSetActive() override {
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    return TRUE;
  }
  LRESULT OnWizardBack() override { return m_back; }
  BOOL OnWizardFinish() override { return m_allowFinish; }
};

class PropertySheetTest : public testing::Test {
 public:
  void SetUp() override {
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    sheet.AddPage(&last);
    sheet.SetWizardMode();
  }
  void TearDown() override {
    // A modal run has already cleared m_hWnd, so this destroys the window of a test that called
    // Create.
    if (sheet.m_hWnd) ::DestroyWindow(sheet.Detach());
  }
  void Press(int button) {
    sheet.PressButton(button);
    // Lets posted messages run before the test looks at the result.
    PumpWaitingMessages();
  }
  // Declared before the pages, so they are destroyed first; TearDown has by then destroyed the
  // window that refers to them.
  CPropertySheet sheet{"Test Wizard"};
  CFirstPage first;
  CSecondPage second;
  CLastPage last;
};

TEST_F(PropertySheetTest, WizardFollowsThePagesAnswers) {
  ASSERT_TRUE(sheet.Create());
  PumpWaitingMessages();
  EXPECT_EQ(sheet.GetPageCount(), 3);
  EXPECT_EQ(sheet.GetActivePage(), &first);
  EXPECT_EQ(CWnd::FromHandle(first.m_hWnd), &first) << "the page window reaches its object";
  EXPECT_EQ(first.m_inits, 1);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sheet.m_hWnd, kBackButton)));

  SetDlgItemTextA(first.m_hWnd, 1001, "typed");
  first.m_next = 202;  // a template id: straight to the last page
  Press(PSBTN_NEXT);
  EXPECT_EQ(sheet.GetActiveIndex(), 2);
  EXPECT_EQ(first.m_text, "typed") << "leaving a page saves its controls";
  EXPECT_FALSE(second.IsInitialised());
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sheet.m_hWnd, kBackButton)));

  Press(PSBTN_BACK);
  EXPECT_EQ(sheet.GetActiveIndex(), 1) << "0 goes to the previous page";
  CheckDlgButton(second.m_hWnd, 1002, BST_CHECKED);
  // 200 is the first page's template id, so the second press below jumps from index 2 to 0, past
  // the second page.
  last.m_back = 200;
  Press(PSBTN_NEXT);
  Press(PSBTN_BACK);
  EXPECT_EQ(sheet.GetActiveIndex(), 0);
  EXPECT_EQ(second.m_box, 1);
  EXPECT_EQ(first.m_inits, 1) << "a page initialises once";
  // Once at creation and once on the return from the last page.
  EXPECT_EQ(first.m_activations, 2);

  first.m_next = -1;
  Press(PSBTN_NEXT);
  EXPECT_EQ(sheet.GetActiveIndex(), 0) << "-1 stays";
  first.m_next = 0;
  Press(PSBTN_NEXT);
  Press(PSBTN_NEXT);
  ASSERT_EQ(sheet.GetActiveIndex(), 2);
  last.m_allowFinish = FALSE;
  Press(PSBTN_FINISH);
  EXPECT_FALSE(sheet.IsFinished());
  last.m_allowFinish = TRUE;
  Press(PSBTN_FINISH);
  EXPECT_TRUE(sheet.IsFinished());
}

PropertySheetTest* g_test = nullptr;

void CALLBACK PressFinish(HWND, UINT, UINT_PTR, DWORD) {
  HWND h = g_test ? g_test->sheet.m_hWnd : nullptr;
  // The timer starts before DoModal, so a tick may find no window yet.
  if (!h) return;
  int index = g_test->sheet.GetActiveIndex();
  // Posted, so the timer procedure returns before the press is handled. Successive ticks press
  // Next at index 0 and 1 and Finish at 2.
  PostMessageA(h, PSM_PRESSBUTTON, index == 2 ? PSBTN_FINISH : PSBTN_NEXT, 0);
}

void CALLBACK PressCancel(HWND, UINT, UINT_PTR, DWORD) {
  if (g_test && g_test->sheet.m_hWnd) PostMessageA(g_test->sheet.m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
}

TEST_F(PropertySheetTest, ModalWizardEndsWithFinishOrCancel) {
  g_test = this;
  // With no window the system picks the timer's id, and KillTimer needs that returned value.
  // DoModal's own message loop delivers the ticks.
  UINT_PTR timer = SetTimer(nullptr, 0, 50, PressFinish);
  EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
  KillTimer(nullptr, timer);
  EXPECT_EQ(sheet.m_hWnd, nullptr);
  timer = SetTimer(nullptr, 0, 50, PressCancel);
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  KillTimer(nullptr, timer);
  g_test = nullptr;
}

}  // namespace

namespace {

class CApplyPage : public CPropertyPage {
 public:
  CApplyPage() : CPropertyPage(200) {}
  std::string m_text = "start";
  BOOL m_accept = TRUE;
  int m_applies = 0, m_resets = 0;

 protected:
  void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, 1001, m_text); }
  BOOL OnApply() override {
    ++m_applies;
    // A refusal skips the base class, but the call has been counted, so m_applies also rises for
    // refused presses.
    return m_accept && CPropertyPage::OnApply();
  }
  void OnReset() override { ++m_resets; }
};

// A sheet with a handler of its own.
class COwnSheet : public CPropertySheet {
 public:
  COwnSheet() : CPropertySheet("Options") {}
  int m_pings = 0;

 protected:
  bool OnWndMsg(UINT m, WPARAM w, LPARAM l, LRESULT& r) override {
    static const MessageMapEntry<COwnSheet> map[] = {
        OnMessage(WM_APP + 1, &COwnSheet::OnPing),
    };
    // The sheet's own table comes first and the base class gets what it does not handle; the 9
    // from OnPing travels back through r.
    return DispatchMessageMap(this, map, m, w, l, r) || CPropertySheet::OnWndMsg(m, w, l, r);
  }

 private:
  LRESULT OnPing(WPARAM, LPARAM) {
    ++m_pings;
    return 9;
  }
};

HWND ApplyButton(HWND sheet) { return GetDlgItem(sheet, 0x3021); }

// Defect: no Apply button, PSN_APPLY always succeeded, and the sheet had no message table.
TEST(PropertySheetApply, ApplyRunsThePagesAndCanBeRefused) {
  COwnSheet sheet;
  CApplyPage page;
  sheet.AddPage(&page);
  ASSERT_TRUE(sheet.Create());
  EXPECT_EQ(sheet.SendMessage(WM_APP + 1), 9) << "the sheet's own table";
  EXPECT_EQ(sheet.m_pings, 1);

  HWND apply = ApplyButton(sheet.m_hWnd);
  ASSERT_NE(apply, nullptr) << "a tabbed sheet has Apply";
  EXPECT_FALSE(IsWindowEnabled(apply));
  page.SetModified();
  EXPECT_TRUE(IsWindowEnabled(apply));

  SetDlgItemTextA(page.m_hWnd, 1001, "applied");
  page.m_accept = FALSE;
  sheet.PressButton(PSBTN_APPLYNOW);
  EXPECT_EQ(page.m_applies, 1);
  EXPECT_TRUE(IsWindowEnabled(apply)) << "refused: still to be applied";
  EXPECT_TRUE(sheet.IsWindow());

  page.m_accept = TRUE;
  sheet.PressButton(PSBTN_APPLYNOW);
  EXPECT_EQ(page.m_applies, 2);
  EXPECT_EQ(page.m_text, "applied");
  EXPECT_FALSE(IsWindowEnabled(apply)) << "applied";

  sheet.PressButton(PSBTN_CANCEL);
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  EXPECT_EQ(page.m_resets, 1);
  if (sheet.IsWindow()) sheet.DestroyWindow();
}

}  // namespace
