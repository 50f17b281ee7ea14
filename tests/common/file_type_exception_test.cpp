// The exception field's text turned into the extension the launcher compares.
#include <gtest/gtest.h>

#include "file_type_exception.h"

namespace {

TEST(FileTypeException, UpperCaseExtensionAfterTheLastDot) {
  struct Case {
    const char *typed, *extension;
  } cases[] = {
      {"doc", "DOC"},         {"MY.FILE.Txt", "TXT"}, {" *.c ", "C"},
      {"readme.", ""},        {"   ", ""},            {"archive. zip ", "ZIP"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadFileTypeException(c.typed), c.extension) << c.typed;
}

}  // namespace
