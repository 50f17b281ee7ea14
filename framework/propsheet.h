// Property sheets and their pages from dialog templates, in tabbed or wizard mode. Pages
// are CDialogs (data exchange, message maps); the sheet routes its notifications to them.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <string>
#include <vector>

#include "dialog.h"

// DoModal's result when a wizard ends with its Finish button.
constexpr INT_PTR ID_WIZFINISH = 0x3025;

class CPropertySheet;

class CPropertyPage : public CDialog {
 public:
  explicit CPropertyPage(UINT templateId);

  // The page is about to be shown; FALSE refuses it.
  virtual BOOL OnSetActive();
  // The page is left; the default saves its controls and refuses when that fails.
  virtual BOOL OnKillActive();
  // Wizard buttons: 0 goes to the next (previous) page, -1 stays, a template id goes to
  // the page with that template.
  virtual LRESULT OnWizardNext();
  virtual LRESULT OnWizardBack();
  // TRUE lets the wizard finish.
  virtual BOOL OnWizardFinish();
  // TRUE lets the sheet be cancelled.
  virtual BOOL OnQueryCancel();
  // Apply or OK of a tabbed sheet: the default saves the controls; FALSE keeps the sheet
  // open on this page.
  virtual BOOL OnApply();
  // Cancel of a tabbed sheet: the changes are dropped.
  virtual void OnReset();
  // Enables (or, when no page is modified any more, disables) the Apply button.
  void SetModified(BOOL modified = TRUE);

  CPropertySheet* GetSheet() const { return m_pSheet; }
  bool IsInitialised() const { return m_initialised; }

 protected:
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  // Pages never end like dialogs: OK and Cancel belong to the sheet.
  void OnOK() override {}
  void OnCancel() override {}

 private:
  friend class CPropertySheet;
  static INT_PTR CALLBACK PageDlgProc(HWND, UINT, WPARAM, LPARAM);
  CPropertySheet* m_pSheet = nullptr;
  bool m_initialised = false;
};

// The sheet's window is bound to its object: derived sheets have message tables of their own.
class CPropertySheet : public CWnd {
 public:
  explicit CPropertySheet(const std::string& caption, CWnd* parent = nullptr);

  void AddPage(CPropertyPage* page);
  void SetWizardMode() { m_wizard = true; }
  // The sheet gets a Help button; its pages send the sheet ID_HELP when it is pressed.
  void SetHelpButton() { m_hasHelp = true; }

  // Runs the sheet modally: ID_WIZFINISH (wizard finished), IDOK or IDCANCEL; -1 on error.
  INT_PTR DoModal();
  // Creates the sheet modeless (tests, and windows that run beside others).
  BOOL Create(HWND parent = nullptr);

  void SetWizardButtons(DWORD flags) const;  // PSWIZB_* flags
  BOOL PressButton(int button) const;         // PSBTN_*
  BOOL SetActivePage(int index) const;
  int GetActiveIndex() const;
  CPropertyPage* GetActivePage() const;
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  // The wizard ended with Finish.
  bool IsFinished() const { return m_finished; }

 protected:
  // The sheet's window exists and is bound to the object; its first page is initialising.
  virtual void OnInitSheet() {}

 private:
  friend class CPropertyPage;
  std::vector<PROPSHEETPAGEA> BuildPages() const;
  PROPSHEETHEADERA BuildHeader(const std::vector<PROPSHEETPAGEA>& pages, HWND parent,
                               DWORD extraFlags) const;

  std::string m_caption;
  CWnd* m_parent;
  std::vector<CPropertyPage*> m_pages;
  bool m_wizard = false;
  bool m_hasHelp = false;
  bool m_finished = false;
};
