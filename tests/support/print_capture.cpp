#include "print_capture.h"

#include "gdi_guard.h"
#include "print_metafile.h"

std::string CapturedPage::Joined() const {
  std::string out;
  for (const CapturedText& t : texts) out += t.text + "\n";
  return out;
}

namespace {
int CALLBACK CollectText(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM param) {
  auto* page = reinterpret_cast<CapturedPage*>(param);
  if (record->iType != EMR_EXTTEXTOUTW && record->iType != EMR_EXTTEXTOUTA) return 1;
  const auto* r = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
  const char* base = reinterpret_cast<const char*>(record);
  const int n = static_cast<int>(r->emrtext.nChars);
  std::string text;
  std::u16string units;
  if (record->iType == EMR_EXTTEXTOUTW) {
    const auto* wide = reinterpret_cast<const wchar_t*>(base + r->emrtext.offString);
    units.assign(reinterpret_cast<const char16_t*>(wide), static_cast<size_t>(n));
    int len = WideCharToMultiByte(CP_ACP, 0, wide, n, nullptr, 0, nullptr, nullptr);
    text.resize(static_cast<size_t>(len > 0 ? len : 0));
    if (len > 0) WideCharToMultiByte(CP_ACP, 0, wide, n, &text[0], len, nullptr, nullptr);
  } else {
    text.assign(base + r->emrtext.offString, static_cast<size_t>(n));
    units.assign(text.begin(), text.end());  // the tests' texts of the code page are ASCII
  }
  int width = 0;
  if (r->emrtext.offDx) {
    const auto* dx = reinterpret_cast<const INT*>(base + r->emrtext.offDx);
    for (int i = 0; i < n; ++i) width += dx[i];
  }
  page->texts.push_back({text, r->emrtext.ptlReference.x, r->emrtext.ptlReference.y, units, width});
  return 1;
}
}  // namespace

CapturedPage ReadMetafilePage(HENHMETAFILE page) {
  CapturedPage out;
  EnumEnhMetaFile(nullptr, page, CollectText, &out, nullptr);
  return out;
}

std::vector<CapturedPage> CapturePrintJob(CPrintHooks& hooks, unsigned from, unsigned to) {
  CPrintInfo info;
  info.m_nFromPage = from;
  info.m_nToPage = to;
  CScreenDC screen;
  CMetafilePages pages(hooks, info, screen.Get(), LetterPageOnScreen(screen.Get()));
  std::vector<CapturedPage> out;
  // Pages are numbered from 1, and the layout is complete before the first is read.
  for (unsigned i = 1, n = pages.LayOutAll(); i <= n; ++i)
    out.push_back(ReadMetafilePage(pages.Page(i)));
  return out;
}

CPrinterRecorder::CPrinterRecorder() { m_previous = SetPrinterCalls(this); }
CPrinterRecorder::~CPrinterRecorder() { SetPrinterCalls(m_previous); }

int CPrinterRecorder::StartDoc(HDC, const DOCINFOA& doc) {
  m_calls.push_back(std::string("StartDoc ") + (doc.lpszDocName ? doc.lpszDocName : ""));
  return m_failStart ? SP_ERROR : 1;
}

int CPrinterRecorder::StartPage(HDC) {
  m_calls.push_back("StartPage");
  ++m_pages;
  return 1;
}

int CPrinterRecorder::EndPage(HDC dc) {
  m_calls.push_back("EndPage");
  // m_cancelAt stays 0 unless set, which no started page matches. The message is sent, not posted,
  // so the box has handled Cancel before the abort procedure is asked below.
  if (m_pages == m_cancelAt && m_box) ::SendMessageA(m_box, WM_COMMAND, IDCANCEL, 0);
  if (m_abortProc && !m_abortProc(dc, 0)) return SP_APPABORT;
  return 1;
}

int CPrinterRecorder::EndDoc(HDC) {
  m_calls.push_back("EndDoc");
  return 1;
}

int CPrinterRecorder::AbortDoc(HDC) {
  m_calls.push_back("AbortDoc");
  return 1;
}

int CPrinterRecorder::SetAbortProc(HDC, ABORTPROC proc) {
  m_calls.push_back("SetAbortProc");
  m_abortProc = proc;
  return 1;
}

void CPrinterRecorder::CancelBoxShown(HWND box, bool shown) {
  m_calls.push_back(shown ? "CancelBox shown" : "CancelBox gone");
  // Forgetting the box once it is gone keeps a later EndPage from messaging a destroyed window.
  m_box = shown ? box : nullptr;
}
