// Property sheets: pages bound to their objects, wizard navigation by the pages' answers,
// data exchange on leaving a page, Finish and Cancel.
#include <gtest/gtest.h>

#include "app.h"
#include "ddx.h"
#include "propsheet.h"
#include "test_env.h"

namespace {

class CTestApp : public CWinApp {};
CTestApp theApp;

const int kBackButton = 0x3023;

class CFirstPage : public CPropertyPage {
 public:
  CFirstPage() : CPropertyPage(200) {}
  std::string m_text = "start";
  LRESULT m_next = 0;
  int m_inits = 0, m_activations = 0;

 protected:
  BOOL OnInitDialog() override {
    ++m_inits;
    return CPropertyPage::OnInitDialog();
  }
  BOOL OnSetActive() override {
    ++m_activations;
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
    if (sheet.m_hWnd) ::DestroyWindow(sheet.Detach());
  }
  void Press(int button) {
    sheet.PressButton(button);
    PumpWaitingMessages();
  }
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
  last.m_back = 200;
  Press(PSBTN_NEXT);
  Press(PSBTN_BACK);
  EXPECT_EQ(sheet.GetActiveIndex(), 0);
  EXPECT_EQ(second.m_box, 1);
  EXPECT_EQ(first.m_inits, 1) << "a page initialises once";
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
  if (!h) return;
  int index = g_test->sheet.GetActiveIndex();
  PostMessageA(h, PSM_PRESSBUTTON, index == 2 ? PSBTN_FINISH : PSBTN_NEXT, 0);
}

void CALLBACK PressCancel(HWND, UINT, UINT_PTR, DWORD) {
  if (g_test && g_test->sheet.m_hWnd) PostMessageA(g_test->sheet.m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
}

TEST_F(PropertySheetTest, ModalWizardEndsWithFinishOrCancel) {
  g_test = this;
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
