/*
 * Maintains a list of starting directories whose only store is the list box itself, changed and
 * read back by messages. OnFormMessage picks the directory controls' messages out of the form's
 * and turns them into calls. Typed and browsed folders share one way in: Browse only fills the Add
 * Dir edit, and AddTypedDirectory resolves the edit's text before AddEntry lists it.
 * LayoutResultsList stands apart and only sizes a results list.
 */
#include "dir_list_editor.h"

#include <shlobj.h>

#include "dir_names.h"
#include "prompts.h"
#include "text.h"
#include "wnd.h"

namespace {

constexpr char kInvalidDirectory[] = "ERROR : %s is an invalid directory";
constexpr char kSelectFirst[] = "You must first select a Directory in the Directories List Box";

std::string CurrentDirectory() {
  char dir[MAX_PATH + 1] = "";
  DWORD n = GetCurrentDirectoryA(sizeof dir, dir);
  // When the buffer is too small the call returns the size it needs, so a result of sizeof dir or
  // more also counts as failure.
  return n && n < sizeof dir ? dir : "";
}

// The existing directory that text names (relative to the current directory, which
// GetFullPathName reads and never changes), as the list keeps it; empty when there is none.
std::string ResolveDirectory(const std::string& text) {
  char full[1024];
  char* name = nullptr;
  DWORD n = GetFullPathNameA(text.c_str(), sizeof full, full, &name);
  if (n == 0 || n >= sizeof full) return "";
  DWORD attributes = GetFileAttributesA(full);
  // A path that exists but names a file is refused as well.
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
    return "";
  return DirectoryListEntry(full);
}

// The parsing name of a chosen folder as the desktop folder reports it, in the three forms
// the shell may return it.
std::string ParsingName(LPCITEMIDLIST pidl) {
  IShellFolder* desktop = nullptr;
  if (FAILED(SHGetDesktopFolder(&desktop)) || !desktop) return "";
  STRRET name{};
  name.uType = STRRET_CSTR;
  std::string result;
  if (SUCCEEDED(desktop->GetDisplayNameOf(pidl, SHGDN_FORPARSING, &name))) {
    switch (name.uType) {
      case STRRET_CSTR:
        result = name.cStr;
        break;
      case STRRET_OFFSET:
        // In this form the name lies inside the item list itself, uOffset bytes from its start.
        result = reinterpret_cast<const char*>(pidl) + name.uOffset;
        break;
      case STRRET_WSTR:
        if (name.pOleStr) {
          char text[1024] = "";
          WideCharToMultiByte(CP_ACP, 0, name.pOleStr, -1, text, sizeof text, nullptr, nullptr);
          // A name too long for the buffer may be left without a terminating null, so one is
          // forced.
          text[sizeof text - 1] = '\0';
          result = text;
          // The shell allocated this string, and the caller has to free it.
          CoTaskMemFree(name.pOleStr);
        }
        break;
    }
  }
  desktop->Release();
  return result;
}

}  // namespace

CDirListEditor::CDirListEditor(CWnd& form, const DirListControls& controls,
                               std::string& addDirText)
    : m_form(form), m_ids(controls), m_addDirText(addDirText) {}

HWND CDirListEditor::Control(int id) const { return ::GetDlgItem(m_form.m_hWnd, id); }

bool CDirListEditor::OnFormMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                   LRESULT& result) {
  if (message == WM_VKEYTOITEM && reinterpret_cast<HWND>(lParam) == Control(m_ids.list)) {
    // The selection is checked here so that the Delete key does nothing on a list without one,
    // instead of bringing up the message of DeleteSelected.
    if (LOWORD(wParam) == VK_DELETE &&
        SendMessageA(Control(m_ids.list), LB_GETCURSEL, 0, 0) != LB_ERR)
      DeleteSelected();
    result = -1;  // the list box's own handling of the key follows
    return true;
  }
  // A WM_COMMAND with lParam 0 comes from a menu or an accelerator, not from a control.
  if (message != WM_COMMAND || lParam == 0) return false;
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  result = 0;
  if (id == m_ids.addDirEdit && code == EN_KILLFOCUS) {
    AddTypedDirectory();
    return true;
  }
  if (code != BN_CLICKED) return false;
  // A mouse click on Add first takes the focus from the edit, whose EN_KILLFOCUS has then already
  // added and emptied the text. AddTypedDirectory finds nothing left and returns.
  if (m_ids.addButton && id == m_ids.addButton)
    AddTypedDirectory();
  else if (id == m_ids.browseButton)
    Browse();
  else if (id == m_ids.deleteButton)
    DeleteSelected();
  else if (id == m_ids.clearButton)
    Clear();
  else
    return false;
  return true;
}

