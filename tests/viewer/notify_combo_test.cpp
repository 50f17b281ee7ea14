// The combo box whose edit field reports to the combo box's parent.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <vector>

#include "notify_combo.h"
#include "test_env.h"

namespace {

// One message as the parent got it, copied into plain values so that a test can look at it after
// the call has ended.
struct Received {
  UINT message;
  WPARAM combo;
  UINT key;  // WM_CBE_KEYDOWN: the key; otherwise 0
  UINT count, flags;
};

// The parent: records every WM_CBE_ message and hands CBN_SETFOCUS back to the combo box.
class CRecordingParent : public CWnd {
 public:
  std::vector<Received> received;
  // Decides what the parent returns for a message; tests replace it. The default 0 leaves keys and
  // colours to the field.
  std::function<LRESULT(UINT message, LPARAM lParam)> answer = [](UINT, LPARAM) { return 0; };
  CNotifyComboBox* combo = nullptr;

  std::vector<UINT> Messages() const {
    std::vector<UINT> m;
    for (const Received& r : received) m.push_back(r.message);
    return m;
  }

 protected:
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    // Relies on the WM_CBE_ numbers lying in one block with CHANGE first and COMBOFOCUS last.
    if (message >= WM_CBE_CHANGE && message <= WM_CBE_COMBOFOCUS) {
      Received r = {message, wParam, 0, 0, 0};
      if (message == WM_CBE_KEYDOWN) {
        // Only for a key message is lParam read as a CbeKeyInfo, so the cast has to stay behind
        // the test of the message.
        const CbeKeyInfo* key = reinterpret_cast<const CbeKeyInfo*>(lParam);
        r.key = key->nChar;
        r.count = key->nRepCnt;
        r.flags = key->nFlags;
      }
      received.push_back(r);
      result = answer(message, lParam);
      return true;
    }
    // Windows sends CBN_SETFOCUS to the combo box's parent, so the combo box learns of it only if
    // the parent passes it on. Without this call the edit field would not get attached. The
    // pointer is null until SetUp has created the combo box.
    if (message == WM_COMMAND && HIWORD(wParam) == CBN_SETFOCUS && combo) {
      combo->OnComboSetFocus();
      result = 0;
      return true;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, result);
  }
};

class NotifyComboTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                                nullptr, nullptr));
    RECT r = {10, 10, 200, 110};
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_AUTOHSCROLL | WS_TABSTOP, r, parent.m_hWnd, 9998));
    parent.combo = &combo;
    // 1001 is the id of the edit control inside a combo box; the notifications built by hand below
    // use the same number.
    edit = GetDlgItem(combo.m_hWnd, 1001);
    ASSERT_NE(edit, nullptr);
  }
  void TearDown() override {
    // Destroying the parent also destroys the combo box and its field; the pump then handles what
    // is still queued.
    parent.DestroyWindow();
    PumpWaitingMessages();
  }
  // Focus on the inner field makes the combo box send CBN_SETFOCUS, which attaches the field
  // through the parent. Tests that expect messages from the field have to call this first.
  void Focus() {
    SetForegroundWindow(parent.m_hWnd);
    SetFocus(edit);
    PumpWaitingMessages();
  }

  CRecordingParent parent;
  CNotifyComboBox combo;
  HWND edit = nullptr;
};

TEST_F(NotifyComboTest, NothingButComboFocusUntilTheFieldIsAttached) {
  // Changes the text while the field is not attached yet; the parent must hear nothing of it.
  SetWindowTextA(edit, "typed");
  EXPECT_FALSE(combo.IsEditAttached());
  EXPECT_TRUE(parent.received.empty());
  EXPECT_EQ(SendMessageA(edit, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, 0) << "the field's own answer";

  Focus();
  ASSERT_TRUE(combo.IsEditAttached());
  ASSERT_FALSE(parent.received.empty());
  // The combo box's focus message comes once the field is attached; the field's own follows.
  auto messages = parent.Messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(), WM_CBE_COMBOFOCUS), messages.end());
  for (const Received& r : parent.received) EXPECT_EQ(r.combo, reinterpret_cast<WPARAM>(&combo));
  // This value contains the DLGC_WANTALLKEYS bit (4) that was clear before, so the attached field
  // now answers for itself.
  EXPECT_EQ(SendMessageA(edit, WM_GETDLGCODE, 0, 0), 0x2084);
}

