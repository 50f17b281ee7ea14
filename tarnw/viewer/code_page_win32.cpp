// The system's ANSI code page through its conversion tables.
#include <windows.h>

#include "code_page.h"

namespace {

std::string Narrow(const WCHAR* wide, int count, DWORD flags) {
  const int size = ::WideCharToMultiByte(CP_ACP, flags, wide, count, nullptr, 0, nullptr, nullptr);
  std::string bytes(size > 0 ? size : 0, '\0');
  if (size > 0) ::WideCharToMultiByte(CP_ACP, flags, wide, count, &bytes[0], size, nullptr, nullptr);
  return bytes;
}

class SystemAnsiCodePage : public CodePage {
 public:
  std::string FromUnits(const char16_t* units, size_t count, bool* lost) const override {
    if (count == 0) return std::string();
    const auto* wide = reinterpret_cast<const WCHAR*>(units);
    const int n = static_cast<int>(count);
    // A character the code page lacks becomes its default character, not a look-alike
    // ("a" for alpha); systems before Windows 2000 know no such flag and fit best.
    std::string bytes = Narrow(wide, n, WC_NO_BEST_FIT_CHARS);
    if (bytes.empty()) bytes = Narrow(wide, n, 0);
    // Lost is what does not come back (the default character's flag is refused for some
    // code pages).
    if (lost && ToUnits(bytes.data(), bytes.size()) != std::u16string(units, count)) *lost = true;
    return bytes;
  }
  std::u16string ToUnits(const char* bytes, size_t count) const override {
    if (count == 0) return std::u16string();
    const int n = static_cast<int>(count);
    const int size = ::MultiByteToWideChar(CP_ACP, 0, bytes, n, nullptr, 0);
    std::u16string units(size > 0 ? size : 0, u'\0');
    if (size > 0) ::MultiByteToWideChar(CP_ACP, 0, bytes, n, reinterpret_cast<WCHAR*>(&units[0]), size);
    return units;
  }
};

}  // namespace

const CodePage& SystemCodePage() {
  static const SystemAnsiCodePage page;
  return page;
}
