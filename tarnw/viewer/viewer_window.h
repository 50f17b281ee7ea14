// The window of one viewer: the file's text in a rich edit control, with the viewer's menu
// and keys, the title "NAME - DIR - Tarnwick", saving, read-only mode, going to a line,
// the reload question when the file changed on disk and the questions before closing.
#pragma once
#include <windows.h>

#include <string>

#include "viewer_file.h"
#include "wnd.h"

class CViewerThread;

class CViewerWindow : public CWnd {
 public:
  explicit CViewerWindow(CViewerThread* thread);
  ~CViewerWindow() override;

  // Makes the window and loads the thread's file.
  BOOL Create();

  // Moves the caret to the start of a 1-based line.
  void GotoLine(int line);
  BOOL SaveFile(const std::string& path, int kind);

  HWND m_hEdit = nullptr;
  ViewerFileState m_file;
  int m_bReadOnly;
  HACCEL m_hAccel = nullptr;

 protected:
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void InitialUpdate();
  // The save-changes question when there are edits; false: Cancel, or the save failed.
  bool SaveModified();
  void LoadAndReport(const std::string& path);
  void OnFileNew();
  void OnFileOpen();
  void OnFileSave();
  void OnParagraph();
  void OnTabs();
  void OnFileSaveAs();
  void OnToggleReadOnly();
  void OnGotoLineDialog();
  void OnExit();
  void OnEditSetFocus();
  LRESULT OnSize(WPARAM, LPARAM);
  LRESULT OnSetFocus(WPARAM, LPARAM);
  LRESULT OnClose(WPARAM, LPARAM);
  LRESULT OnQueryEndSession(WPARAM, LPARAM);
  LRESULT OnInitMenuPopup(WPARAM, LPARAM);
  void ReportSaveFailure();

  CViewerThread* m_pThread;
  bool m_bStartLineDone = false;
  bool m_bReloadBusy = false;
  HFONT m_font = nullptr;
};
