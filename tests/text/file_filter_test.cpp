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
  };
  for (const Case& c : cases) EXPECT_EQ(DialogFilterString(c.bar), c.dialog) << c.bar;
}

}  // namespace
