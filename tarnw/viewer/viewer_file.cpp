#include "viewer_file.h"

#include <richedit.h>

#include <algorithm>

#include "code_page.h"
#include "control_text_reader.h"
#include "control_text_writer.h"
#include "encoding_choice.h"
#include "plain_rtf.h"
#include "prompts.h"
#include "richedit_library.h"
#include "richedit_stream.h"
#include "safe_save.h"
#include "text.h"
#include "text_encoder.h"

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
    case SaveOverBlock::kInCodePage:
      return "This file is in UTF-8 or UTF-16, which this system's rich edit control cannot hold: it is "
             "shown converted to the code page, read-only, and cannot be saved over the file. Save As can "
             "write it to another file.";
    case SaveOverBlock::kNotCharacters:
      return "Some bytes of this file are no characters of its encoding and show as boxes: it is shown "
             "read-only and cannot be saved over the file. Reopen As reads it in another encoding; Save As "
             "can write it to another file.";
    case SaveOverBlock::kHelp:
      return "This is Tarnwick's help: it cannot be changed.";
    case SaveOverBlock::kNone: break;
  }
  return "";
}

namespace {

// FILETIME counts steps of 100 nanoseconds, ten million to a second, and the division drops the
// rest: 25000000 becomes 2.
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

// Plain text into the control: the code page as it is, UTF-8 and UTF-16 as Unicode or,
// where the control has none, converted to the code page. The block the text brings.
SaveOverBlock FillPlainText(HWND edit, const std::string& bytes, TextEncoding encoding, bool cutShort) {
  const bool unicode = !IsRichEdit1(edit);
  const auto* head = reinterpret_cast<const unsigned char*>(bytes.data());
  // Wine's control takes text of the code page that starts with the UTF-8 mark for UTF-8:
  // such text goes in as the units of the code page.
  if (!encoding.IsUnicode() && !(unicode && EncodingAsForm(TextForm::kUtf8, head, bytes.size()).mark)) {
    SetRichEditText(edit, false, bytes);
    return SaveOverBlock::kNone;
  }
  std::string units;
  if (!encoding.IsUnicode()) {
    const std::u16string text = SystemCodePage().ToUnits(bytes.data(), bytes.size());
    TextEncoder({TextForm::kUtf16Le, false}, SystemCodePage()).Encode(text.data(), text.size(), units);
    encoding = {TextForm::kUtf16Le, false};
  }
  const std::string& source = units.empty() ? bytes : units;
  size_t at = 0;
  ControlTextReader reader(encoding, unicode ? ControlForm::kUnicode : ControlForm::kCodePage, SystemCodePage(),
                           [&](unsigned char* buffer, size_t size) {
                             const size_t n = std::min(size, source.size() - at);
                             std::copy(source.begin() + at, source.begin() + at + n, buffer);
                             at += n;
                             return n;
                           },
                           cutShort);
  const StreamReader read = [&](char* buffer, size_t size) { return reader.Read(buffer, size); };
  if (!unicode) {
    StreamIntoRichEdit(edit, false, read);
    return SaveOverBlock::kInCodePage;
  }
  StreamUnicodeIntoRichEdit(edit, read);
  return reader.Replaced() ? SaveOverBlock::kNotCharacters : SaveOverBlock::kNone;
}

// The line end that prevails in a file, counted in UTF-16 units for UTF-16 (where a byte
// 0D or 0A can be half of another character).
LineEndForm FileLineEnds(const std::string& bytes, TextEncoding encoding) {
  if (encoding.form != TextForm::kUtf16Le && encoding.form != TextForm::kUtf16Be) return PrevailingLineEnd(bytes);
  TextDecoder decoder(encoding);
  std::u16string units;
  decoder.Decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), units);
  return PrevailingLineEnd(units);
}

// The control's plain text written in encoding with line ends in form; shown is the
// encoding the text was loaded from. *lost: characters had to be replaced.
std::string PlainTextIn(HWND edit, TextEncoding encoding, TextEncoding shown, LineEndForm form, bool* lost) {
  const bool unicode = !IsRichEdit1(edit);
  // Text of the code page written in it: the control's own conversion, as always.
  if (!encoding.IsUnicode() && !(unicode && shown.IsUnicode()))
    return WithLineEnds(GetRichEditText(edit, false), form);
  std::string out;
  const ByteSink append = [&](const char* data, size_t size) { out.append(data, size); };
  if (unicode) {
    ControlTextWriter writer(encoding, form, SystemCodePage(), append);
    StreamUnicodeOutOfRichEdit(edit, [&](const char* data, size_t size) { writer.Write(data, size); });
    writer.Finish();
    *lost = writer.Lost();
    return out;
  }
  // A control without Unicode holds the code page.
  const std::string text = GetRichEditText(edit, false);
  const std::u16string units = WithLineEnds(SystemCodePage().ToUnits(text.data(), text.size()), form);
  TextEncoder encoder(encoding, SystemCodePage());
  encoder.Encode(units.data(), units.size(), out);
  encoder.Finish(out);
  *lost = encoder.Lost();
  return out;
}

