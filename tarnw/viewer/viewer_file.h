// The viewer's file transfer between a file and its rich edit control: loading (plain or
// rich text by the file's first bytes), saving through a temporary file, the check for a
// file changed on disk, and the question before edits of a read-only file are lost.
#pragma once
#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "file_kind.h"
#include "line_ends.h"
#include "text_encoding.h"

// Streams beyond this size are not handed to the control: Wine's rich edit controls of one
// process have crashed once they held about 16 MB between them (one took 10 MB). A longer
// file shows its first part, read-only.
constexpr unsigned long kViewerMaxLoadBytes = 4UL * 1024 * 1024;

// Why the text shown may not be written over the file it came from: Save is disabled, the
// Read Only toggle refused, Save As writes it to another file only.
enum class SaveOverBlock {
  kNone,
  kPartShown,      // the file is longer than the viewer takes: only its first part is shown
  kInCodePage,     // a UTF-8 or UTF-16 file in a control without Unicode: shown converted
  kNotCharacters,  // bytes that are no characters of the file's encoding show as U+FFFD
  kHelp,           // the program's help file, shown in the help window
};

// What the document knows of the file it shows.
struct ViewerFileState {
  std::string path;                            // the file shown
  int kind = kFileKindText;                    // FileKind
  DWORD attributes = INVALID_FILE_ATTRIBUTES;  // as read at the last load or save
  unsigned long long timeModified = 0;         // last write, seconds; 0 when unreadable
  unsigned long long size = 0;                 // bytes on disk at the last load or save
  bool loaded = false;                         // a load or save has succeeded
  DWORD lastError = 0;                         // the system's error of the last failed open
  SaveOverBlock saveOverBlock = SaveOverBlock::kNone;
  // Plain text: the bytes as last read or written, what a Save without an edit writes back,
  // and the line end that edited text is written with.
  std::string bytes;
  LineEndForm lineEnds = LineEndForm::kCrLf;
  TextEncoding encoding;  // plain text: how the file holds its characters
  std::optional<TextForm> chosenForm;  // the form the user read it in (Reopen As); a reload keeps it
};

enum class LoadResult {
  kLoaded,
  kLoadedTooLarge,  // only the first kViewerMaxLoadBytes: the control is read-only
  kUnreadable,      // the file cannot be opened: control and state are unchanged
  kReadFailed,      // reading failed: control and state are unchanged
};

// The control a load fills, asked for once the file has been read: the view's own, or an
// empty one put in its place.
using ControlToFill = std::function<HWND()>;

// Loads path into the control (or the one that fill gives), made read-only or editable by
// readOnly. Plain text is read in the encoding its bytes tell, or in form when given;
// UTF-8 and UTF-16 go in as Unicode, or converted to the code page where the control has
// no Unicode. The state takes the new path, kind, attributes and time only when the load
// succeeded.
LoadResult LoadFileIntoControl(HWND edit, const std::string& path, bool readOnly,
                               ViewerFileState& state, unsigned long maxBytes = kViewerMaxLoadBytes,
                               const ControlToFill& fill = nullptr, std::optional<TextForm> form = std::nullopt);

enum class SaveOutcome {
  kSaved,
  kNotLoaded,
  kReadOnlyAttribute,
  kSaveOverBlocked,
  kChangedOnDiskKept,  // changed by another program since: the user kept both as they are
  kCancelled,  // characters the encoding cannot hold, and the user kept the file as it was
  kOpenFailed,
  kWriteFailed,
};

extern const char kReadOnlyAttributeMessage[];  // "ERROR : Cannot save to file with read only attribute set"
extern const char kTooLargeMessage[];           // a file longer than the viewer takes
extern const char kChangedOnDiskQuestion[];     // Save over a file another program changed
// The refusal of a save over the file, and of the Read Only toggle, for a block.
const char* SaveOverBlockMessage(SaveOverBlock block);

// Saves the control's text to path (empty: the state's own path) as kind (-1: the
// state's kind), plain text in encoding (none: the state's). A target with the read-only
// attribute is refused with its message, and so is the state's own file while a block
// holds. Saving over the state's own file after another program changed it (its time or
// size) asks first; No writes nothing. Plain text without an edit, in its own encoding, is
// written as the bytes read; edited plain text with the line end of the file it came from;
// characters the encoding cannot hold are asked about first. The state takes the new path,
// kind and encoding only when the file was written.
SaveOutcome SaveControlToFile(HWND edit, const std::string& path, int kind, ViewerFileState& state,
                              HWND owner, std::optional<TextEncoding> encoding = std::nullopt);

// The system's text for an error number, trimmed.
std::string SystemErrorText(DWORD error);

// The file's last write time in seconds (and its size) by name; false when it cannot be read.
bool FileWriteTime(const std::string& path, unsigned long long& seconds, unsigned long long* size = nullptr);

// When the control gains the focus: the file changed on disk since the last load or save
// asks "File has been modified. Reload ?" (once at a time, thanks to busy). Yes: reload(),
// still busy.
void CheckFileChangedOnDisk(const ViewerFileState& state, bool& busy, HWND owner,
                            const std::function<void()>& reload);

// Edits of a file with the read-only attribute: the question before they are lost. FALSE
// keeps the viewer open; TRUE clears the control's modified flag.
BOOL ConfirmDiscardReadOnlyEdits(HWND edit, const ViewerFileState& state, HWND owner);