bool CDirListEditor::AddTypedDirectory() {
  HWND edit = Control(m_ids.addDirEdit);
  const std::string typed = Trim(WindowText(edit));
  if (typed.empty()) return false;
  const std::string entry = ResolveDirectory(typed);
  if (entry.empty()) {
    AppMessageBox(Format(kInvalidDirectory, InvalidDirectoryName(typed, CurrentDirectory()).c_str()),
                  MB_OK, m_form.m_hWnd);
  } else {
    AddEntry(entry);
  }
  m_addDirText.clear();
  SetWindowTextA(edit, "");
  return true;
}

// The comparison is exact, so two spellings that differ only in case count as two entries.
void CDirListEditor::AddEntry(const std::string& entry) {
  for (const std::string& existing : Directories())
    if (existing == entry) return;
  SendMessageA(Control(m_ids.list), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
}

void CDirListEditor::Browse() {
  // The shell writes the folder's display name here and expects room for MAX_PATH characters; the
  // path itself is taken from the returned item list.
  char display[MAX_PATH] = "";
  BROWSEINFOA bi{};
  bi.hwndOwner = m_form.m_hWnd;
  bi.pszDisplayName = display;
  bi.lpszTitle = "Select Directory";
  // File-system folders only: with "browse for computer" added, OK takes nothing else.
  bi.ulFlags = BIF_RETURNONLYFSDIRS;
  LPITEMIDLIST pidl = Prompts().BrowseForFolder(bi);
  if (!pidl) return;
  const std::string name = DriveRootOfDisplayName(ParsingName(pidl));
  // The item list belongs to the caller and is freed only after ParsingName has read it.
  CoTaskMemFree(pidl);
  HWND edit = Control(m_ids.addDirEdit);
  // The form's member and the edit are set together so that they agree. With the focus put in the
  // edit, the folder is added when the focus next leaves it.
  m_addDirText = name;
  SetWindowTextA(edit, name.c_str());
  ::SetFocus(edit);
}

void CDirListEditor::DeleteSelected() {
  HWND list = Control(m_ids.list);
  LRESULT selected = SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (selected == LB_ERR) {
    AppMessageBox(kSelectFirst, MB_OK, m_form.m_hWnd);
    return;
  }
  SendMessageA(list, LB_DELETESTRING, selected, 0);
}

void CDirListEditor::Clear() {
  HWND list = Control(m_ids.list);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  InvalidateRect(list, nullptr, TRUE);
}

bool CDirListEditor::AddDirFocused() const { return ::GetFocus() == Control(m_ids.addDirEdit); }

std::vector<std::string> CDirListEditor::Directories() const {
  HWND list = Control(m_ids.list);
  std::vector<std::string> entries;
  const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    LRESULT length = SendMessageA(list, LB_GETTEXTLEN, i, 0);
    if (length == LB_ERR) continue;
    // LB_GETTEXT writes a terminating null as well, so a 6-character entry gets 7 bytes and is
    // then cut back to the length returned.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    length = SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(&text[0]));
    text.resize(length == LB_ERR ? 0 : static_cast<size_t>(length));
    entries.push_back(text);
  }
  return entries;
}

void LayoutResultsList(HWND form, HWND list) {
  if (!list || !IsWindow(list)) return;
  RECT view, rect;
  GetWindowRect(form, &view);
  GetWindowRect(list, &rect);
  if (rect.left > view.right) return;
  // Sizes are worked out in screen coordinates: with the form's bottom at 600, a scroll bar of 17
  // and the list's top at 200, the list becomes 383 high.
  const LONG bottom = view.bottom - GetSystemMetrics(SM_CYHSCROLL);
  if (bottom - rect.top < 20) return;
  const LONG right = view.right - GetSystemMetrics(SM_CXHSCROLL);
  POINT topLeft{rect.left, rect.top};
  // MoveWindow places a child in client coordinates, so the corner is converted; width and height
  // are differences and need no conversion.
  ScreenToClient(form, &topLeft);
  MoveWindow(list, topLeft.x, topLeft.y, right - rect.left, bottom - rect.top, TRUE);
}
