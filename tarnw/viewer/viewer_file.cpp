#include "viewer_file.h"

#include <richedit.h>

#include <algorithm>

#include "prompts.h"
#include "richedit_stream.h"
#include "safe_save.h"
#include "text.h"

const char kReadOnlyAttributeMessage[] = "ERROR : Cannot save to file with read only attribute set";
const char kTooLargeMessage[] = "File is too large for the viewer: only its first part is shown, read-only.";

const char kChangedOnDiskQuestion[] =
    "The file has been changed by another program since it was loaded or saved.\nOverwrite it with this "
    "text ?";

const char* SaveOverBlockMessage(SaveOverBlock block) {
  switch (block) {
    case SaveOverBlock::kPartShown:
      return "Only the first part of this file is shown: it cannot be saved over the file. Save As can "
             "write it to another file.";
    case SaveOverBlock::kNone: break;
  }
  return "";
}

namespace {

unsigned long long Seconds(const FILETIME& t) {
  return ((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000000ULL;
}

bool HasReadOnlyAttribute(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_READONLY) != 0; }

// The file's volume and index, which every name of one file shares.
bool FileIdentity(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
  HANDLE file = ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool read = ::GetFileInformationByHandle(file, &info) != 0;
  ::CloseHandle(file);
  return read;
}

std::string FullPath(const std::string& path) {
  char full[MAX_PATH] = {};
  DWORD n = ::GetFullPathNameA(path.c_str(), sizeof(full), full, nullptr);
  return n > 0 && n < sizeof(full) ? std::string(full) : path;
}

// Whether two names name one file: the same full name, case ignored, or the same file on disk
// (a short name, another spelling of the folder).
bool NamesOneFile(const std::string& a, const std::string& b) {
  if (::lstrcmpiA(FullPath(a).c_str(), FullPath(b).c_str()) == 0) return true;
  BY_HANDLE_FILE_INFORMATION x, y;
  return FileIdentity(a, x) && FileIdentity(b, y) && x.dwVolumeSerialNumber == y.dwVolumeSerialNumber &&
         x.nFileIndexHigh == y.nFileIndexHigh && x.nFileIndexLow == y.nFileIndexLow;
}

bool WriteAll(HANDLE file, const std::string& bytes) {
  DWORD written = 0;
  return ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

}  // namespace

std::string SystemErrorText(DWORD error) {
  char text[512] = {};
  ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                   sizeof(text), nullptr);
  return Trim(text);
}

bool FileWriteTime(const std::string& path, unsigned long long& seconds, unsigned long long* size) {
  if (path.empty()) return false;
  WIN32_FIND_DATAA data;
  HANDLE find = ::FindFirstFileA(path.c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return false;
  ::FindClose(find);
  seconds = Seconds(data.ftLastWriteTime);
  if (size) *size = (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return true;
}

LoadResult LoadFileIntoControl(HWND edit, const std::string& path, bool readOnly,
                               ViewerFileState& state, unsigned long maxBytes, const ControlToFill& fill) {
  unsigned long error = 0;
  const FileKind kind = DetectFileKind(path, &error);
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
  // The file is read whole before the control is touched: a read that fails leaves the
  // text shown and what a Save would write as they were.
  DWORD high = 0;
  const DWORD low = ::GetFileSize(file, &high);
  const unsigned long long size = (static_cast<unsigned long long>(high) << 32) | low;
  std::string bytes;
  bool readError = low == INVALID_FILE_SIZE && ::GetLastError() != NO_ERROR;
  if (readError) state.lastError = ::GetLastError();
  while (!readError && bytes.size() < maxBytes) {
    const size_t at = bytes.size();
    bytes.resize(std::min<size_t>(maxBytes, at + 65536));
    DWORD got = 0;
    if (!::ReadFile(file, &bytes[at], static_cast<DWORD>(bytes.size() - at), &got, nullptr)) {
      readError = true;
      state.lastError = ::GetLastError();
    }
    bytes.resize(at + got);
    if (got == 0) break;
  }
  FILETIME written = {};
  const bool timeRead = ::GetFileTime(file, nullptr, nullptr, &written) != 0;
  ::CloseHandle(file);
  if (readError) return LoadResult::kReadFailed;

  if (fill) edit = fill();
  const bool rtf = kind == kFileKindRichText;
  SetRichEditText(edit, rtf, bytes);
  const bool tooLarge = bytes.size() < size;
  ::SendMessageA(edit, EM_SETREADONLY, readOnly || tooLarge, 0);
  ::SendMessageA(edit, EM_SETMODIFY, FALSE, 0);  // a loaded text holds no edits yet
  state.path = path;
  state.kind = kind;
  state.attributes = attributes;
  state.timeModified = timeRead ? Seconds(written) : 0;
  state.size = size;
  state.loaded = true;
  state.saveOverBlock = tooLarge ? SaveOverBlock::kPartShown : SaveOverBlock::kNone;
  state.lineEnds = rtf ? LineEndForm::kCrLf : PrevailingLineEnd(bytes);
  if (rtf) bytes.clear();
  state.bytes.swap(bytes);
  return tooLarge ? LoadResult::kLoadedTooLarge : LoadResult::kLoaded;
}

SaveOutcome SaveControlToFile(HWND edit, const std::string& path, int kind, ViewerFileState& state,
                              HWND owner) {
  if (!state.loaded) return SaveOutcome::kNotLoaded;
  if (kind == -1) kind = state.kind;
  std::string target = path;
  if (target.empty()) {
    if (HasReadOnlyAttribute(state.attributes)) {
      AppMessageBox(kReadOnlyAttributeMessage, MB_OK, owner);
      return SaveOutcome::kReadOnlyAttribute;
    }
    target = state.path;
  } else {
    DWORD attributes = ::GetFileAttributesA(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && HasReadOnlyAttribute(attributes)) {
      AppMessageBox(kReadOnlyAttributeMessage, MB_OK, owner);
      return SaveOutcome::kReadOnlyAttribute;
    }
  }
  const bool overOwnFile = path.empty() || NamesOneFile(target, state.path);
  if (state.saveOverBlock != SaveOverBlock::kNone && overOwnFile) {
    AppMessageBox(SaveOverBlockMessage(state.saveOverBlock), MB_OK, owner);
    return SaveOutcome::kSaveOverBlocked;
  }
  // Another program's change since the last load or save is not overwritten unasked.
  unsigned long long timeNow = 0, sizeNow = 0;
  if (overOwnFile && FileWriteTime(state.path, timeNow, &sizeNow) &&
      (timeNow != state.timeModified || sizeNow != state.size) &&
      AppMessageBox(kChangedOnDiskQuestion, MB_YESNO | MB_DEFBUTTON2, owner) != IDYES)
    return SaveOutcome::kChangedOnDiskKept;
  const bool rtf = kind == kFileKindRichText;
  const bool wasPlain = state.kind != kFileKindRichText;
  const bool edited = ::SendMessageA(edit, EM_GETMODIFY, 0, 0) != 0;
  std::string plain;
  if (!rtf) plain = wasPlain && !edited ? state.bytes : WithLineEnds(GetRichEditText(edit, false), state.lineEnds);
  SaveResult saved = SaveFileSafely(target, [&](HANDLE file) {
    if (!rtf) return WriteAll(file, plain);
    bool ok = true;
    StreamOutOfRichEdit(edit, true, [&](const char* data, size_t size) {
      DWORD written = 0;
      if (ok && (!::WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr) || written != size))
        ok = false;
    });
    return ok;
  });
  if (!saved.Saved()) {
    state.lastError = saved.error;
    return saved.stage == SaveResult::kOpenFailed ? SaveOutcome::kOpenFailed : SaveOutcome::kWriteFailed;
  }
  state.path = target;
  state.kind = kind;
  if (!FileWriteTime(target, state.timeModified, &state.size)) state.timeModified = state.size = 0;
  state.attributes = ::GetFileAttributesA(target.c_str());
  state.loaded = true;
  // The file now holds the text shown, whole.
  state.saveOverBlock = SaveOverBlock::kNone;
  state.bytes.swap(plain);
  ::SendMessageA(edit, EM_SETMODIFY, FALSE, 0);
  return SaveOutcome::kSaved;
}

void CheckFileChangedOnDisk(const ViewerFileState& state, bool& busy, HWND owner,
                            const std::function<void()>& reload) {
  if (busy) return;
  unsigned long long now = 0;
  if (!FileWriteTime(state.path, now) || now == state.timeModified) return;
  busy = true;
  if (AppMessageBox("File has been modified. Reload ?", MB_YESNO, owner) == IDYES) reload();
  busy = false;
}

BOOL ConfirmDiscardReadOnlyEdits(HWND edit, const ViewerFileState& state, HWND owner) {
  if (!::SendMessageA(edit, EM_GETMODIFY, 0, 0) || !HasReadOnlyAttribute(state.attributes)) return TRUE;
  int answer = AppMessageBox(
      "You have modified a read only file.\n If you exit you will lose all edits (Use Save As to save "
      "file).\nYes to exit and lose all edits. No to abort",
      MB_YESNO | MB_DEFBUTTON2, owner);
  if (answer != IDYES) return FALSE;
  ::SendMessageA(edit, EM_SETMODIFY, FALSE, 0);
  return TRUE;
}
