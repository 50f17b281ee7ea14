// The viewer's file transfer between a file and its rich edit control: loading (plain or
// rich text by the file's first bytes), saving through a temporary file, the check for a
// file changed on disk, and the question before edits of a read-only file are lost.
#pragma once
#include <windows.h>

#include <string>

#include "file_kind.h"

// Streams beyond this size are not handed to the control: Wine's rich edit controls of one
// process have crashed once they held about 16 MB between them (one took 10 MB). A longer
// file shows its first part, read-only.
constexpr unsigned long kViewerMaxLoadBytes = 4UL * 1024 * 1024;

// What the document knows of the file it shows.
struct ViewerFileState {
  std::string path;                            // the file shown
  int kind = kFileKindText;                    // FileKind
  DWORD attributes = INVALID_FILE_ATTRIBUTES;  // as read at the last load or save
  unsigned long long timeModified = 0;         // last write, seconds; 0 when unreadable
  bool loaded = false;                         // a load or save has succeeded
  DWORD lastError = 0;                         // the system's error of the last failed open
};

enum class LoadResult {
  kLoaded,
  kLoadedTooLarge,  // only the first kViewerMaxLoadBytes: the control is read-only
  kUnreadable,      // the file cannot be opened: the control is unchanged
  kReadFailed,      // reading failed: the control is emptied, nothing is loaded
};

// Loads path into the control, made read-only or editable by readOnly. The state takes
// the new path, kind, attributes and time only when the load succeeded.
LoadResult LoadFileIntoControl(HWND edit, const std::string& path, bool readOnly,
                               ViewerFileState& state, unsigned long maxBytes = kViewerMaxLoadBytes);

enum class SaveOutcome { kSaved, kNotLoaded, kReadOnlyAttribute, kOpenFailed, kWriteFailed };

extern const char kReadOnlyAttributeMessage[];  // "ERROR : Cannot save to file with read only attribute set"
extern const char kTooLargeMessage[];           // "File is too large for the viewer: it opens read-only."

// Saves the control's text to path (empty: the state's own path) as kind (-1: the
// state's kind). A target with the read-only attribute is refused with its message. The
// state takes the new path and kind only when the file was written.
SaveOutcome SaveControlToFile(HWND edit, const std::string& path, int kind, ViewerFileState& state,
                              HWND owner);

// The file's last write time in seconds by name; false when it cannot be read.
bool FileWriteTime(const std::string& path, unsigned long long& seconds);

// When the control gains the focus: the file changed on disk since the last load or save
// asks "File has been modified. Reload ?" (once at a time, thanks to busy) and reloads on Yes.
void CheckFileChangedOnDisk(HWND edit, ViewerFileState& state, bool readOnly, bool& busy, HWND owner);

// Edits of a file with the read-only attribute: the question before they are lost. FALSE
// keeps the viewer open; TRUE clears the control's modified flag.
BOOL ConfirmDiscardReadOnlyEdits(HWND edit, const ViewerFileState& state, HWND owner);
