/*
 * Sends a print job's calls to the printer through one process-wide atomic pointer, which starts
 * at an object that forwards them to GDI.
 */
#include "printer_calls.h"

#include <atomic>

namespace {
class CSystemPrinterCalls : public IPrinterCalls {
 public:
  int StartDoc(HDC dc, const DOCINFOA& doc) override { return ::StartDocA(dc, &doc); }
  int StartPage(HDC dc) override { return ::StartPage(dc); }
  int EndPage(HDC dc) override { return ::EndPage(dc); }
  int EndDoc(HDC dc) override { return ::EndDoc(dc); }
  int AbortDoc(HDC dc) override { return ::AbortDoc(dc); }
  int SetAbortProc(HDC dc, ABORTPROC proc) override { return ::SetAbortProc(dc, proc); }
  void CancelBoxShown(HWND, bool) override {}
};

CSystemPrinterCalls g_system;
std::atomic<IPrinterCalls*> g_calls{&g_system};
}  // namespace

IPrinterCalls& PrinterCalls() { return *g_calls.load(); }

IPrinterCalls* SetPrinterCalls(IPrinterCalls* calls) {
  // Just the pointer is stored, so an installed object must stay alive until another call replaces
  // it.
  return g_calls.exchange(calls ? calls : &g_system);
}
