// The registry helper's size limits and its treatment of odd stored values.
#include <gtest/gtest.h>

#include "registry.h"
#include "test_env.h"

namespace {

// Checks the registry helper by storing values through one key object and reading them back
// through another on the same test key. The key is created for writing first, because opening it
// for reading needs it to exist. Raw goes straight to the Windows call, so a test can store a
// size, type or missing terminator that the helper's own writers might not produce.
class Registry : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w.CreateForWrite(HKEY_CURRENT_USER, TestSettingsKey(), KEY_ALL_ACCESS));
    ASSERT_TRUE(r.OpenForRead(HKEY_CURRENT_USER, TestSettingsKey()));
  }
  void Raw(const char* name, DWORD type, const void* data, DWORD size) {
    ASSERT_EQ(RegSetValueExA(w.Handle(), name, 0, type, static_cast<const BYTE*>(data), size),
              ERROR_SUCCESS);
  }
  CRegKey w, r;
};

TEST_F(Registry, StringLimitsAndMissingTerminator) {
  std::string exact(2046, 'a');  // 2046 characters + null = 2047 bytes
  std::string over(2047, 'b');
  ASSERT_TRUE(w.WriteString("Exact", exact));
  ASSERT_TRUE(w.WriteString("Over", over));
  Raw("NoNull", REG_SZ, "abc", 3);
  Raw("Empty", REG_SZ, "", 0);

  std::string v = "kept";
  EXPECT_TRUE(r.ReadString("Exact", v, 2047));
  EXPECT_EQ(v, exact);
  v = "kept";
  // 2047 characters and the null make 2048 bytes, one more than the limit.
  EXPECT_FALSE(r.ReadString("Over", v, 2047));
  EXPECT_EQ(v, "kept") << "a value over the limit leaves the setting alone";
  EXPECT_TRUE(r.ReadString("NoNull", v, 2047));
  EXPECT_EQ(v, "abc");
  EXPECT_TRUE(r.ReadString("Empty", v, 2047));
  EXPECT_EQ(v, "");
  v = "kept";
  EXPECT_FALSE(r.ReadString("Missing", v, 2047));
  EXPECT_EQ(v, "kept");
}

TEST_F(Registry, DwordReadsBytesWhateverTheType) {
  ASSERT_TRUE(w.WriteDword("D", 0x12345678));
  Raw("Str", REG_SZ, "AB", 3);
  Raw("Long", REG_BINARY, "12345678", 8);
  int v = -1;
  EXPECT_TRUE(r.ReadDword("D", v));
  EXPECT_EQ(v, 0x12345678);
  // Cleared first, because the value has three bytes, 41 42 00; in little-endian order they give
  // 0x4241.
  v = 0;
  EXPECT_TRUE(r.ReadDword("Str", v)) << "the stored type is not examined";
  EXPECT_EQ(v, 0x4241);
  v = 9;
  EXPECT_FALSE(r.ReadDword("Long", v)) << "more than 4 bytes does not fit";
  EXPECT_EQ(v, 9);
  EXPECT_FALSE(r.ReadDword("Missing", v));
  EXPECT_EQ(v, 9);
}

TEST_F(Registry, BinaryAndDelete) {
  unsigned char data[48];
  for (int i = 0; i < 48; ++i) data[i] = static_cast<unsigned char>(i);
  ASSERT_TRUE(w.WriteBinary("B", data, 48));
  unsigned char back[48] = {};
  // In: the buffer's capacity. Out: the number of bytes read.
  DWORD size = sizeof(back);
  ASSERT_TRUE(r.ReadBinary("B", back, size));
  EXPECT_EQ(size, 48u);
  EXPECT_EQ(memcmp(back, data, 48), 0);
  EXPECT_TRUE(w.DeleteValue("B"));
  // The first call removed the value, so there is nothing left to delete.
  EXPECT_FALSE(w.DeleteValue("B"));
}

}  // namespace
