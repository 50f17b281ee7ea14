// Printing without a printer: jobs laid out into metafiles on the screen with a Letter
// page, each page read back as its text records with their positions, and a recorder in
// front of the printer calls.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "print.h"
#include "printer_calls.h"

struct CapturedText {
  std::string text;  // in the code page
  int x;  // reference point of the text record, in the page's device units
  int y;
  std::u16string units;  // the record's characters as they are
  int width;  // the sum of the record's character advances, in the same units (0: none given)
};

struct CapturedPage {
  std::vector<CapturedText> texts;
  // All texts of the page, one per line, in record order.
  std::string Joined() const;
};

// The text records of one metafile page.
CapturedPage ReadMetafilePage(HENHMETAFILE page);

// Runs hooks' job (OnPreparePrinting is not called) into metafiles: pages from to to of it.
std::vector<CapturedPage> CapturePrintJob(CPrintHooks& hooks, unsigned from = 1,
                                          unsigned to = kPageCountUnknown);

// Records the printer calls of a job and answers them as a printer would; installed for
// its lifetime. The abort procedure runs at the end of every page, as the spooler does.
class CPrinterRecorder : public IPrinterCalls {
 public:
  CPrinterRecorder();
  ~CPrinterRecorder() override;

  // The user presses the cancel box's Cancel while this page (1-based count of started
  // pages) is printed.
  void CancelAtPage(int page) { m_cancelAt = page; }
  // StartDoc fails.
  void FailStartDoc() { m_failStart = true; }

  // "SetAbortProc", "StartDoc <name>", "StartPage", "EndPage", "EndDoc", "AbortDoc",
  // "CancelBox shown", "CancelBox gone".
  const std::vector<std::string>& Calls() const { return m_calls; }
  int PagesStarted() const { return m_pages; }

  int StartDoc(HDC dc, const DOCINFOA& doc) override;
  int StartPage(HDC dc) override;
  int EndPage(HDC dc) override;
  int EndDoc(HDC dc) override;
  int AbortDoc(HDC dc) override;
  int SetAbortProc(HDC dc, ABORTPROC proc) override;
  void CancelBoxShown(HWND box, bool shown) override;

 private:
  IPrinterCalls* m_previous;
  std::vector<std::string> m_calls;
  ABORTPROC m_abortProc = nullptr;
  HWND m_box = nullptr;
  int m_pages = 0;
  int m_cancelAt = 0;
  bool m_failStart = false;
};
