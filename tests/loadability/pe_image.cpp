/*
 * Reads the whole file into memory and follows the PE structures from the DOS header through the
 * PE, optional and section headers to the import table. Reads past the end yield zero, which fails
 * the signature checks or ends a table. The sections must be collected before the imports, because
 * the import table holds addresses in the loaded image that FileOffset translates through them.
 * The result is filled in along the way, so it is complete only when the function returns true.
 */
#include "pe_image.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

class CImageBytes {
 public:
  explicit CImageBytes(std::vector<char> bytes) : m_bytes(std::move(bytes)) {}

  bool Has(size_t offset, size_t size) const {
    // Subtracting instead of adding offset and size avoids an overflow, and the first test keeps
    // the difference from wrapping. In a file of 100 bytes, 4 bytes at 98 fail because only 2 are
    // left.
    return offset <= m_bytes.size() && size <= m_bytes.size() - offset;
  }
  template <class T>
  T At(size_t offset) const {
    T value{};
    // Copied because the offset need not be aligned for T.
    if (Has(offset, sizeof(T))) std::memcpy(&value, m_bytes.data() + offset, sizeof(T));
    return value;
  }
  // A zero-terminated string at `offset`, empty when it runs off the file.
  std::string StringAt(size_t offset) const {
    if (!Has(offset, 1)) return std::string();
    const char* begin = m_bytes.data() + offset;
    const char* end = std::find(begin, m_bytes.data() + m_bytes.size(), '\0');
    return std::string(begin, end);
  }

 private:
  std::vector<char> m_bytes;
};

struct Section {
  uint32_t rva, size, fileOffset;
};

// The file offset of an address in the loaded image; 0 when no section holds it.
size_t FileOffset(const std::vector<Section>& sections, uint32_t rva) {
  for (const Section& s : sections)
    if (rva >= s.rva && rva - s.rva < s.size) return s.fileOffset + (rva - s.rva);
  return 0;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

bool ReadPeImage(const std::string& path, PeImage& image, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  CImageBytes file(std::vector<char>(std::istreambuf_iterator<char>(in), {}));
  const uint32_t pe = file.At<uint32_t>(0x3c);
  if (file.At<uint16_t>(0) != 0x5a4d || file.At<uint32_t>(pe) != 0x4550) {
    error = path + " is not a PE image";
    return false;
  }
  // The signature takes 4 bytes and the COFF header 20.
  const size_t coff = pe + 4, optional = coff + 20;
  image.machine = file.At<uint16_t>(coff);
  const uint16_t sectionCount = file.At<uint16_t>(coff + 2);
  const uint16_t optionalSize = file.At<uint16_t>(coff + 16);
  // The fixed offsets below hold for PE32 only, so the format is checked before they are used.
  if (file.At<uint16_t>(optional) != 0x10b) {
    error = path + " is not a 32-bit (PE32) image";
    return false;
  }
  image.osMajor = file.At<uint16_t>(optional + 40);
  image.osMinor = file.At<uint16_t>(optional + 42);
  image.subsystemMajor = file.At<uint16_t>(optional + 48);
  image.subsystemMinor = file.At<uint16_t>(optional + 50);
  image.subsystem = file.At<uint16_t>(optional + 68);
  const uint32_t importRva = file.At<uint32_t>(optional + 96 + 8);

  std::vector<Section> sections;
  // The section table begins behind the optional header, whose size the file states itself. The
  // larger of virtual and raw size counts, so an address within either is found.
  for (size_t i = 0, at = optional + optionalSize; i < sectionCount; ++i, at += 40)
    sections.push_back({file.At<uint32_t>(at + 12),
                        std::max(file.At<uint32_t>(at + 8), file.At<uint32_t>(at + 16)),
                        file.At<uint32_t>(at + 20)});

  image.imports.clear();
  // Without an import table the offset is 0, the loop does not run, and the program counts as
  // having no imports.
  for (size_t d = FileOffset(sections, importRva); d && file.Has(d, 20); d += 20) {
    const uint32_t lookupRva = file.At<uint32_t>(d), nameRva = file.At<uint32_t>(d + 12);
    const uint32_t thunkRva = file.At<uint32_t>(d + 16);
    if (!nameRva) break;  // the zero descriptor ends the table
    const std::string library = Lower(file.StringAt(FileOffset(sections, nameRva)));
    // The lookup table is preferred because the thunk table may already hold bound addresses; it
    // serves only when there is no lookup table.
    size_t entry = FileOffset(sections, lookupRva ? lookupRva : thunkRva);
    if (!entry) {
      error = path + ": the import table of " + library + " lies outside the image";
      return false;
    }
    for (; file.Has(entry, 4) && file.At<uint32_t>(entry); entry += 4) {
      // The top bit marks an import by ordinal, held in the low 16 bits: 0x80000011 gives "#17".
      // Otherwise the value is the address of a two-byte hint followed by the name.
      const uint32_t value = file.At<uint32_t>(entry);
      const std::string function =
          value & 0x80000000u ? "#" + std::to_string(value & 0xffff)
                              : file.StringAt(FileOffset(sections, value) + 2);  // after the hint
      image.imports.push_back({library, function});
    }
  }
  return true;
}
