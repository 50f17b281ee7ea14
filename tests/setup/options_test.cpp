// The command line of setup.exe.
#include <gtest/gtest.h>

#include "options.h"

namespace {

// Checks that ParseCommandLine fills an UnattendedOptions when /S is on the line, in either case
// and at any position, and that a bad option beside it gives false with the usage text in the
// error. Without /S even /TYPE=bogus passes. SplitCommandLine is checked separately, on quotes and
// blanks.
TEST(ParseCommandLine, WithoutSlashSEverythingIsIgnored) {
  UnattendedOptions o;
  std::string error;
  EXPECT_TRUE(ParseCommandLine("/TYPE=bogus /X", o, error));
  EXPECT_FALSE(o.unattended);
}

TEST(ParseCommandLine, AcceptedOptions) {
  UnattendedOptions o;
  std::string error;
  ASSERT_TRUE(ParseCommandLine(
      "/type=Custom \"/D=C:\\Program Files\\T W\" /s /MODULES=3,1 /GROUP=\"My Group\"", o, error))
      << error;
  EXPECT_TRUE(o.unattended);
  EXPECT_TRUE(o.hasDir);
  EXPECT_EQ(o.dir, "C:\\Program Files\\T W");
  EXPECT_EQ(o.installType, kInstallCustom);
  EXPECT_TRUE(o.hasModules);
  EXPECT_EQ(o.modules, (std::vector<int>{3, 1}));
  EXPECT_TRUE(o.hasGroup);
  EXPECT_EQ(o.group, "My Group");

  // The same o is parsed a second time, so the checks below also require each call to reset what
  // an earlier one set: the type is typical again, and hasDir and hasModules are false.
  ASSERT_TRUE(ParseCommandLine("/S", o, error));
  EXPECT_EQ(o.installType, kInstallTypical);
  EXPECT_FALSE(o.hasDir);
  EXPECT_FALSE(o.hasModules);
  ASSERT_TRUE(ParseCommandLine("/S /TYPE=minimum", o, error));
  EXPECT_EQ(o.installType, kInstallMinimum);
}

TEST(ParseCommandLine, UsageErrors) {
  const char* bad[] = {
      "/S /TYPE=full",       "/S /MODULES=1",  "/S /TYPE=custom /MODULES=0",
      "/S /TYPE=custom /MODULES=11", "/S /TYPE=custom /MODULES=1,,2", "/S /TYPE=custom /MODULES=a",
      "/S /D=",              "/S /GROUP=",     "/S /Q",
  };
  for (const char* line : bad) {
    UnattendedOptions o;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(line, o, error)) << line;
    EXPECT_NE(error.find(kUsageText), std::string::npos) << line;
  }
}

TEST(SplitCommandLine, QuotesGroupBlanks) {
  EXPECT_EQ(SplitCommandLine("  a \"b c\"  d\"e f\" \"\""),
            (std::vector<std::string>{"a", "b c", "de f", ""}));
}

}  // namespace
