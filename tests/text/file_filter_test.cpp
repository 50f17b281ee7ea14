// The filters of the file dialogs: well formed for the system whatever the text held.
#include <gtest/gtest.h>

#include "file_filter.h"

namespace {

using namespace std::string_literals;

TEST(FileFilter, PairsBecomeNullSeparatedStringsEndedByTwoNulls) {
  struct Case {
    std::string bar, dialog;
  } cases[] = {
      {"Wildcard (*.C)|*.C|All Files (*.*)|*.*||", "Wildcard (*.C)\0*.C\0All Files (*.*)\0*.*\0\0"s},
      {"Text|*.TXT", "Text\0*.TXT\0\0"s},                   // no closing bars
      {"Text|*.TXT|Dangling", "Text\0*.TXT\0\0"s},          // unpaired description dropped
      {"Text|*.TXT|Dangling|", "Text\0*.TXT\0\0"s},
      {"A|*.A||B|*.B||", "A\0*.A\0\0"s},                    // an empty item ends the list
      {"Only", "\0\0"s},
      {"", "\0\0"s},
      {"||", "\0\0"s},
      {"|Text|*.TXT||", "\0\0"s},                          // a leading bar: no list at all
      {" Text   |*.TXT ||", "Text\0*.TXT\0\0"s},              // the editor's padding goes
  };
  for (const Case& c : cases) EXPECT_EQ(DialogFilterString(c.bar), c.dialog) << c.bar;
}

// The filter editor reads the stored text with the same rules and writes it back whole.
TEST(FileFilter, PairsReadAndWrittenBack) {
  const std::string defaultFilter =
      "All Files (*.*)|*.*|"
      "Readme Files (READ*.*;*.TXT;*.DOC;*.DIZ;*.NFO;*.)|READ*.*;*.TXT;*.DOC;*.DIZ;*.NFO|"
      "Text Files (*.TXT;*.DOC)|*.TXT;*.DOC|"
      "Archive Files (*.ZIP;*.ARJ;*.LHA)|*.ZIP;*.ARJ;*.LHA|"
      "C/C++ Source Files (*.c;*.cpp;*.rc;*.def)|*.c;*.cpp;*.rc;*.def|"
      "Header Files (*.h;*.inl;*.inc)|*.h;*.inl;*.inc|"
      "VB Programs (*.BAS;*.FRM)|*.BAS;*.FRM||";
  std::vector<FilterPair> pairs = ParseFilterPairs(defaultFilter);
  ASSERT_EQ(pairs.size(), 7u);
  EXPECT_EQ(pairs[1].description, "Readme Files (READ*.*;*.TXT;*.DOC;*.DIZ;*.NFO;*.)");
  EXPECT_EQ(pairs[6].pattern, "*.BAS;*.FRM");
  EXPECT_EQ(BuildFilterString(pairs), defaultFilter) << "the same pairs in the same order";

  struct Case {
    std::string filter, rebuilt;
  } cases[] = {
      {"", "|"},
      {"|", "|"},
      {"No bar at all", "|"},
      {"Text|*.TXT|Unpaired", "Text|*.TXT||"},
      {"Text|*.TXT", "Text|*.TXT||"},
      {"A|*.A||B|*.B||", "A|*.A||"},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildFilterString(ParseFilterPairs(c.filter)), c.rebuilt) << c.filter;

  // A long text is read whole: 4 KiB of pairs.
  std::string big;
  while (big.size() < 4000) big += "Description " + std::to_string(big.size()) + "|*.X|";
  big += '|';
  EXPECT_EQ(BuildFilterString(ParseFilterPairs(big)), big);
}

}  // namespace
