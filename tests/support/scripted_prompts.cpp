#include "scripted_prompts.h"

#include <gtest/gtest.h>

#include <cstring>

CScriptedPrompts::CScriptedPrompts() { m_previous = SetPrompts(this); }
// Puts back what was installed before, so nested objects must be destroyed in reverse order.
CScriptedPrompts::~CScriptedPrompts() { SetPrompts(m_previous); }

void CScriptedPrompts::AnswerMessage(int answer) {
  CLockGuard hold(m_lock);
  m_answers.push_back({answer, std::string(), false});
}

void CScriptedPrompts::AnswerFile(const std::string& path, bool readOnly) {
  CLockGuard hold(m_lock);
  m_answers.push_back({TRUE, path, readOnly});
}

void CScriptedPrompts::AnswerFileWithEntry(const std::string& path, DWORD filterIndex) {
  CLockGuard hold(m_lock);
  m_answers.push_back({TRUE, path, false, 0, 0, 0, filterIndex});
}

void CScriptedPrompts::AnswerFolder(const std::string& path) { AnswerFile(path, false); }

void CScriptedPrompts::AnswerFont(const std::string& face, int pointSizeTenths) {
  CLockGuard hold(m_lock);
  // The face name travels in the path field; the two zeros are the page range, which fonts don't
  // use.
  m_answers.push_back({TRUE, face, false, 0, 0, pointSizeTenths});
}

void CScriptedPrompts::AnswerPrint(WORD from, WORD to) {
  CLockGuard hold(m_lock);
  // A from of 0 leaves the dialog's page selection untouched, see PrintDlg.
  m_answers.push_back({TRUE, std::string(), false, from, to});
}

void CScriptedPrompts::CancelNextDialog() {
  CLockGuard hold(m_lock);
  m_answers.push_back({FALSE, std::string(), false});
}

std::vector<CScriptedPrompts::Record> CScriptedPrompts::Records() const {
  CLockGuard hold(m_lock);
  return m_records;
}

std::vector<std::string> CScriptedPrompts::MessageTexts() const {
  CLockGuard hold(m_lock);
  std::vector<std::string> texts;
  for (const Record& r : m_records)
    if (r.kind == "message") texts.push_back(r.text);
  return texts;
}

void CScriptedPrompts::Clear() {
  CLockGuard hold(m_lock);
  m_records.clear();
  m_answers.clear();
}

// The caller must already hold m_lock. With no answer left this returns false, and in strict mode
// it also fails the test, naming the prompt.
bool CScriptedPrompts::Pop(Answer& a, const std::string& what) {
  if (m_answers.empty()) {
    if (m_strict) ADD_FAILURE() << "unscripted prompt: " << what;
    return false;
  }
  a = m_answers.front();
  m_answers.pop_front();
  return true;
}

int CScriptedPrompts::MessageBox(HWND owner, const std::string& text, const std::string& caption,
                                 UINT type) {
  // Takes no lock itself, because HelpMessageBox does.
  return HelpMessageBox(owner, text, caption, type, 0);
}

int CScriptedPrompts::HelpMessageBox(HWND owner, const std::string& text,
                                     const std::string& caption, UINT type, DWORD helpContext) {
  CLockGuard hold(m_lock);
  m_records.push_back({"message", text, caption, type, owner, helpContext});
  Answer a;
  return Pop(a, "message box \"" + text + "\"") ? a.result : m_defaultAnswer;
}

std::string CScriptedPrompts::FilterText(const char* filter) {
  // A file dialog filter is a list of null-terminated strings ended by an empty one.
  std::string s;
  // The strings "Text" and "*.txt" come out as "Text|*.txt|"; a null filter gives an empty string.
  for (const char* p = filter; p && *p; p += std::strlen(p) + 1) {
    s += p;
    s += '|';
  }
  return s;
}

