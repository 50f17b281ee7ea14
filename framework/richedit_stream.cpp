#include "richedit_stream.h"

#include <richedit.h>

#include <cstring>
#include <exception>

namespace {
struct StreamState {
  const StreamReader* read = nullptr;
  const StreamWriter* write = nullptr;
  std::exception_ptr error;
  bool heldCr = false;  // a CR that ended the last read, handed with the next one
  bool units = false;   // UTF-16: the reader keeps its own line ends whole (a byte 0D may be half a unit)
};

// Fills the control's buffer so that it never ends on a CR before the end of the text: the
// control takes a CR at the end of one read and the LF at the start of the next for two
// line ends.
size_t ReadWithoutSplittingLineEnds(StreamState& state, char* buffer, size_t size) {
  size_t n = 0;
  if (state.heldCr) {
    buffer[n++] = '\r';
    state.heldCr = false;
  }
  bool ended = false;
  while (n < size) {
    const size_t got = (*state.read)(buffer + n, size - n);
    if (got == 0) {
      ended = true;
      break;
    }
    n += got;
    if (buffer[n - 1] != '\r') break;
  }
  if (!ended && n > 1 && buffer[n - 1] == '\r') {
    state.heldCr = true;
    --n;
  }
  return n;
}

DWORD CALLBACK ReadCallback(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done) {
  auto* state = reinterpret_cast<StreamState*>(cookie);
  try {
    char* into = reinterpret_cast<char*>(buffer);
    *done = static_cast<LONG>(state->units ? (*state->read)(into, static_cast<size_t>(size))
                                           : ReadWithoutSplittingLineEnds(*state, into, static_cast<size_t>(size)));
    return 0;
  } catch (...) {
    state->error = std::current_exception();
    *done = 0;
    return 1;
  }
}

DWORD CALLBACK WriteCallback(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done) {
  auto* state = reinterpret_cast<StreamState*>(cookie);
  try {
    (*state->write)(reinterpret_cast<const char*>(buffer), static_cast<size_t>(size));
    *done = size;
    // The writer returns no count: unless it throws, the whole block is reported as written.
    return 0;
  } catch (...) {
    state->error = std::current_exception();
    *done = 0;
    return 1;
  }
}

// Beyond any file the control could hold; 0 would mean the 64K default.
constexpr LPARAM kNoTextLimit = 0x7FFFFFFE;

long StreamIn(HWND edit, WPARAM format, const StreamReader& read) {
  ::SendMessageA(edit, EM_EXLIMITTEXT, 0, kNoTextLimit);
  if (!(format & SF_RTF)) {
    // Plain text replaces the whole text as a selection of it: its paragraphs then take the
    // paragraph format the text ends with, so that tab stops set before the load stay (a
    // replacing stream-in gives the default format, and setting it on every paragraph
    // afterwards makes Wine's control lay out a long text again, for minutes).
    ::SendMessageA(edit, EM_SETSEL, 0, -1);
    format |= SFF_SELECTION;
  }
  StreamState state;
  state.read = &read;
  state.units = (format & SF_UNICODE) != 0;
  EDITSTREAM es = {reinterpret_cast<DWORD_PTR>(&state), 0, ReadCallback};
  LRESULT n = ::SendMessageA(edit, EM_STREAMIN, format, reinterpret_cast<LPARAM>(&es));
  if (format & SFF_SELECTION) {
    // As after a replacing stream-in: the caret at the start, nothing to undo.
    ::SendMessageA(edit, EM_SETSEL, 0, 0);
    ::SendMessageA(edit, EM_EMPTYUNDOBUFFER, 0, 0);
  }
  if (state.error) std::rethrow_exception(state.error);
  return static_cast<long>(n);
}

void StreamOut(HWND edit, WPARAM format, const StreamWriter& write) {
  StreamState state;
  state.write = &write;
  EDITSTREAM es = {reinterpret_cast<DWORD_PTR>(&state), 0, WriteCallback};
  ::SendMessageA(edit, EM_STREAMOUT, format, reinterpret_cast<LPARAM>(&es));
  if (state.error) std::rethrow_exception(state.error);
}
}  // namespace

long StreamIntoRichEdit(HWND edit, bool rtf, const StreamReader& read) {
  return StreamIn(edit, rtf ? SF_RTF : SF_TEXT, read);
}

void StreamOutOfRichEdit(HWND edit, bool rtf, const StreamWriter& write) {
  StreamOut(edit, rtf ? SF_RTF : SF_TEXT, write);
}

long StreamUnicodeIntoRichEdit(HWND edit, const StreamReader& read) {
  return StreamIn(edit, SF_TEXT | SF_UNICODE, read);
}

void StreamUnicodeOutOfRichEdit(HWND edit, const StreamWriter& write) {
  StreamOut(edit, SF_TEXT | SF_UNICODE, write);
}

long SetRichEditText(HWND edit, bool rtf, const std::string& text) {
  size_t pos = 0;
  return StreamIntoRichEdit(edit, rtf, [&](char* buffer, size_t size) {
    // pos never passes text.size(), so the subtraction cannot wrap. With 10000 bytes and a buffer
    // of 4096 the calls deliver 4096, 4096, 1808 and then 0, which ends the stream.
    size_t n = std::min(size, text.size() - pos);
    std::memcpy(buffer, text.data() + pos, n);
    pos += n;
    return n;
  });
}

std::string GetRichEditText(HWND edit, bool rtf) {
  std::string out;
  StreamOutOfRichEdit(edit, rtf, [&](const char* data, size_t size) { out.append(data, size); });
  return out;
}