TEST_F(NotifyComboTest, EveryEventOfTheFieldReachesTheParent) {
  Focus();
  // Drops the messages caused by taking the focus, so that the WM_CBE_SETFOCUS found below must
  // come from the notification sent here.
  parent.received.clear();
  SendMessageA(edit, WM_CHAR, 'x', 1);  // typing: EN_UPDATE, EN_CHANGE
  // These events are hard to cause for real, so the notification goes straight to the combo box,
  // the field's parent, as the edit control would send it.
  SendMessageA(combo.m_hWnd, WM_COMMAND, MAKEWPARAM(1001, EN_ERRSPACE), reinterpret_cast<LPARAM>(edit));
  SendMessageA(combo.m_hWnd, WM_COMMAND, MAKEWPARAM(1001, EN_MAXTEXT), reinterpret_cast<LPARAM>(edit));
  SendMessageA(combo.m_hWnd, WM_COMMAND, MAKEWPARAM(1001, EN_KILLFOCUS), reinterpret_cast<LPARAM>(edit));
  SendMessageA(combo.m_hWnd, WM_COMMAND, MAKEWPARAM(1001, EN_SETFOCUS), reinterpret_cast<LPARAM>(edit));
  auto m = parent.Messages();
  for (UINT expected : {WM_CBE_UPDATE, WM_CBE_CHANGE, WM_CBE_ERRSPACE, WM_CBE_MAXTEXT, WM_CBE_KILLFOCUS,
                        WM_CBE_SETFOCUS})
    EXPECT_NE(std::find(m.begin(), m.end(), expected), m.end()) << std::hex << expected;

  // Colours: a brush from the parent is used, 0 leaves them to the system.
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  parent.answer = [brush](UINT message, LPARAM lParam) -> LRESULT {
    // Must come before the cast: for other messages lParam doesn't point to a CbeColorInfo.
    if (message != WM_CBE_CTLCOLOR) return 0;
    const CbeColorInfo* info = reinterpret_cast<const CbeColorInfo*>(lParam);
    return info->hDC && info->nCtlColor == CTLCOLOR_EDIT ? reinterpret_cast<LRESULT>(brush) : 0;
  };
  HDC dc = GetDC(edit);
  EXPECT_EQ(SendMessageA(combo.m_hWnd, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(edit)),
            reinterpret_cast<LRESULT>(brush));
  // Takes the brush out of use before it is deleted at the end.
  parent.answer = [](UINT, LPARAM) { return 0; };
  EXPECT_NE(SendMessageA(combo.m_hWnd, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(edit)),
            reinterpret_cast<LRESULT>(brush));
  ReleaseDC(edit, dc);
  DeleteObject(brush);
}

TEST_F(NotifyComboTest, KeysAreOfferedToTheParentFirst) {
  Focus();
  SetWindowTextA(edit, "12");
  // Puts the caret in front of the 1, so an unconsumed Delete turns "12" into "2".
  SendMessageA(edit, EM_SETSEL, 0, 0);
  parent.received.clear();

  // Answered 1: the key is consumed; Delete does nothing.
  parent.answer = [](UINT message, LPARAM) -> LRESULT { return message == WM_CBE_KEYDOWN; };
  // The low word of lParam is the repeat count and the high word holds the flags, reported as 1
  // and 0x53.
  SendMessageA(edit, WM_KEYDOWN, VK_DELETE, MAKELPARAM(1, 0x53));
  char text[16] = {};
  GetWindowTextA(edit, text, sizeof(text));
  EXPECT_STREQ(text, "12");
  // Exactly one message: a consumed key causes no update or change either.
  ASSERT_EQ(parent.received.size(), 1u);
  EXPECT_EQ(parent.received[0].key, static_cast<UINT>(VK_DELETE));
  EXPECT_EQ(parent.received[0].count, 1u);
  EXPECT_EQ(parent.received[0].flags, 0x53u);

  // Answered 0: the field handles it.
  parent.answer = [](UINT, LPARAM) { return 0; };
  SendMessageA(edit, WM_KEYDOWN, VK_DELETE, MAKELPARAM(1, 0x53));
  GetWindowTextA(edit, text, sizeof(text));
  EXPECT_STREQ(text, "2");

  // Escape is reported before translation, with count and flags 0.
  parent.received.clear();
  MSG msg = {};
  msg.hwnd = edit;
  msg.message = WM_KEYDOWN;
  msg.wParam = VK_ESCAPE;
  msg.lParam = MAKELPARAM(1, 1);
  // Called directly, without a message loop. The key is reported, yet FALSE lets the message go on
  // its normal way. The 0s expected below differ from the 1s in lParam.
  EXPECT_FALSE(combo.Edit().PreTranslateMessage(&msg));
  ASSERT_EQ(parent.received.size(), 1u);
  EXPECT_EQ(parent.received[0].key, 27u);
  EXPECT_EQ(parent.received[0].count, 0u);
  EXPECT_EQ(parent.received[0].flags, 0u);
}

}  // namespace
