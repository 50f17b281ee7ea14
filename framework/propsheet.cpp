/*
 * Runs property sheets and wizards on the system's PropertySheetA and turns their notifications
 * into virtual calls on page objects. AddPage collects the pages; DoModal and Create then build
 * the system's records from that list, so pages must be added before. The system makes each page's
 * window when it is first needed, and PageDlgProc binds it to its object, the first one binding
 * the sheet as well. From then on OnWndMsg translates the PSN_ codes into the page's methods and
 * returns their answers to the sheet.
 */
#include "propsheet.h"

#include "app.h"
#include "framework_res.h"
#include "system_functions.h"

namespace {
HINSTANCE ResourceInstance() {
  return TheApp() ? TheApp()->m_hInstance : GetModuleHandleA(nullptr);
}
}  // namespace

CPropertyPage::CPropertyPage(UINT templateId) : CDialog(templateId) {}

BOOL CPropertyPage::OnSetActive() { return TRUE; }
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }
LRESULT CPropertyPage::OnWizardNext() { return 0; }
LRESULT CPropertyPage::OnWizardBack() { return 0; }
BOOL CPropertyPage::OnWizardFinish() { return UpdateData(TRUE); }
BOOL CPropertyPage::OnQueryCancel() { return TRUE; }
BOOL CPropertyPage::OnApply() { return UpdateData(TRUE); }
void CPropertyPage::OnReset() {}

void CPropertyPage::SetModified(BOOL modified) {
  HWND sheet = m_pSheet ? m_pSheet->m_hWnd : nullptr;
  // Does nothing until both windows exist, as the message needs the page's handle.
  if (!sheet || !m_hWnd) return;
  ::SendMessageA(sheet, modified ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

// The sheet makes the page's window: the object is bound when the page initialises, and
// from then on every message reaches it through the framework's window procedure.
INT_PTR CALLBACK CPropertyPage::PageDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam) {
  // Messages that arrive before WM_INITDIALOG get the default handling, as no object is bound yet.
  if (message != WM_INITDIALOG) return FALSE;
  // Here lParam points to the page's PROPSHEETPAGEA record, whose own lParam holds the object
  // pointer that BuildPages stored.
  CPropertyPage* page = reinterpret_cast<CPropertyPage*>(
      reinterpret_cast<const PROPSHEETPAGEA*>(lParam)->lParam);
  page->SubclassWindow(hWnd);
  CPropertySheet* sheet = page->m_pSheet;
  // The sheet's window is the page's parent. The first page to initialise binds it, so OnInitSheet
  // runs once per showing and before that page's OnInitDialog.
  if (sheet && !sheet->m_hWnd) {
    sheet->SubclassWindow(::GetParent(hWnd));
    sheet->OnInitSheet();
  }
  page->m_initialised = true;
  return page->OnInitDialog();
}

bool CPropertyPage::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_NOTIFY) {
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    bool handled = true;
    switch (hdr->code) {
      case PSN_SETACTIVE: result = OnSetActive() ? 0 : -1; break;
      // The sheet expects the opposite sense: TRUE keeps the page active, so a failed UpdateData
      // (FALSE) becomes TRUE.
      case PSN_KILLACTIVE: result = OnKillActive() ? FALSE : TRUE; break;
      case PSN_WIZNEXT: result = OnWizardNext(); break;
      case PSN_WIZBACK: result = OnWizardBack(); break;
      case PSN_WIZFINISH: {
        BOOL finish = OnWizardFinish();
        // Remembered on the sheet because DoModal tells Finish from Cancel in a wizard by this
        // flag, not by PropertySheetA's result.
        if (finish && m_pSheet) m_pSheet->m_finished = true;
        result = finish ? FALSE : TRUE;
        break;
      }
      case PSN_QUERYCANCEL: result = OnQueryCancel() ? FALSE : TRUE; break;
      case PSN_APPLY: result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE; break;
      case PSN_RESET: OnReset(); result = 0; break;
      case PSN_HELP:
        if (m_pSheet) ::SendMessageA(m_pSheet->m_hWnd, WM_COMMAND, ID_HELP, 0);
        result = 0;
        break;
      default: handled = false; break;
    }
    if (handled) {
      // The sheet reads the answer from the call's result or from the dialog's result slot.
      SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, result);
      return true;
    }
  }
  return CDialog::OnWndMsg(message, wParam, lParam, result);
}

CPropertySheet::CPropertySheet(const std::string& caption, CWnd* parent)
    : m_caption(caption), m_parent(parent) {}

