// The active viewers list: every running viewer by file name and directory, brought
// forward, cascaded, minimised or asked to close. It runs on the bar's thread and reaches
// the viewers only through the windows their threads publish in the bar's thread lists.
#pragma once
#include <windows.h>

#include "column_list_ctrl.h"
#include "dialog.h"
#include "thread_lists.h"

class CActiveViewersDlg;

class CViewerListCtrl : public CColumnListCtrl {
 public:
  // One row per viewer of the registry, in its order; the row's item data is the thread.
  BOOL FillViewerList(const CBarThreadLists& registry);
  // Row -1: the first selected row. A viewer that has ended since the list was filled
  // loses its row (with a beep); one whose window does not exist yet is left as it is.
  BOOL ActivateViewer(int row);
  BOOL KillViewer(int row);
  // Double click or Enter on a row: selected, then the dialog's Activate.
  void ActivateItem(int row) override;

  static const char kSelectToActivate[];
  static const char kSelectToKill[];

 private:
  // The row that row -1 stands for, -1 (after telling the user) when none is selected.
  int ResolveRow(int row, const char* noSelection) const;
  // The viewer window of the row while its thread is listed; false when it is not.
  bool ViewerWindow(int row, HWND& window) const;

  const CBarThreadLists* m_registry = nullptr;
};

class CActiveViewersDlg : public CDialog {
 public:
  // registry: the bar's thread lists (not owned); parent: the window that owns the list.
  CActiveViewersDlg(CBarThreadLists& registry, CWnd* parent);

  CViewerListCtrl m_list;
  CBarThreadLists* m_pRegistry;

  void KillAllViewers(const CBarThreadLists& registry);
  static void MinimizeAllViewers(const CBarThreadLists& registry);
  static void CascadeViewers(const CBarThreadLists& registry);

  static const char kKillQuestion[];
  static const char kKillAllQuestion[];

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void OnCascade();
  void OnMinimizeAll();
  void OnKill();
  void OnKillAll();
  void OnHelp();
};