// Plain text in a Unicode control as rich text that keeps every character, when the
// control's own rich text would not (Wine's writes a look-alike for a character the code
// page lacks); empty when the control's serves.
std::string RichTextKeepingCharacters(HWND edit) {
  if (IsRichEdit1(edit)) return std::string();
  std::string bytes;
  StreamUnicodeOutOfRichEdit(edit, [&](const char* data, size_t size) { bytes.append(data, size); });
  std::u16string units;
  TextDecoder({TextForm::kUtf16Le, false}).Decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), units);
  bool lost = false;
  SystemCodePage().FromUnits(units.data(), units.size(), &lost);
  if (!lost) return std::string();
  CHARFORMATA cf = {};
  cf.cbSize = sizeof(cf);
  ::SendMessageA(edit, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
  return PlainTextAsRtf(units, cf.szFaceName, cf.yHeight);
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
                               ViewerFileState& state, unsigned long maxBytes, const ControlToFill& fill,
                               std::optional<TextForm> form) {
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

  const bool rtf = kind == kFileKindRichText;
  // The limit counts the file's bytes: a sequence it cuts is no fault of the file.
  const bool tooLarge = bytes.size() < size;
  const auto* head = reinterpret_cast<const unsigned char*>(bytes.data());
  TextEncoding encoding;
  if (!rtf) encoding = form ? EncodingAsForm(*form, head, bytes.size()) : DetectTextEncoding(head, bytes.size(), tooLarge);
  if (fill) edit = fill();
  SaveOverBlock block = SaveOverBlock::kNone;
  if (rtf)
    SetRichEditText(edit, true, bytes);
  else
    block = FillPlainText(edit, bytes, encoding, tooLarge);
  if (tooLarge && block == SaveOverBlock::kNone) block = SaveOverBlock::kPartShown;
  ::SendMessageA(edit, EM_SETREADONLY, readOnly || block != SaveOverBlock::kNone, 0);
  ::SendMessageA(edit, EM_SETMODIFY, FALSE, 0);  // a loaded text holds no edits yet
  state.path = path;
  state.kind = kind;
  state.attributes = attributes;
  state.timeModified = timeRead ? Seconds(written) : 0;
  state.size = size;
  state.loaded = true;
  state.saveOverBlock = block;
  state.encoding = encoding;
  state.chosenForm = form;
  state.lineEnds = rtf ? LineEndForm::kCrLf : FileLineEnds(bytes, encoding);
  if (rtf) bytes.clear();
  state.bytes.swap(bytes);
  return tooLarge ? LoadResult::kLoadedTooLarge : LoadResult::kLoaded;
}

SaveOutcome SaveControlToFile(HWND edit, const std::string& path, int kind, ViewerFileState& state,
                              HWND owner, std::optional<TextEncoding> encoding) {
  if (!state.loaded) return SaveOutcome::kNotLoaded;
  if (kind == -1) kind = state.kind;
  const TextEncoding written = encoding ? *encoding : state.encoding;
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
  if (!rtf && wasPlain && !edited && written == state.encoding) {
    plain = state.bytes;
  } else if (!rtf) {
    bool lost = false;
    plain = PlainTextIn(edit, written, state.encoding, state.lineEnds, &lost);
    if (lost && AppMessageBox(Format("Some characters of the text cannot be written in %s: they would be "
                                     "replaced.\nSave anyway ?",
                                     EncodingName(written).c_str()),
                              MB_YESNO, owner) != IDYES)
      return SaveOutcome::kCancelled;
  }
  const std::string ownRtf = rtf && wasPlain ? RichTextKeepingCharacters(edit) : std::string();
  SaveResult saved = SaveFileSafely(target, [&](HANDLE file) {
    if (!rtf) return WriteAll(file, plain);
    if (!ownRtf.empty()) return WriteAll(file, ownRtf);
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
  if (!rtf) state.encoding = written;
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
