// Printing and print preview of views. A view that prints implements the print hooks:
//
//   OnPreparePrinting  runs the print dialog (DoPreparePrinting) and may set the page count
//   OnBeginPrinting    once, with the job's reference DC: fonts, first row
//   OnPrepareDC        before each page (and again on it): clears m_bContinuePrinting when
//                      the page does not exist, so the page count may stay unknown
//   OnPrint            draws page m_nCurPage into m_rectDraw
//   OnEndPrinting      once, at the end
//
// One loop drives them, to the printer (abort procedure, a cancel box) or into one
// enhanced metafile per page (the preview and the tests). The view's commands Print,
// print without the dialog and Print Preview run OnFilePrint, OnFilePrintDirect and
// OnFilePrintPreview; a view that has them implements the hooks alone.
#pragma once
#include <windows.h>
#include <commdlg.h>

#include <memory>
#include <string>

#include "page_loop.h"
#include "framework_res.h"

class CWnd;

class CPrintInfo : public CPrintPages {
 public:
  CPrintInfo();
  ~CPrintInfo();
  CPrintInfo(const CPrintInfo&) = delete;
  CPrintInfo& operator=(const CPrintInfo&) = delete;

  // The print dialog's record in its old size, as every system knows it. Its DC, device
  // mode and names belong to this object.
  PRINTDLGA m_pd;
  bool m_bPreview = false;  // laid out for the preview window
  bool m_bDirect = false;   // printed without the dialog, on the default printer
  // The printable area of the page in device units, set before each OnPrint.
  RECT m_rectDraw{};

  // Takes over the DC and the device records a print dialog returned.
  void TakeDialogResult(const PRINTDLGA& pd);
};

class CPrintPreviewWnd;

class CPrintHooks {
 public:
  CPrintHooks();
  // Closes the view's preview, if one is shown.
  virtual ~CPrintHooks();
  CPrintHooks(const CPrintHooks&) = delete;
  CPrintHooks& operator=(const CPrintHooks&) = delete;

  virtual BOOL OnPreparePrinting(CPrintInfo* info) = 0;
  virtual void OnBeginPrinting(HDC dc, CPrintInfo* info) {}
  // Without a known page count only page 1 exists unless the view says otherwise.
  virtual void OnPrepareDC(HDC dc, CPrintInfo* info);
  virtual void OnPrint(HDC dc, CPrintInfo* info) = 0;
  virtual void OnEndPrinting(HDC dc, CPrintInfo* info) {}

  // The window the job belongs to (the view): owner of the dialog and the cancel box.
  virtual CWnd* PrintWindow() = 0;
  // The job's name in the print queue and the cancel box.
  virtual std::string PrintJobTitle() { return "Document"; }

  // The standard preparation: the print dialog, or the default printer for a direct job.
  // Without a printer the user is told so and the answer is FALSE. A preview without a
  // printer uses the screen with a Letter page.
  BOOL DoPreparePrinting(CPrintInfo* info);

  // The commands: Print (with the dialog), print without it, Print Preview.
  void OnFilePrint();
  void OnFilePrintDirect();
  void OnFilePrintPreview();

  // The job in info, prepared, to the printer; false when it did not run to its end.
  bool PrintPrepared(CPrintInfo& info);

  // The preview of this view now shown, or null.
  CPrintPreviewWnd* Preview() const { return m_pPreview.get(); }

 private:
  friend class CPrintPreviewWnd;
  friend CPrintPreviewWnd* ShowPrintPreview(CPrintHooks& hooks);
  std::unique_ptr<CPrintPreviewWnd> m_pPreview;
};

// The screen as the reference device with a Letter page (8.5 x 11 inches) in its pixels.
SIZE LetterPageOnScreen(HDC screen);
