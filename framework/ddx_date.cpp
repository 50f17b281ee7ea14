// The date exchange on its own, so that programs without dates (the installer) do not
// import the system's date conversions.
#include "ddx.h"
#include "exceptions.h"
#include "framework_res.h"
#include "ole_date.h"
#include "prompts.h"
#include "text.h"
#include "wnd.h"

void DDX_DateTimeText(CDataExchange* dx, int id, COleDateTime& value) {
  HWND h = dx->PrepareCtrl(id);
  if (!dx->m_bSaveAndValidate) {
    ::SetWindowTextA(h, value.Format().c_str());
    return;
  }
  if (!value.ParseDateTime(Trim(WindowText(h)))) {
    AppMessageBox(FrameworkString(IDS_FW_PARSE_DATETIME), MB_OK | MB_ICONEXCLAMATION,
                  dx->m_pDlgWnd->m_hWnd);
    dx->Fail();
  }
}
