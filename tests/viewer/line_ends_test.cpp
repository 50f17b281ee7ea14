// The line end that prevails in a text, and a text written in one form.
#include <gtest/gtest.h>

#include <string>

#include "line_ends.h"

namespace {

TEST(LineEnds, TheFormMostLineEndsHave) {
  struct Case {
    const char* text;
    LineEndForm form;
  } cases[] = {
      {"", LineEndForm::kCrLf},
      {"no line end", LineEndForm::kCrLf},
      {"a\r\nb\r\n", LineEndForm::kCrLf},
      {"a\nb\n", LineEndForm::kLf},
      {"a\rb\r", LineEndForm::kCr},
      {"a\nb\nc\r\n", LineEndForm::kLf},
      {"a\r\nb\nc\r\n\r", LineEndForm::kCrLf},
      {"a\n\rb\r", LineEndForm::kCr},     // LF then CR is two line ends, not one
      {"a\r\nb\n", LineEndForm::kCrLf},   // ties: CR LF first,
      {"a\rb\n", LineEndForm::kLf},       // then LF
      {"a\r\r\nb", LineEndForm::kCrLf},   // a CR, then a CR LF
  };
  for (const Case& c : cases) EXPECT_EQ(PrevailingLineEnd(c.text), c.form) << c.text;
}

TEST(LineEnds, EveryLineEndIsWrittenInTheForm) {
  const std::string mixed = "a\r\nb\nc\rd\n\re\r\r\nf";
  EXPECT_EQ(WithLineEnds(mixed, LineEndForm::kCrLf), "a\r\nb\r\nc\r\nd\r\n\r\ne\r\n\r\nf");
  EXPECT_EQ(WithLineEnds(mixed, LineEndForm::kLf), "a\nb\nc\nd\n\ne\n\nf");
  EXPECT_EQ(WithLineEnds(mixed, LineEndForm::kCr), "a\rb\rc\rd\r\re\r\rf");
  EXPECT_EQ(WithLineEnds(std::string("x\0y\r", 4), LineEndForm::kLf), std::string("x\0y\n", 4));
  EXPECT_EQ(WithLineEnds("", LineEndForm::kLf), "");
  EXPECT_EQ(WithLineEnds("\r", LineEndForm::kCrLf), "\r\n");
}

TEST(LineEnds, UnitsOfUtf16FollowTheSameRules) {
  // A unit whose high byte is CR or LF is no line end (U+0D0A, U+0A0D).
  const std::u16string text = u"a\r\n\u0D0A\nb\n\u0A0D\r";
  EXPECT_EQ(PrevailingLineEnd(text), LineEndForm::kLf);
  EXPECT_EQ(WithLineEnds(text, LineEndForm::kCrLf), u"a\r\n\u0D0A\r\nb\r\n\u0A0D\r\n");
  EXPECT_EQ(WithLineEnds(u"x\r\r\n", LineEndForm::kLf), u"x\n\n");
}

}  // namespace
