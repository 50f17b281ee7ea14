// Registry access with explicit size limits: a value longer than its limit fails to
// read and never overflows a buffer; a missing or unreadable value leaves the target alone.
#pragma once
#include <windows.h>

#include <string>

class CRegKey {
 public:
  CRegKey() = default;
  ~CRegKey() { Close(); }
  CRegKey(const CRegKey&) = delete;
  CRegKey& operator=(const CRegKey&) = delete;

  // Opens an existing key; reading needs no more than KEY_READ.
  bool OpenForRead(HKEY root, const std::string& path, REGSAM access = KEY_READ);
  // RegCreateKeyEx, non-volatile, with the given access.
  bool CreateForWrite(HKEY root, const std::string& path, REGSAM access = KEY_SET_VALUE);
  void Close();
  bool IsOpen() const { return m_hKey != nullptr; }
  HKEY Handle() const { return m_hKey; }

  // Reads up to 4 bytes into value, whatever the stored type (the bytes read replace
  // the leading bytes of value).
  bool ReadDword(const char* name, DWORD& value) const;
  bool ReadDword(const char* name, int& value) const;
  // Reads a string of at most maxBytes bytes (terminating null included). A value
  // stored without a null ends at the bytes the registry returns.
  bool ReadString(const char* name, std::string& value, DWORD maxBytes) const;
  // Reads at most size bytes into data; size receives the bytes read.
  bool ReadBinary(const char* name, void* data, DWORD& size) const;

  bool WriteDword(const char* name, DWORD value) const;
  bool WriteString(const char* name, const std::string& value) const;  // REG_SZ with its null
  bool WriteBinary(const char* name, const void* data, DWORD size) const;
  bool DeleteValue(const char* name) const;

 private:
  HKEY m_hKey = nullptr;
};

// Removes a key with all its subkeys and values.
bool RegDeleteKeyTree(HKEY root, const std::string& path);
