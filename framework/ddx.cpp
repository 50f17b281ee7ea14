/*
 * The value exchanges look their control up through PrepareCtrl, which also remembers it, then
 * copy one way according to m_bSaveAndValidate. A check reports against the control remembered
 * last, so it must come right after the exchange of its value. Fail throws, so nothing after a
 * failed check runs, and members saved earlier keep their new values.
 */
#include "ddx.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "prompts.h"
#include "wnd.h"
#include "text.h"

const char kDdxIntegerMessage[] = "Please enter an integer.";
const char kDdxIntegerRangeMessage[] = "Please enter an integer between %d and %d.";

HWND CDataExchange::PrepareCtrl(int id) {
  m_lastCtrl = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
  return m_lastCtrl;
}

void CDataExchange::Fail() {
  // Only saving moves the focus; an edit also gets its whole text selected (0 to -1), so that
  // typing replaces it.
  if (m_bSaveAndValidate && m_lastCtrl) {
    ::SetFocus(m_lastCtrl);
    char cls[32] = {};
    ::GetClassNameA(m_lastCtrl, cls, sizeof(cls));
    if (lstrcmpiA(cls, "Edit") == 0) ::SendMessageA(m_lastCtrl, EM_SETSEL, 0, -1);
  }
  throw Failure();
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  HWND h = dx->PrepareCtrl(id);
  // Loading and saving both come through here, so an object already bound to this window is left
  // as it is.
  if (!h || (control.m_hWnd == h && CWnd::FromHandle(h) == &control)) return;
  if (control.m_hWnd) control.Detach();
  if (!control.SubclassWindow(h)) control.Attach(h);  // bound to another object: wrap only
}

void DDX_Text(CDataExchange* dx, int id, std::string& value) {
  HWND h = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate)
    value = WindowText(h);
  else
    ::SetWindowTextA(h, value.c_str());
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
  HWND h = dx->PrepareCtrl(id);
  if (!dx->m_bSaveAndValidate) {
    ::SetWindowTextA(h, Format("%d", value).c_str());
    return;
  }
  // strtol skips leading blanks but stops at trailing ones, which the test of end would then
  // refuse.
  std::string text = Trim(WindowText(h));
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(text.c_str(), &end, 10);
  // The whole text must be a number in range: "12x" leaves end at the x and fails, as does
  // 3000000000, which sets ERANGE where long has 32 bits. The member is assigned only past this
  // point.
  if (text.empty() || *end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) {
    AppMessageBox(kDdxIntegerMessage, MB_OK | MB_ICONEXCLAMATION, dx->m_pDlgWnd->m_hWnd);
    dx->Fail();
  }
  value = static_cast<int>(v);
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue) {
  if (!dx->m_bSaveAndValidate || (value >= minValue && value <= maxValue)) return;
  AppMessageBox(Format(kDdxIntegerRangeMessage, minValue, maxValue), MB_OK | MB_ICONEXCLAMATION,
                dx->m_pDlgWnd->m_hWnd);
  dx->Fail();
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
  HWND h = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate)
    value = static_cast<int>(::SendMessageA(h, BM_GETCHECK, 0, 0));
  else
    ::SendMessageA(h, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

static bool IsRadioButton(HWND h) {
  char cls[16] = {};
  ::GetClassNameA(h, cls, sizeof(cls));
  if (lstrcmpiA(cls, "Button") != 0) return false;
  LONG type = ::GetWindowLongA(h, GWL_STYLE) & BS_TYPEMASK;
  return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

void DDX_Radio(CDataExchange* dx, int id, int& value) {
  HWND h = dx->PrepareCtrl(id);
  // Stays -1 when no button is checked; loading -1 clears them all, since no index equals it.
  if (dx->m_bSaveAndValidate) value = -1;
  // The group runs from the first button to the next control with WS_GROUP.
  int index = 0;
  for (HWND b = h; b; b = ::GetWindow(b, GW_HWNDNEXT)) {
    if (b != h && (::GetWindowLongA(b, GWL_STYLE) & WS_GROUP)) break;
    // A label takes no index: with a button, a label and a checked button the value is 1.
    if (!IsRadioButton(b)) continue;
    if (dx->m_bSaveAndValidate) {
      if (::SendMessageA(b, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
    } else {
      ::SendMessageA(b, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    ++index;
  }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
  HWND h = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate)
    index = static_cast<int>(::SendMessageA(h, CB_GETCURSEL, 0, 0));
  else
    ::SendMessageA(h, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

static bool IsDropDownList(HWND h) {
  // The low two bits hold one combined value, 3 for CBS_DROPDOWNLIST, so they are compared
  // together and not tested as flags.
  return (::GetWindowLongA(h, GWL_STYLE) & 3) == CBS_DROPDOWNLIST;
}

static void SaveComboText(HWND h, std::string& value) {
  if (IsDropDownList(h)) {
    LRESULT sel = ::SendMessageA(h, CB_GETCURSEL, 0, 0);
    if (sel == CB_ERR) { value.clear(); return; }
    LRESULT len = ::SendMessageA(h, CB_GETLBTEXTLEN, sel, 0);
    // One character more for the null that CB_GETLBTEXT writes, cut off again below.
    std::string s(static_cast<size_t>(len > 0 ? len : 0) + 1, '\0');
    ::SendMessageA(h, CB_GETLBTEXT, sel, reinterpret_cast<LPARAM>(&s[0]));
    s.resize(static_cast<size_t>(len > 0 ? len : 0));
    value = s;
  } else {
    value = WindowText(h);
  }
}

// showValue: the edit shows the value even where an item was selected.
static void LoadComboText(HWND h, const std::string& value, UINT findMessage, bool showValue = true) {
  LRESULT i = ::SendMessageA(h, findMessage, static_cast<WPARAM>(-1),
                             reinterpret_cast<LPARAM>(value.c_str()));
  if (i != CB_ERR) {
    ::SendMessageA(h, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    // With a prefix search "ab" may select "abc"; writing the value back keeps "ab" in the edit. A
    // drop-down list has no edit, and without a match its selection stays as it was.
    if (showValue && !IsDropDownList(h)) ::SetWindowTextA(h, value.c_str());
  } else if (!IsDropDownList(h)) {
    ::SetWindowTextA(h, value.c_str());
  }
}

void DDX_CBString(CDataExchange* dx, int id, std::string& value) {
  HWND h = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate)
    SaveComboText(h, value);
  else
    LoadComboText(h, value, CB_FINDSTRING);
}

void DDX_CBSelectString(CDataExchange* dx, int id, std::string& value) {
  HWND h = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate)
    SaveComboText(h, value);
  else
    LoadComboText(h, value, CB_FINDSTRING, false);
}

void DDX_CBStringExact(CDataExchange* dx, int id, std::string& value) {
  HWND h = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate)
    SaveComboText(h, value);
  else
    LoadComboText(h, value, CB_FINDSTRINGEXACT);
}
