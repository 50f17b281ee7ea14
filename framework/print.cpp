/*
 * Prepares a job and sends it to the printer. A command creates a CPrintInfo, the view's
 * OnPreparePrinting fills it, and PrintPrepared opens the document, lets RunPageLoop drive
 * CPrinterSteps, and closes it with EndDoc or AbortDoc. The loop and the hooks share that one
 * CPrintInfo, so a page count or continue flag set by a hook takes effect in the running loop. The
 * printer DC stays in it until its destructor, after the job has ended.
 */
#include "print.h"

#include <memory>

#include "exceptions.h"
#include "framework_res.h"
#include "gdi_guard.h"
#include "print_cancel_box.h"
#include "printer_calls.h"
#include "prompts.h"
#include "wnd.h"

CPrintInfo::CPrintInfo() : m_pd{} {
  m_pd.lStructSize = sizeof(m_pd);
  m_pd.nMinPage = 1;
  m_pd.nMaxPage = 0xFFFF;
  m_pd.nFromPage = 1;
  m_pd.nToPage = 0xFFFF;
}

CPrintInfo::~CPrintInfo() {
  if (m_pd.hDC) DeleteDC(m_pd.hDC);
  if (m_pd.hDevMode) GlobalFree(m_pd.hDevMode);
  if (m_pd.hDevNames) GlobalFree(m_pd.hDevNames);
}

void CPrintInfo::TakeDialogResult(const PRINTDLGA& pd) {
  // The dialog record starts as a copy of m_pd, so a handle may come back unchanged. Just those
  // that were replaced are freed here; freeing an equal one would leave m_pd with a dead handle.
  // The caller must not free what it passed in.
  if (m_pd.hDC && m_pd.hDC != pd.hDC) DeleteDC(m_pd.hDC);
  if (m_pd.hDevMode && m_pd.hDevMode != pd.hDevMode) GlobalFree(m_pd.hDevMode);
  if (m_pd.hDevNames && m_pd.hDevNames != pd.hDevNames) GlobalFree(m_pd.hDevNames);
  m_pd = pd;
  if (pd.Flags & PD_PAGENUMS) {
    m_nFromPage = pd.nFromPage;
    m_nToPage = pd.nToPage;
  } else {
    m_nFromPage = 1;
    m_nToPage = kPageCountUnknown;
  }
}

SIZE LetterPageOnScreen(HDC screen) {
  // At 96 pixels per inch this is 816 by 1056.
  return {GetDeviceCaps(screen, LOGPIXELSX) * 17 / 2, GetDeviceCaps(screen, LOGPIXELSY) * 11};
}

void CPrintHooks::OnPrepareDC(HDC, CPrintInfo* info) {
  // The flag is true for page 1 and false for page 2, so a view that neither sets a count nor
  // overrides this prints one page.
  if (!info->PageCountKnown()) info->m_bContinuePrinting = info->m_nCurPage == 1;
}

namespace {
// Climbs from a child window to the first one without WS_CHILD, since dialogs and popups are owned
// by top-level windows. The result is null for a null or windowless wnd.
HWND OwnerOf(CWnd* wnd) {
  HWND h = wnd ? wnd->m_hWnd : nullptr;
  while (h && (GetWindowLongA(h, GWL_STYLE) & WS_CHILD)) h = GetParent(h);
  return h;
}

// The default printer without any dialog, into pd; false when there is none.
bool QueryDefaultPrinter(HWND owner, PRINTDLGA& pd, bool withDC) {
  pd.hwndOwner = owner;
  pd.Flags = PD_RETURNDEFAULT | (withDC ? PD_RETURNDC : 0);
  return Prompts().PrintDlg(pd) != FALSE;
}
}  // namespace

BOOL CPrintHooks::DoPreparePrinting(CPrintInfo* info) {
  HWND owner = OwnerOf(PrintWindow());
  PRINTDLGA pd = info->m_pd;
  // Asked first without any dialog: with no printer the system's print dialog would only
  // say so in its own words, and a preview needs no printer.
  if (!QueryDefaultPrinter(owner, pd, info->m_bDirect)) {
    if (info->m_bPreview) return TRUE;
    AppMessageBox(FrameworkString(IDS_FW_NO_PRINTER), MB_OK | MB_ICONEXCLAMATION, owner);
    return FALSE;
  }
  if (info->m_bPreview || info->m_bDirect) {
    info->TakeDialogResult(pd);
    return TRUE;
  }
  // The device mode and names from the default query stay in pd, so the dialog opens on that
  // printer.
  pd.Flags = PD_RETURNDC | PD_ALLPAGES | PD_NOSELECTION | PD_USEDEVMODECOPIES;
  // The unknown count 0xFFFF still fits a WORD, so the cast keeps it.
  pd.nMinPage = static_cast<WORD>(info->m_nMinPage);
  pd.nMaxPage = static_cast<WORD>(info->m_nMaxPage);
  pd.nFromPage = pd.nMinPage;
  pd.nToPage = pd.nMaxPage;
  if (!Prompts().PrintDlg(pd)) {
    info->TakeDialogResult(pd);  // keeps the device records for freeing
    return FALSE;
  }
  info->TakeDialogResult(pd);
  return info->m_pd.hDC != nullptr;
}

