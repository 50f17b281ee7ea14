// The shipped programs load on Windows 95 and NT 4, the installer also on NT 3.51: every
// import is on the allowed list, and the PE header asks for no newer system.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "allowed_imports.h"
#include "pe_image.h"

namespace {

struct ShippedProgram {
  const char* name;
  const char* path;
  uint16_t subsystem;  // 2 windows, 3 console
  uint16_t major, minor;
  bool startsOnNt351;
};

void PrintTo(const ShippedProgram& p, std::ostream* os) { *os << p.name; }

// The version pair is compared with both the system and the subsystem version of the header. Setup
// is the one program that must start on NT 3.51, which is why it asks for 3.10 and is held to the
// stricter import rule.
const ShippedProgram kPrograms[] = {
    {"tarnw", TARNW_EXE, 2, 4, 0, false},
    {"setup", SETUP_EXE, 2, 3, 10, true},
    {"Uninstall", UNINSTALL_EXE, 2, 4, 0, false},
    {"tgrep", TGREP_EXE, 3, 4, 0, false},
};

// A list that cannot be read fails the test without stopping it, since ASSERT is not possible in a
// function that returns a value. The caller then works with the entries read so far.
std::vector<AllowedImport> AllowedList() {
  std::vector<AllowedImport> allowed;
  std::string error;
  EXPECT_TRUE(LoadAllowedImports(ALLOWED_IMPORTS, allowed, error)) << error;
  return allowed;
}

PeImage Image(const char* path) {
  PeImage image;
  std::string error;
  EXPECT_TRUE(ReadPeImage(path, image, error)) << error;
  return image;
}

// The imports of `image` that the list does not allow, as "library function".
std::vector<std::string> Refused(const PeImage& image, const std::vector<AllowedImport>& allowed,
                                 bool startsOnNt351) {
  std::vector<std::string> refused;
  for (const PeImport& import : image.imports) {
    // Names are compared exactly, which works for libraries because both readers turn them to
    // lower case. An entry marked needs-nt4 is accepted for a program that starts on NT 4 and
    // refused for one that starts on NT 3.51. An import without an entry stays refused.
    bool ok = false;
    for (const AllowedImport& a : allowed)
      if (a.library == import.library && a.function == import.function)
        ok = !(startsOnNt351 && a.needsNt4);
    if (!ok) refused.push_back(import.library + " " + import.function);
  }
  return refused;
}

std::string Lines(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& s : items) text += "\n  " + s;
  return text;
}

class ShippedProgramTest : public testing::TestWithParam<ShippedProgram> {};

TEST_P(ShippedProgramTest, ImportsOnlyWhatTheOldestSystemsHave) {
  const ShippedProgram& p = GetParam();
  PeImage image = Image(p.path);
  // An image that could not be read has no imports, and nothing would be refused; this stops such
  // an empty pass.
  ASSERT_FALSE(image.imports.empty());
  std::vector<std::string> refused = Refused(image, AllowedList(), p.startsOnNt351);
  EXPECT_TRUE(refused.empty()) << p.name << " imports what tests/loadability/allowed_imports.txt "
                               << "does not allow" << (p.startsOnNt351 ? " on NT 3.51" : "")
                               << ":" << Lines(refused);
}

TEST_P(ShippedProgramTest, HeaderAsksForNoNewerSystem) {
  const ShippedProgram& p = GetParam();
  PeImage image = Image(p.path);
  EXPECT_EQ(image.machine, 0x14c) << "i386";
  EXPECT_EQ(image.subsystem, p.subsystem);
  EXPECT_EQ(image.osMajor, p.major);
  EXPECT_EQ(image.osMinor, p.minor);
  EXPECT_EQ(image.subsystemMajor, p.major);
  EXPECT_EQ(image.subsystemMinor, p.minor);
}

INSTANTIATE_TEST_SUITE_P(Loadability, ShippedProgramTest, testing::ValuesIn(kPrograms),
                         [](const testing::TestParamInfo<ShippedProgram>& info) {
                           // Becomes part of the test name, so program names must be unique and
                           // made of characters GoogleTest accepts there.
                           return std::string(info.param.name);
                         });

TEST(Loadability, RefusesANewerFunctionAndOnNt351AWindows95One) {
  PeImage probe = Image(IMPORT_PROBE_EXE);
  std::vector<AllowedImport> allowed = AllowedList();
  // The comparison is exact, so it also shows that everything else the probe imports is on the
  // list.
  EXPECT_EQ(Refused(probe, allowed, false), std::vector<std::string>{"kernel32.dll GetTickCount64"});
  // The order is that of the probe's import table, with kernel32.dll before shell32.dll.
  EXPECT_EQ(Refused(probe, allowed, true),
            (std::vector<std::string>{"kernel32.dll GetTickCount64", "shell32.dll SHAppBarMessage"}));
}

// An entry no program needs any more leaves the list, so that the list says what is used.
TEST(Loadability, EveryAllowedEntryIsStillImported) {
  std::set<std::string> used;
  // Collects over all programs, since one user is enough to keep an entry. Looping over a member
  // of the returned image keeps that whole temporary alive until the loop ends.
  for (const ShippedProgram& p : kPrograms)
    for (const PeImport& i : Image(p.path).imports) used.insert(i.library + " " + i.function);
  std::vector<std::string> unused;
  for (const AllowedImport& a : AllowedList())
    if (!used.count(a.library + " " + a.function)) unused.push_back(a.library + " " + a.function);
  EXPECT_TRUE(unused.empty()) << "no shipped program imports these any more; take them off "
                              << "tests/loadability/allowed_imports.txt:" << Lines(unused);
}

}  // namespace
