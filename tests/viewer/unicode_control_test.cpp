// UTF-8 and UTF-16 text through a real rich edit control and the system's code page.
#include <gtest/gtest.h>
#include <windows.h>
#include <richedit.h>

#include <string>

#include "code_page.h"
#include "control_text_reader.h"
#include "control_text_writer.h"
#include "richedit_library.h"
#include "richedit_stream.h"

namespace {

using namespace std::string_literals;

// Checks that text survives the trip into a live rich edit control and out again. StreamFile feeds
// a file's bytes through ControlTextReader into the control, SavedAs draws the control's text out
// through ControlTextWriter, and Difference reports where the result departs from the input.
// Control keeps one window for the length of a test. The first test converts strings without a
// window; it and the last one expect bytes of code page 1252 and are skipped under another page.
TEST(SystemCodePage, WindowsLatinOne) {
  if (::GetACP() != 1252) GTEST_SKIP() << "code page " << ::GetACP();
  bool lost = false;
  const std::u16string text = u"caf\u00E9 \u20AC\r\n";
  EXPECT_EQ(SystemCodePage().FromUnits(text.data(), text.size(), &lost), "caf\xE9 \x80\r\n");
  EXPECT_FALSE(lost);
  const std::u16string greek = u"\u03B1=\U0001F600";
  // The length of 2 passes just the alpha and the equals sign, so the surrogate pair plays no part
  // in this result.
  EXPECT_EQ(SystemCodePage().FromUnits(greek.data(), 2, &lost), "?=");  // no look-alike "a"
  EXPECT_TRUE(lost);
  // Cleared by hand so that the next check proves that this call set it, not the one before.
  lost = false;
  // The three units are the equals sign and both halves of U+1F600. Comparing two bytes accepts
  // one question mark for the pair as well as one for each half.
  EXPECT_EQ(SystemCodePage().FromUnits(greek.data() + 1, 3, &lost).substr(0, 2), "=?");
  EXPECT_TRUE(lost);
  EXPECT_EQ(SystemCodePage().ToUnits("caf\xE9 \x80", 6), u"caf\u00E9 \u20AC");
}

struct Control {
  // The window is never shown. If creation fails h is null, so tests assert on h before they
  // stream.
  explicit Control(bool allowVersion2) {
    const RichEditLibrary library = LoadRichEditLibrary(allowVersion2);
    h = CreateWindowExA(0, library.className, "", WS_POPUP | ES_MULTILINE, 0, 0, 400, 300, nullptr, nullptr,
                        GetModuleHandleA(nullptr), nullptr);
  }
  ~Control() { DestroyWindow(h); }
  HWND h = nullptr;
};

// Streams file (in encoding) into the control in the given form; reads of the control's size.
void StreamFile(HWND edit, TextEncoding encoding, ControlForm form, const std::string& file, bool* lost = nullptr) {
  // Captured by reference and kept between calls: each read goes on where the last one stopped,
  // and a return of 0 marks the end.
  size_t pos = 0;
  ControlTextReader reader(encoding, form, SystemCodePage(),
                           [&](unsigned char* buffer, size_t size) {
                             size_t n = std::min(size, file.size() - pos);
                             memcpy(buffer, file.data() + pos, n);
                             pos += n;
                             return n;
                           },
                           false);
  auto read = [&](char* buffer, size_t size) { return reader.Read(buffer, size); };
  if (form == ControlForm::kUnicode)
    StreamUnicodeIntoRichEdit(edit, read);
  else
    StreamIntoRichEdit(edit, false, read);
  // Asked after streaming, because the conversion happens while the control pulls its blocks.
  if (lost) *lost = reader.Lost();
}

std::string SavedAs(HWND edit, TextEncoding encoding) {
  std::string out;
  ControlTextWriter writer(encoding, LineEndForm::kCrLf, SystemCodePage(),
                           [&](const char* data, size_t size) { out.append(data, size); });
  StreamUnicodeOutOfRichEdit(edit, [&](const char* data, size_t size) { writer.Write(data, size); });
  // Called after the control's last block and before out is returned, since the writer's callback
  // appends to out.
  writer.Finish();
  return out;
}

std::string Hex(const std::string& bytes) {
  std::string hex;
  char two[4];
  // Unsigned, or a byte such as E9 could be sign-extended and print as FFFFFFE9, too long for the
  // buffer.
  for (unsigned char b : bytes) {
    std::snprintf(two, sizeof(two), "%02X ", b);
    hex += two;
  }
  return hex;
}

// Empty when the bytes are equal; otherwise where they part, in a few bytes of hex.
std::string Difference(const std::string& got, const std::string& expected) {
  if (got == expected) return std::string();
  size_t at = 0;
  while (at < got.size() && at < expected.size() && got[at] == expected[at]) ++at;
  // Four equal bytes give context: parting at 10 shows bytes 6 to 17, parting at 2 starts from 0.
  const size_t from = at > 4 ? at - 4 : 0;
  return std::to_string(got.size()) + " bytes for " + std::to_string(expected.size()) + ", parting at " +
         std::to_string(at) + ": " + Hex(got.substr(from, 12)) + "for " + Hex(expected.substr(from, 12));
}

TEST(UnicodeControl, EveryUnitComesBackAsItWent) {
  Control control(true);
  ASSERT_NE(control.h, nullptr);
  ASSERT_FALSE(IsRichEdit1(control.h));
  struct Case {
    const char* name;
    TextEncoding encoding;
    // Literals with NUL bytes need the s suffix, or the string would end at the first NUL. Some
    // are split because a hex escape would swallow a following letter such as b.
    std::string file;
  } cases[] = {
      {"UTF-8", {TextForm::kUtf8, false}, "caf\xC3\xA9\r\n\xCE\xB1\xCE\xB2\r\nend"},
      {"UTF-8 with mark, beyond 64K", {TextForm::kUtf8, true}, "\xEF\xBB\xBF\xF0\x9F\x98\x80 x\r\n"},
      {"NUL and Ctrl-Z", {TextForm::kUtf8, false}, "a\0b\xC3\xA9\x1A\r\n"s},
      {"a mark inside", {TextForm::kUtf8, false}, "a\xEF\xBB\xBF" "b\xC3\xA9"},
      {"UTF-16 lone surrogate", {TextForm::kUtf16Le, true}, "\xFF\xFE" "a\0\x3D\xD8" "b\0"s},
      {"UTF-16 BE tab, form feed, separators", {TextForm::kUtf16Be, true},
       "\xFE\xFF" "\0\t\0\x0C\0\x0B\0\xA0\x20\x28\x20\x29"s},
      {"CR LF around the read size", {TextForm::kUtf8, false}, std::string(4095, 'a') + "\r\n\xCE\xB1\r\n"},
      {"UTF-16 CR LF around the read size", {TextForm::kUtf16Le, true},
       "\xFF\xFE" + std::string(4094, 'a') + "\r\0\n\0\xB1\x03"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One control serves all the cases, so each also shows that streaming in replaces the text
    // left by the case before.
    StreamFile(control.h, c.encoding, ControlForm::kUnicode, c.file);
    EXPECT_EQ(Difference(SavedAs(control.h, c.encoding), c.file), "");
  }
}

TEST(UnicodeControl, ControlWithoutUnicodeGetsTheCodePage) {
  if (::GetACP() != 1252) GTEST_SKIP() << "code page " << ::GetACP();
  Control control(false);
  ASSERT_NE(control.h, nullptr);
  ASSERT_TRUE(IsRichEdit1(control.h));
  bool lost = false;
  StreamFile(control.h, {TextForm::kUtf8, true}, ControlForm::kCodePage,
             "\xEF\xBB\xBF" "caf\xC3\xA9\r\n\xCE\xB1\r\n" + std::string(5000, 'b'), &lost);
  EXPECT_TRUE(lost);
  // Nine bytes cover the start: four for the word, two for its line end, then the substitute for
  // alpha and its line end.
  EXPECT_EQ(Hex(GetRichEditText(control.h, false).substr(0, 9)), Hex("caf\xE9\r\n?\r\n"));
}

}  // namespace
