// Dialog data exchange: moves values between a dialog's controls and its members, in
// the direction of CDataExchange::m_bSaveAndValidate. A failed check tells the user in
// the framework's standard words, puts the focus on the control and ends the exchange.
#pragma once
#include <windows.h>

#include <string>

class COleDateTime;
class CWnd;

class CDataExchange {
 public:
  struct Failure {};
  CDataExchange(CWnd* window, BOOL save) : m_pDlgWnd(window), m_bSaveAndValidate(save) {}
  CWnd* m_pDlgWnd;  // the dialog, form view or page whose controls are exchanged
  BOOL m_bSaveAndValidate;
  // The control that the last exchange worked on; checks report against it.
  HWND PrepareCtrl(int id);
  [[noreturn]] void Fail();

 private:
  HWND m_lastCtrl = nullptr;
};

// The framework's standard texts of the integer checks.
extern const char kDdxIntegerMessage[];       // "Please enter an integer."
extern const char kDdxIntegerRangeMessage[];  // "Please enter an integer between %d and %d."

// Binds control to the control id (subclassed, so that it gets its messages and its
// reflected notifications); a new window of the same id (a dialog run again) is bound anew.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDX_Text(CDataExchange* dx, int id, std::string& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
// A date, a time or both in the user's locale; a text that is none of them gets the
// framework's "Please enter a date and/or time." and fails the exchange.
void DDX_DateTimeText(CDataExchange* dx, int id, COleDateTime& value);
void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue);
// Check box: 0 unchecked, 1 checked, 2 indeterminate.
void DDX_Check(CDataExchange* dx, int id, int& value);
// Radio group starting at the control id: the index of the checked button among the
// group's radio buttons (other controls of the group do not count), -1 none.
void DDX_Radio(CDataExchange* dx, int id, int& value);
// Combo box or list selection: the selected index, -1 none.
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
// Combo box text: saving reads the edit text (or the selected item of a drop-down list);
// loading selects the first item that starts with the text, else sets the edit text.
void DDX_CBString(CDataExchange* dx, int id, std::string& value);
// Combo box text, loading selects the first item that starts with the text (case ignored),
// which the edit field then shows; only when none does the edit field gets the text.
void DDX_CBSelectString(CDataExchange* dx, int id, std::string& value);
// Combo box text, loading selects only an item equal to the text (case ignored).
void DDX_CBStringExact(CDataExchange* dx, int id, std::string& value);