// The sheet keeps a plain pointer and does not own the page, which must live as long as the sheet
// uses it. The order of adding gives the page indexes.
void CPropertySheet::AddPage(CPropertyPage* page) {
  page->m_pSheet = this;
  m_pages.push_back(page);
}

std::vector<PROPSHEETPAGEA> CPropertySheet::BuildPages() const {
  std::vector<PROPSHEETPAGEA> pages;
  for (CPropertyPage* p : m_pages) {
    PROPSHEETPAGEA psp = {};
    psp.dwSize = sizeof(psp);
    psp.dwFlags = PSP_DEFAULT | (m_hasHelp ? PSP_HASHELP : 0);
    psp.hInstance = ResourceInstance();
    psp.pszTemplate = MAKEINTRESOURCEA(p->TemplateId());
    psp.pfnDlgProc = CPropertyPage::PageDlgProc;
    psp.lParam = reinterpret_cast<LPARAM>(p);
    pages.push_back(psp);
  }
  return pages;
}

PROPSHEETHEADERA CPropertySheet::BuildHeader(const std::vector<PROPSHEETPAGEA>& pages,
                                             HWND parent, DWORD extraFlags) const {
  PROPSHEETHEADERA psh = {};
  psh.dwSize = sizeof(psh);
  psh.dwFlags = PSH_PROPSHEETPAGE | extraFlags | (m_wizard ? PSH_WIZARD | PSH_NOAPPLYNOW : 0) |
                (m_hasHelp ? PSH_HASHELP : 0);
  psh.hwndParent = parent;
  psh.hInstance = ResourceInstance();
  psh.pszCaption = m_caption.c_str();
  psh.nPages = static_cast<UINT>(pages.size());
  // The header only points into pages and m_caption, so the caller's vector must stay alive and
  // unchanged through the PropertySheetA call.
  psh.ppsp = pages.data();
  return psh;
}

INT_PTR CPropertySheet::DoModal() {
  InitCommonControlClasses(ICC_WIN95_CLASSES);
  // Cleared on each run, so a wizard cancelled after an earlier Finish does not report
  // ID_WIZFINISH.
  m_finished = false;
  std::vector<PROPSHEETPAGEA> pages = BuildPages();
  PROPSHEETHEADERA psh = BuildHeader(pages, m_parent ? m_parent->m_hWnd : nullptr, 0);
  INT_PTR r = PropertySheetA(&psh);
  // The sheet's window is gone by now; unbinding lets the next run bind its new window, since
  // PageDlgProc binds only while m_hWnd is null.
  Detach();
  for (CPropertyPage* p : m_pages) p->m_initialised = false;
  if (r < 0) return -1;
  if (m_wizard) return m_finished ? ID_WIZFINISH : IDCANCEL;
  // In a tabbed sheet a positive result means changes were saved, so 1 gives IDOK and 0 gives
  // IDCANCEL.
  return r > 0 ? IDOK : IDCANCEL;
}

BOOL CPropertySheet::Create(HWND parent) {
  InitCommonControlClasses(ICC_WIN95_CLASSES);
  m_finished = false;
  std::vector<PROPSHEETPAGEA> pages = BuildPages();
  if (!parent && m_parent) parent = m_parent->m_hWnd;
  PROPSHEETHEADERA psh = BuildHeader(pages, parent, PSH_MODELESS);
  HWND h = reinterpret_cast<HWND>(PropertySheetA(&psh));
  if (!h || h == reinterpret_cast<HWND>(-1)) return FALSE;
  // Normally the first page has already bound the sheet during the call; this covers the case
  // where none did.
  if (!m_hWnd) SubclassWindow(h);
  return TRUE;
}

// Posted rather than sent, so that a call from OnSetActive takes effect after the sheet has
// finished changing pages.
void CPropertySheet::SetWizardButtons(DWORD flags) const {
  ::PostMessageA(m_hWnd, PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(flags));
}

BOOL CPropertySheet::PressButton(int button) const {
  return static_cast<BOOL>(::SendMessageA(m_hWnd, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0));
}

BOOL CPropertySheet::SetActivePage(int index) const {
  return static_cast<BOOL>(::SendMessageA(m_hWnd, PSM_SETCURSEL, static_cast<WPARAM>(index), 0));
}

int CPropertySheet::GetActiveIndex() const {
  // Pages not yet shown have no window, so a null answer must not be compared with them; it gives
  // -1.
  HWND page = reinterpret_cast<HWND>(::SendMessageA(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0));
  for (size_t i = 0; i < m_pages.size(); ++i)
    if (page && m_pages[i]->m_hWnd == page) return static_cast<int>(i);
  return -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const {
  int i = GetActiveIndex();
  return i < 0 ? nullptr : m_pages[static_cast<size_t>(i)];
}
