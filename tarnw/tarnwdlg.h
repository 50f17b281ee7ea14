// The bar: the program's main window, docked at a screen edge, with the directory and
// path combo boxes and their histories, the buttons, the context menu and the exit routine.
#pragma once
#include <memory>
#include <string>

#include "bar_settings.h"
#include "edgebar.h"
#include "history.h"
#include "history_combo.h"
#include "prompts.h"
#include "bar_messages.h"
#include "thread_lists.h"
#include "tray_icon.h"
#include "window_kit.h"

class CTarnwDlg : public CEdgeBarDialog, public CBarSettings {
 public:
  CTarnwDlg();
  ~CTarnwDlg() override;

  // Makes a directory current and records it; an empty text means the directory combo
  // box's text. FALSE (after telling the user) when the directory cannot be made current.
  BOOL ChangeDir(const std::string& text);
  // Opens a path (empty: the path combo box's text) through the program registered for its
  // type, the external viewer or a viewer thread, or runs the wildcard dialog for a pattern.
  void LaunchPath(const std::string& path, int line, int wordWrap);

  // The history rules: text is recorded as the most recent entry of its history.
  void RecordDirectory(const std::string& dir);
  void RecordPath(const std::string& path);
  void RecordAssociatedPath(const std::string& path);

  HistoryList m_dirHistory;   // most recent first; mirrors the directory combo box
  HistoryList m_pathHistory;  // most recent first; mirrors the path combo box
  std::string m_strCurDir;    // the bar's current directory, the base for launching
  std::string m_strDirText;   // exchanged with the directory combo box
  std::string m_strPathText;  // exchanged with the path combo box
  int m_bFromBrowse = 0;      // the path to open was picked in the Browse dialog
  int m_bBrowseReadOnly = 0;  // the Browse dialog's read-only box when the path was picked

  // What a new window thread gets: it removes itself from the lists and sends its open
  // requests through the link, never through the bar, which may be gone by then.
  WindowContext ContextForWindows() const;
 private:
  std::shared_ptr<CBarThreadLists> m_pThreadLists = std::make_shared<CBarThreadLists>();
  std::shared_ptr<CBarLink> m_pLink = std::make_shared<CBarLink>();
 public:
  // The running viewer, Find and Grep threads.
  CBarThreadLists& m_threads = *m_pThreadLists;
  // Published with the bar's window, withdrawn when the window or the bar goes; open
  // requests of other threads.
  CBarLink& m_link = *m_pLink;
  CTrayIcon m_trayIcon;  // shown from the window's creation unless SystemTray is 0

  CWnd m_btnCurDir, m_btnView, m_btnViewers, m_btnFind, m_btnBrowse, m_btnGrep;
  CHistoryCombo m_dirCombo, m_pathCombo;

  // The question of the exit routine.
  static const char kExitQuestion[];

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  // The exit routine: Escape, Exit, the close box and the end of the Windows session.
  void OnCancel() override;
  void OnDockStateChanged(BOOL proposed, int state) override;
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  // Measures the buttons, the client area and the docking record of a first start (the
  // window still has its template's size), then applies the measures.
  void MeasureBar();
  // Every docking state allowed, the sizing steps of the first start's rows.
  void ApplyMeasures();
  // What a stored docking record must give the bar, and the screens it may lie on.
  EdgeGeometry::UsableDocking UsableBarDocking() const;
  static Geometry::Rect VirtualScreen();
  // The docking record of a fresh bar: docked at the top, always on top, no auto-hide.
  EdgeBarState DefaultDockingRecord() const;
  // Reads the docking record and the histories from the settings key.
  void LoadBarState(EdgeBarState& record);
  // Stores the docking record, the histories and the browse filter.
  void SaveBarState();
  // Empties both histories and their combo boxes: the exit has completed.
  void ClearHistories();
  // Asks every listed thread's window to close and waits, pumping messages, until each
  // thread has ended or its window refused; false when one refused.
  bool CloseThreadsAndWait();
  // A dialog of the bar is open or the exit is waiting: no new window, no second exit.
  bool RefusesNewWindows() const { return m_nOwnedDialogs > 0 || m_bExiting; }
  void LayOut(int clientWidth);

  // The launcher's steps (launcher.cpp).
  void RunWildcardDialog(const std::string& pattern);
  // Opens the target with the program registered for its type; false: view it ourselves.
  bool OpenWithAssociation(const std::string& target);
  void StartViewer(const std::string& fullPath, int line, int wordWrap);
  void OnBrowse();
  void OnPathComboDblClk();
  // The Find button: one more Find window; the Grep button: the Grep window, made or brought
  // forward (window_buttons.cpp).
  void OnFind();
  void OnGrep();
  // Lists a new thread and starts it; without one, or when it cannot start (it then leaves
  // the list again: a thread that never ran cannot take itself out), tells the user error.
  template <class Thread>
  void StartListedThread(Thread* thread, void (CBarThreadLists::*add)(Thread*), const char* error) {
    if (thread) {
      (m_threads.*add)(thread);
      if (thread->CreateThread()) return;
      m_threads.Remove(thread);
      delete thread;
    }
    AppMessageBox(error, MB_OK, m_hWnd);
  }
  LRESULT OnOpenPath(WPARAM, LPARAM);

  void OnCurDir();
  void OnView();
  void OnDirComboKillFocus();
  void OnDirComboDblClk();
  void OnAlwaysOnTop();
  void OnAutoHide();
  void OnViewers();
  void OnProperties();
  void OnBrowseFilter();
  void OnHelp();
  void OnExit();
  void OnHelpContents();
  void OnForceRedraw();
  void OnAppAbout();
  LRESULT OnCreate(WPARAM, LPARAM);
  LRESULT OnDestroy(WPARAM, LPARAM);
  LRESULT OnTrayNotify(WPARAM, LPARAM);
  LRESULT OnSize(WPARAM, LPARAM);
  LRESULT OnGetMinMaxInfo(WPARAM, LPARAM);
  LRESULT OnPaint(WPARAM, LPARAM);
  LRESULT OnQueryDragIcon(WPARAM, LPARAM);
  LRESULT OnSysCommand(WPARAM, LPARAM);
  // Asks each viewer window whether the session may end; false when one refuses.
  bool ViewersAgreeToEndSession(WPARAM wParam, LPARAM lParam);
  LRESULT OnQueryEndSession(WPARAM, LPARAM);
  LRESULT OnContextMenu(WPARAM, LPARAM);

  HICON m_hIcon = nullptr;
  SIZE m_buttonSize = {0, 0};
  SIZE m_minClientSize = {0, 0};
  EdgeBarState m_firstStartRecord = {};
  bool m_bInChangeDir = false;
  // Dialogs the bar owns that are open (options, browse filter, viewers, About): while one
  // is, the tray menu's commands that open a window or exit are ignored.
  int m_nOwnedDialogs = 0;
  friend class CBarOwnedDialog;
  bool m_bExiting = false;        // the exit routine waits for the threads
  bool m_bEndingSession = false;  // Windows is ending: the exit waits for nothing
};
