// What the launcher hands a new viewer thread: the values of its own launch, copied, so
// that no later launch or change of the options alters them while the viewer reads them.
#pragma once
#include <string>

class CTarnwDlg;
class CViewerThreadBase;

struct ViewerLaunch {
  std::string path;       // full path of the file
  int startLine = 0;      // 1-based; 0 and 1 both mean the first line
  int wrapMode = 0;       // 0 no wrapping, 1 wrap to the window
  int readOnly = 1;       // the read-only choice in force for this launch
  int spacesPerTab = 2;
  std::string fontName;
  int fontSize = 8;
  std::string browseFilter;
  unsigned long maxLoadBytes = 0;  // 0: the viewer's own limit
};

// Makes the thread object of a viewer (not started); null when it cannot be made.
using ViewerThreadFactory = CViewerThreadBase* (*)(CTarnwDlg* bar, const ViewerLaunch& launch);

// The viewer plugs its thread class in here; without one no viewer can be made.
void SetViewerThreadFactory(ViewerThreadFactory factory);
CViewerThreadBase* MakeViewerThread(CTarnwDlg* bar, const ViewerLaunch& launch);