namespace {
// The printer side of the page loop: StartPage/EndPage through the seam, pages before the
// chosen range laid out into a scratch metafile.
class CPrinterSteps : public IPageSteps {
 public:
  CPrinterSteps(CPrintHooks& hooks, CPrintInfo& info, CPrintCancelBox& box)
      : m_hooks(hooks), m_info(info), m_box(box), m_printer(info.m_pd.hDC) {}
  ~CPrinterSteps() override { DropScratch(); }

  void PreparePage(bool onPage) override {
    // By now m_dc is either the printer or the scratch metafile that BeginPage chose.
    if (onPage) {
      m_hooks.OnPrepareDC(m_dc, &m_info);
      return;
    }
    CSaveDC saved(m_printer);
    m_hooks.OnPrepareDC(m_printer, &m_info);
  }

  bool BeginPage(bool kept) override {
    m_info.m_rectDraw = {0, 0, GetDeviceCaps(m_printer, HORZRES),
                         GetDeviceCaps(m_printer, VERTRES)};
    if (!kept) {
      m_dc = CreateEnhMetaFileA(m_printer, nullptr, nullptr, nullptr);
      return m_dc != nullptr;
    }
    m_box.ShowPage(m_info.m_nCurPage);
    m_dc = m_printer;
    return PrinterCalls().StartPage(m_printer) > 0 && !m_box.Cancelled();
  }

  void PrintPage() override { m_hooks.OnPrint(m_dc, &m_info); }

  bool EndPage(bool kept) override {
    if (!kept) {
      DropScratch();
      // A skipped page never reaches the printer's EndPage, so the abort procedure is called by
      // hand to pump messages and notice a cancel during a long run of skipped pages.
      return PrintAbortProc(m_printer, 0) != FALSE;
    }
    m_dc = nullptr;
    return PrinterCalls().EndPage(m_printer) > 0 && !m_box.Cancelled();
  }

 private:
  void DropScratch() {
    // CloseEnhMetaFile uses up the DC and returns the metafile to delete. The printer DC is
    // excluded because CPrintInfo owns it; m_dc still equals it when StartPage has failed.
    if (m_dc && m_dc != m_printer) DeleteEnhMetaFile(CloseEnhMetaFile(m_dc));
    m_dc = nullptr;
  }
  CPrintHooks& m_hooks;
  CPrintInfo& m_info;
  CPrintCancelBox& m_box;
  HDC m_printer;
  HDC m_dc = nullptr;
};

// Disables the owner while the job runs, so nothing else starts on it meanwhile.
class CDisableWindow {
 public:
  // EnableWindow returns nonzero if the window was already disabled. Then m_was stays false and
  // the destructor leaves the window disabled, as it was found.
  explicit CDisableWindow(HWND h) : m_h(h), m_was(h && !EnableWindow(h, FALSE)) {}
  ~CDisableWindow() {
    if (m_was) EnableWindow(m_h, TRUE);
  }

 private:
  HWND m_h;
  bool m_was;
};
}  // namespace

bool CPrintHooks::PrintPrepared(CPrintInfo& info) {
  HDC printer = info.m_pd.hDC;
  if (!printer) return false;
  HWND owner = OwnerOf(PrintWindow());
  // The document record points into this string, so it must live until StartDoc has returned.
  std::string title = PrintJobTitle();
  DOCINFOA doc = {};
  doc.cbSize = sizeof(doc);
  doc.lpszDocName = title.c_str();

  CDisableWindow disabled(owner);
  CPrintCancelBox box(owner, title);
  PrinterCalls().CancelBoxShown(box.m_hWnd, true);
  // Set before StartDoc, as GDI requires, and after the box exists, because the procedure consults
  // it.
  PrinterCalls().SetAbortProc(printer, PrintAbortProc);
  if (PrinterCalls().StartDoc(printer, doc) <= 0) {
    PrinterCalls().CancelBoxShown(box.m_hWnd, false);
    AppMessageBox(FrameworkString(IDS_FW_PRINT_FAILED), MB_OK | MB_ICONEXCLAMATION, owner);
    return false;
  }
  // Reached after StartDoc has succeeded, so a job that could not open calls neither
  // OnBeginPrinting nor OnEndPrinting.
  OnBeginPrinting(printer, &info);
  PageLoopEnd end;
  {
    CPrinterSteps steps(*this, info, box);
    end = RunPageLoop(info, steps);
  }
  OnEndPrinting(printer, &info);
  if (end == PageLoopEnd::kDone)
    PrinterCalls().EndDoc(printer);
  else
    PrinterCalls().AbortDoc(printer);
  PrinterCalls().CancelBoxShown(box.m_hWnd, false);
  // A cancel is the user's choice; a printer that gave up is an error.
  if (end == PageLoopEnd::kAborted && !box.Cancelled())
    AppMessageBox(FrameworkString(IDS_FW_PRINT_FAILED), MB_OK | MB_ICONEXCLAMATION, owner);
  return end == PageLoopEnd::kDone;
}

void CPrintHooks::OnFilePrint() {
  CPrintInfo info;
  if (OnPreparePrinting(&info)) PrintPrepared(info);
}

void CPrintHooks::OnFilePrintDirect() {
  CPrintInfo info;
  info.m_bDirect = true;
  if (OnPreparePrinting(&info)) PrintPrepared(info);
}
