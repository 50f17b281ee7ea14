/*
 * Fills one OPENFILENAME record in the constructor and runs it through the prompts in DoModal. The
 * record points into the object's own filter, extension and path buffers, so the object must stay
 * in place while the dialog uses them.
 */
#include "filedialog.h"

#include "file_filter.h"
#include "prompts.h"
#include "wnd.h"

CFileDialog::CFileDialog(BOOL open, const char* defaultExt, const char* fileName, DWORD flags,
                         const std::string& filter, CWnd* owner)
    : m_ofn(), m_open(open), m_filter(DialogFilterString(filter)),
      m_defaultExt(defaultExt ? defaultExt : "") {
  if (fileName) lstrcpynA(m_path, fileName, sizeof(m_path));
  // The record as Windows 95 and NT 4 know it, whatever the headers declare.
  m_ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
  m_ofn.hwndOwner = owner ? owner->m_hWnd : nullptr;
  m_ofn.lpstrFilter = m_filter.c_str();
  m_ofn.lpstrFile = m_path;
  m_ofn.nMaxFile = sizeof(m_path);
  // Null, unlike an empty string, tells the dialog to append no extension.
  m_ofn.lpstrDefExt = defaultExt ? m_defaultExt.c_str() : nullptr;
  m_ofn.Flags = flags | OFN_EXPLORER;
}

INT_PTR CFileDialog::DoModal() {
  BOOL picked = m_open ? Prompts().GetOpenFileName(m_ofn) : Prompts().GetSaveFileName(m_ofn);
  m_path[sizeof(m_path) - 1] = 0;
  return picked ? IDOK : IDCANCEL;
}

