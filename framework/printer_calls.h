// The printer calls of a print job, behind one replaceable interface: tests have no
// printer, so they install a recorder in front of these.
#pragma once
#include <windows.h>

class IPrinterCalls {
 public:
  virtual ~IPrinterCalls() = default;
  virtual int StartDoc(HDC dc, const DOCINFOA& doc) = 0;
  virtual int StartPage(HDC dc) = 0;
  virtual int EndPage(HDC dc) = 0;
  virtual int EndDoc(HDC dc) = 0;
  virtual int AbortDoc(HDC dc) = 0;
  virtual int SetAbortProc(HDC dc, ABORTPROC proc) = 0;
  // The cancel box of the job came up (shown = true) or went.
  virtual void CancelBoxShown(HWND box, bool shown) = 0;
};

IPrinterCalls& PrinterCalls();
// Installs another implementation (null restores the system's); returns the previous one.
IPrinterCalls* SetPrinterCalls(IPrinterCalls* calls);
