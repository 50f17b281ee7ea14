/*
 * Gives each bar test a settings key that starts out deleted, and a bar created on this thread. A
 * test first stores values through the Put helpers, then calls StartBar, then looks at the bar or
 * reads the key back. The write handle is opened on first use and creates the key, so even
 * HasValue brings the key into being.
 */
#include "bar_test_support.h"

#include "tarnwapp.h"

// The bar's own application object, with this process's settings key (see test_main).
CTarnwApp theApp;

void BarTest::SetUp() { RegDeleteKeyTree(HKEY_CURRENT_USER, TestSettingsKey()); }

void BarTest::TearDown() {
  // The pump runs before the reset so that messages left by the destruction are dispatched while
  // the bar object still exists.
  if (m_bar && m_bar->IsWindow()) m_bar->DestroyWindow();
  PumpWaitingMessages();
  m_bar.reset();
  m_key.Close();
}

CTarnwDlg& BarTest::StartBar() {
  m_key.Close();
  m_bar = std::make_unique<CTarnwDlg>();
  EXPECT_TRUE(m_bar->Create());
  PumpWaitingMessages();
  return *m_bar;
}

CRegKey& BarTest::Key() {
  if (!m_key.IsOpen()) {
    EXPECT_TRUE(m_key.CreateForWrite(HKEY_CURRENT_USER, TestSettingsKey(), KEY_ALL_ACCESS));
  }
  return m_key;
}

void BarTest::PutDword(const char* name, DWORD value) { EXPECT_TRUE(Key().WriteDword(name, value)); }

void BarTest::PutString(const char* name, const std::string& value) {
  EXPECT_TRUE(Key().WriteString(name, value));
}

void BarTest::PutRaw(const char* name, DWORD type, const void* data, DWORD size) {
  EXPECT_EQ(RegSetValueExA(Key().Handle(), name, 0, type, static_cast<const BYTE*>(data), size),
            ERROR_SUCCESS);
}

bool BarTest::HasValue(const char* name) {
  return RegQueryValueExA(Key().Handle(), name, nullptr, nullptr, nullptr, nullptr) ==
         ERROR_SUCCESS;
}

DWORD BarTest::GetDword(const char* name) {
  DWORD value = 0xDEADBEEF;
  EXPECT_TRUE(Key().ReadDword(name, value)) << name;
  return value;
}

std::string BarTest::GetString(const char* name) {
  std::string value = "<missing>";
  Key().ReadString(name, value, 8192);
  return value;
}

bool BarTest::KeyExists() {
  // A separate read-only open, because Key() would create the very key being asked about.
  CRegKey probe;
  return probe.OpenForRead(HKEY_CURRENT_USER, TestSettingsKey());
}

std::vector<std::string> BarTest::Items(const CComboBox& box) {
  std::vector<std::string> items;
  for (int i = 0; i < box.GetCount(); ++i) items.push_back(box.GetLBText(i));
  return items;
}

std::string BarTest::CurrentDirectory() {
  char buf[2048] = {};
  DWORD n = GetCurrentDirectoryA(sizeof(buf), buf);
  // When the buffer is too small the call returns the size needed, not a length, so the result is
  // then empty.
  return std::string(buf, n < sizeof(buf) ? n : 0);
}
