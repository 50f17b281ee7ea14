// Print preview: a window over the frame's client area (the frame's view and bars hidden
// meanwhile) that shows the job's pages, laid out as they are first shown and kept.
// Buttons: Print, Next Page, Prev Page, One Page/Two Page, Zoom In/Zoom Out, Close (Esc).
#pragma once
#include <windows.h>

#include <memory>

#include "frame.h"
#include "print.h"
#include "print_metafile.h"

class CPrintPreviewWnd : public CWnd, public IFrameBar {
 public:
  // Control ids of the preview's buttons.
  enum : UINT {
    kPrint = 0xE140,
    kNext,
    kPrev,
    kPageCount,
    kZoom,
    kClose,
  };

  // Made by ShowPrintPreview; info must be prepared.
  CPrintPreviewWnd(CFrameWnd& frame, CPrintHooks& hooks, std::unique_ptr<CPrintInfo> info);
  ~CPrintPreviewWnd() override;

  BOOL Create();
  // The first page shown, 1-based, and how many pages are shown at once (1 or 2).
  unsigned CurrentPage() const { return m_nCurrent; }
  unsigned PagesShown() const { return m_nShown; }
  bool Zoomed() const { return m_bZoomed; }
  CMetafilePages& Pages() { return *m_pages; }
  CFrameWnd& Frame() const { return m_frame; }

  void Next();
  void Prev();
  void TogglePageCount();
  void ToggleZoom();
  // Closes the preview; the frame shows its view and bars again.
  void Close();
  // Closes the preview and prints the same job through the print dialog.
  void Print();

  // IFrameBar: the preview takes all of the frame's client area.
  void TakeLayoutSpace(RECT& free) override;
  void UpdateCommandUI(CFrameWnd& frame) override;

 protected:
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void PostNcDestroy() override;

 private:
  LRESULT OnPaint(WPARAM, LPARAM);
  LRESULT OnSize(WPARAM, LPARAM);
  LRESULT OnKeyDown(WPARAM, LPARAM);
  LRESULT OnDestroy(WPARAM, LPARAM);
  LRESULT OnScroll(WPARAM, LPARAM);
  void Paint(HDC dc, const RECT& client);
  void UpdateButtons();
  void UpdateScrollBars();
  RECT PageArea() const;

  CFrameWnd& m_frame;
  CPrintHooks& m_hooks;
  std::unique_ptr<CPrintInfo> m_info;
  HDC m_reference = nullptr;  // the screen's, when there is no printer
  std::unique_ptr<CMetafilePages> m_pages;
  std::vector<HWND> m_hidden;  // the frame's windows hidden while the preview shows
  HWND m_buttons[6] = {};
  unsigned m_nCurrent = 1;
  unsigned m_nShown = 1;
  bool m_bZoomed = false;
  POINT m_scroll{};  // offset of the zoomed page
};

// Runs the view's print preparation for a preview and shows the preview over the view's
// frame; the view owns it (CPrintHooks::Preview). Returns the preview, or null when it
// could not be shown.
CPrintPreviewWnd* ShowPrintPreview(CPrintHooks& hooks);
