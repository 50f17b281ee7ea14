/*
 * Moves text between a file and a rich edit control and notices when the file changes on disk.
 * ViewerFileState ties the functions together: a load or save that succeeds records path, kind,
 * attributes and write time there, and later calls decide by them. A save is refused until a load
 * has set loaded. The writing itself goes through SaveFileSafely.
 */
#include "viewer_file.h"

#include <richedit.h>

#include "prompts.h"
#include "richedit_stream.h"
#include "safe_save.h"

const char kReadOnlyAttributeMessage[] = "ERROR : Cannot save to file with read only attribute set";
const char kTooLargeMessage[] = "File is too large for the viewer: it opens read-only.";

namespace {

// FILETIME counts steps of 100 nanoseconds, ten million to a second, and the division drops the
// rest: 25000000 becomes 2.
unsigned long long Seconds(const FILETIME& t) {
  return ((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000000ULL;
}

bool HasReadOnlyAttribute(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_READONLY) != 0; }

}  // namespace

// The time comes from the folder entry, so the file need not be opened. On false, seconds is left
// unchanged.
bool FileWriteTime(const std::string& path, unsigned long long& seconds) {
  if (path.empty()) return false;
  WIN32_FIND_DATAA data;
  HANDLE find = ::FindFirstFileA(path.c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return false;
  ::FindClose(find);
  seconds = Seconds(data.ftLastWriteTime);
  return true;
}

LoadResult LoadFileIntoControl(HWND edit, const std::string& path, bool readOnly,
                               ViewerFileState& state, unsigned long maxBytes) {
  unsigned long error = 0;
  const FileKind kind = DetectFileKind(path, &error);
  // Up to the streaming below, a failure changes only lastError; the control and the rest of the
  // state still belong to the previous file.
  if (kind == kFileKindUnreadable) {
    state.lastError = error;
    return LoadResult::kUnreadable;
  }
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  // Read access only: a file that others may only read still loads.
  HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    state.lastError = ::GetLastError();
    return LoadResult::kUnreadable;
  }
  const DWORD size = ::GetFileSize(file, nullptr);
  unsigned long handed = 0;
  bool readError = false;
  // The control calls this for one buffer after another, and returning 0 ends the stream.
  StreamIntoRichEdit(edit, kind == kFileKindRichText, [&](char* buffer, size_t wanted) -> size_t {
    // Does not wrap below zero, since a read is capped at room. With a limit of 100 and 96 bytes
    // handed over, a request for 64 reads 4 and the next call returns 0.
    unsigned long room = maxBytes - handed;
    DWORD got = 0;
    if (room == 0) return 0;
    if (!::ReadFile(file, buffer, static_cast<DWORD>(wanted < room ? wanted : room), &got, nullptr)) {
      readError = true;
      state.lastError = ::GetLastError();
      return 0;
    }
    handed += got;
    return got;
  });
  FILETIME written = {};
  // Asked of the open handle, so the time belongs to the very file that was read.
  const bool timeRead = ::GetFileTime(file, nullptr, nullptr, &written) != 0;
  ::CloseHandle(file);
  if (readError || size == INVALID_FILE_SIZE) {
    // Part of a file must never be taken for the file: a later Save would cut it.
    SetRichEditText(edit, false, std::string());
    // With loaded false, SaveControlToFile refuses to write the emptied control over the file.
    state.loaded = false;
    return LoadResult::kReadFailed;
  }
  // A 150-byte file under a limit of 100 hands over 100 and counts as too large; the control is
  // then made read-only whatever the caller asked.
  const bool tooLarge = handed < size;
  ::SendMessageA(edit, EM_SETREADONLY, readOnly || tooLarge, 0);
  ::SendMessageA(edit, EM_SETMODIFY, FALSE, 0);  // a loaded text holds no edits yet
  state.path = path;
  state.kind = kind;
  state.attributes = attributes;
  state.timeModified = timeRead ? Seconds(written) : 0;
  state.loaded = true;
  return tooLarge ? LoadResult::kLoadedTooLarge : LoadResult::kLoaded;
}

// An empty path means the file's own path, and kind -1 its present kind. The state's record of the
// file changes only after a successful save, so a failed Save As leaves the document on its old
// file.
SaveOutcome SaveControlToFile(HWND edit, const std::string& path, int kind, ViewerFileState& state,
                              HWND owner) {
  if (!state.loaded) return SaveOutcome::kNotLoaded;
  if (kind == -1) kind = state.kind;
  std::string target = path;
  if (target.empty()) {
    // For the file's own path the attributes noted at the last load or save decide; for a given
    // path they are read afresh.
    if (HasReadOnlyAttribute(state.attributes)) {
      AppMessageBox(kReadOnlyAttributeMessage, MB_OK, owner);
      return SaveOutcome::kReadOnlyAttribute;
    }
    target = state.path;
  } else {
    DWORD attributes = ::GetFileAttributesA(target.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set and would look read-only, so a name that does not
    // exist yet must be let through first.
    if (attributes != INVALID_FILE_ATTRIBUTES && HasReadOnlyAttribute(attributes)) {
      AppMessageBox(kReadOnlyAttributeMessage, MB_OK, owner);
      return SaveOutcome::kReadOnlyAttribute;
    }
  }
  const bool rtf = kind == kFileKindRichText;
  SaveResult saved = SaveFileSafely(target, [&](HANDLE file) {
    bool ok = true;
    StreamOutOfRichEdit(edit, rtf, [&](const char* data, size_t size) {
      DWORD written = 0;
      // After the first failed or short write the remaining pieces are skipped, and the false
      // result makes SaveFileSafely report a failed write.
      if (ok && (!::WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr) || written != size))
        ok = false;
    });
    return ok;
  });
  if (!saved.Saved()) {
    state.lastError = saved.error;
    // A failed replacement of the target is reported as kWriteFailed too.
    return saved.stage == SaveResult::kOpenFailed ? SaveOutcome::kOpenFailed : SaveOutcome::kWriteFailed;
  }
  state.path = target;
  state.kind = kind;
  // The new time is noted so that CheckFileChangedOnDisk does not take this save for a change made
  // elsewhere.
  if (!FileWriteTime(target, state.timeModified)) state.timeModified = 0;
  state.attributes = ::GetFileAttributesA(target.c_str());
  state.loaded = true;
  ::SendMessageA(edit, EM_SETMODIFY, FALSE, 0);
  return SaveOutcome::kSaved;
}

void CheckFileChangedOnDisk(HWND edit, ViewerFileState& state, bool readOnly, bool& busy, HWND owner) {
  // The message box below runs its own message loop, in which this check can be called again; busy
  // keeps a second question from opening.
  if (busy) return;
  unsigned long long now = 0;
  // A file that has gone or cannot be found raises no question.
  if (!FileWriteTime(state.path, now) || now == state.timeModified) return;
  busy = true;
  if (AppMessageBox("File has been modified. Reload ?", MB_YESNO, owner) == IDYES) {
    // Only a reload renews timeModified; after No the times still differ, and the next check asks
    // again.
    if (LoadFileIntoControl(edit, state.path, readOnly, state) == LoadResult::kLoadedTooLarge)
      AppMessageBox(kTooLargeMessage, MB_OK, owner);
  }
  busy = false;
}

BOOL ConfirmDiscardReadOnlyEdits(HWND edit, const ViewerFileState& state, HWND owner) {
  // Asks only when there are edits and the file had the read-only attribute; in other cases the
  // caller may go on at once.
  if (!::SendMessageA(edit, EM_GETMODIFY, 0, 0) || !HasReadOnlyAttribute(state.attributes)) return TRUE;
  int answer = AppMessageBox(
      "You have modified a read only file.\n If you exit you will lose all edits (Use Save As to save "
      "file).\nYes to exit and lose all edits. No to abort",
      MB_YESNO | MB_DEFBUTTON2, owner);
  // After Yes the control is marked as unedited, so the edits given up here no longer count as
  // unsaved.
  if (answer != IDYES) return FALSE;
  ::SendMessageA(edit, EM_SETMODIFY, FALSE, 0);
  return TRUE;
}