BOOL CScriptedPrompts::FileDialog(const char* kind, OPENFILENAMEA& ofn) {
  CLockGuard hold(m_lock);
  m_records.push_back({kind, FilterText(ofn.lpstrFilter), ofn.lpstrTitle ? ofn.lpstrTitle : "",
                       static_cast<UINT>(ofn.Flags), ofn.hwndOwner, 0, ofn.nFilterIndex});
  Answer a;
  if (!Pop(a, std::string(kind) + " dialog") || !a.result) return FALSE;
  if (a.filterIndex) ofn.nFilterIndex = a.filterIndex;
  if (ofn.lpstrFile && ofn.nMaxFile > 0) lstrcpynA(ofn.lpstrFile, a.path.c_str(), ofn.nMaxFile);
  if (a.readOnly)
    ofn.Flags |= OFN_READONLY;
  else
    ofn.Flags &= ~static_cast<DWORD>(OFN_READONLY);
  size_t slash = a.path.find_last_of('\\');
  ofn.nFileOffset = static_cast<WORD>(slash == std::string::npos ? 0 : slash + 1);
  size_t dot = a.path.find_last_of('.');
  ofn.nFileExtension =
      static_cast<WORD>(dot == std::string::npos || dot < ofn.nFileOffset ? 0 : dot + 1);
  return TRUE;
}

BOOL CScriptedPrompts::GetOpenFileName(OPENFILENAMEA& ofn) { return FileDialog("open", ofn); }
BOOL CScriptedPrompts::GetSaveFileName(OPENFILENAMEA& ofn) { return FileDialog("save", ofn); }

BOOL CScriptedPrompts::ChooseFont(CHOOSEFONTA& cf) {
  CLockGuard hold(m_lock);
  m_records.push_back({"font", cf.lpLogFont ? cf.lpLogFont->lfFaceName : "", "",
                       static_cast<UINT>(cf.Flags)});
  Answer a;
  if (!Pop(a, "font dialog") || !a.result) return FALSE;
  if (cf.lpLogFont) lstrcpynA(cf.lpLogFont->lfFaceName, a.path.c_str(), LF_FACESIZE);
  // iPointSize is in tenths of a point; 0 leaves the caller's value.
  if (a.pointSize) cf.iPointSize = a.pointSize;
  return TRUE;
}

LPITEMIDLIST CScriptedPrompts::BrowseForFolder(BROWSEINFOA& bi) {
  std::string title = bi.lpszTitle ? bi.lpszTitle : "";
  Answer a;
  {
    // The inner block releases the lock before the shell is called, which can take a while.
    CLockGuard hold(m_lock);
    m_records.push_back({"folder", title, "", static_cast<UINT>(bi.ulFlags)});
    if (!Pop(a, "folder dialog") || !a.result) return nullptr;
  }
  // The answer becomes a real item list of the path, as the shell would return.
  LPITEMIDLIST pidl = nullptr;
  std::wstring wide(a.path.begin(), a.path.end());
  // A path the shell can't resolve returns null, just like a cancelled dialog, so the scripted
  // folder must exist. The caller owns the returned list.
  if (FAILED(SHParseDisplayName(wide.c_str(), nullptr, &pidl, 0, nullptr))) return nullptr;
  return pidl;
}

BOOL CScriptedPrompts::PrintDlg(PRINTDLGA& pd) {
  CLockGuard hold(m_lock);
  m_records.push_back({"print", "", "", static_cast<UINT>(pd.Flags)});
  Answer a;
  if (!Pop(a, "print dialog") || !a.result) return FALSE;
  // A memory device context compatible with the screen takes the printer's place; the caller has
  // to delete it.
  if (pd.Flags & PD_RETURNDC) pd.hDC = CreateCompatibleDC(nullptr);
  if (a.fromPage) {
    pd.Flags = (pd.Flags & ~static_cast<DWORD>(PD_ALLPAGES)) | PD_PAGENUMS;
    pd.nFromPage = a.fromPage;
    pd.nToPage = a.toPage;
  }
  return TRUE;
}
