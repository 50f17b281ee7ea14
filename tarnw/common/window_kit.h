// What the bar hands every window thread it starts, and the table through which the viewer,
// Find and Grep windows plug their threads into the bar, so that the bar does not depend on
// them and they do not depend on the bar.
#pragma once
#include <memory>
#include <string>

class CBarLink;
class CBarThreadLists;
class CViewerThreadBase;
class CWinThread;

// Shared, not borrowed: a thread may outlive the bar's object, and then its open requests
// find the link withdrawn and its end finds the lists still there.
struct WindowContext {
  std::shared_ptr<CBarLink> link;          // open requests to the bar
  std::shared_ptr<CBarThreadLists> lists;  // the list the thread leaves when it ends
  std::string version;                     // the program's, for the About box
};

// What the launcher hands a new viewer: the values of its own launch, copied, so that no
// later launch or change of the options alters them while the viewer reads them.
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

// Each makes the thread object of its window (not started); null when it cannot be made.
using WindowThreadFactory = CWinThread* (*)(const WindowContext& context);
using ViewerThreadFactory = CViewerThreadBase* (*)(const WindowContext& context,
                                                   const ViewerLaunch& launch);

// The program fills the table before the bar starts; an empty entry means that no window
// of that kind can be made.
struct WindowFactories {
  ViewerThreadFactory viewer = nullptr;
  WindowThreadFactory find = nullptr;
  WindowThreadFactory grep = nullptr;
  ViewerThreadFactory help = nullptr;  // the help window: a viewer of the help file
};

WindowFactories& TheWindowFactories();
