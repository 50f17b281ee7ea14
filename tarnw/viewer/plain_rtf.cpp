/*
 * Wraps plain UTF-16 text in a minimal one-font RTF document, escaping what RTF would read as
 * markup.
 */
#include "plain_rtf.h"

#include "text.h"

std::string PlainTextAsRtf(const std::u16string& text, const std::string& face, long twips) {
  std::string rtf = Format("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fmodern %s;}}\\uc1\\pard\\plain\\f0\\fs%ld ",
                           face.c_str(), twips > 0 ? twips / 10 : 20);
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      rtf += "\\par\r\n";
    } else if (c == u'\t') {
      rtf += "\\tab ";
    } else if (c == u'\\' || c == u'{' || c == u'}') {
      rtf += '\\';
      rtf += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      rtf += static_cast<char>(c);
    } else {
      // Signed 16 bits, each half of a pair on its own, as the format has it.
      rtf += Format("\\u%d?", static_cast<int>(static_cast<short>(c)));
    }
  }
  return rtf + "}";
}
