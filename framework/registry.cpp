/*
 * Wraps one registry key handle with typed reads and writes, and deletes whole key trees.
 * OpenForRead or CreateForWrite comes first, and each closes the key held before. While no key is
 * open, the value methods return false without calling the registry.
 */
#include "registry.h"

#include <vector>

bool CRegKey::OpenForRead(HKEY root, const std::string& path, REGSAM access) {
  Close();
  // On failure the comma expression sets m_hKey to null and yields false, so Close has nothing to
  // release.
  return RegOpenKeyExA(root, path.c_str(), 0, access, &m_hKey) == ERROR_SUCCESS ||
         (m_hKey = nullptr, false);
}

bool CRegKey::CreateForWrite(HKEY root, const std::string& path, REGSAM access) {
  Close();
  DWORD disposition = 0;
  if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr,
                      &m_hKey, &disposition) != ERROR_SUCCESS) {
    m_hKey = nullptr;
    return false;
  }
  return true;
}

void CRegKey::Close() {
  if (m_hKey) RegCloseKey(m_hKey);
  m_hKey = nullptr;
}

bool CRegKey::ReadDword(const char* name, DWORD& value) const {
  if (!m_hKey) return false;
  DWORD size = sizeof(DWORD);
  return RegQueryValueExA(m_hKey, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value),
                          &size) == ERROR_SUCCESS;
}

bool CRegKey::ReadDword(const char* name, int& value) const {
  // The value goes through a local copy, so the caller's default survives a failed read.
  DWORD v = static_cast<DWORD>(value);
  if (!ReadDword(name, v)) return false;
  value = static_cast<int>(v);
  return true;
}

bool CRegKey::ReadString(const char* name, std::string& value, DWORD maxBytes) const {
  if (!m_hKey || maxBytes == 0) return false;
  // maxBytes limits the stored size, terminator included; longer data makes the query fail and
  // leaves value unchanged.
  std::vector<char> buf(maxBytes);
  DWORD size = maxBytes;
  if (RegQueryValueExA(m_hKey, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buf.data()),
                       &size) != ERROR_SUCCESS)
    return false;
  if (size > maxBytes) return false;
  // Stored strings may lack a terminator, so the scan stops at size too: "abc" stored in 3 or 4
  // bytes gives length 3.
  size_t len = 0;
  while (len < size && buf[len] != '\0') ++len;
  value.assign(buf.data(), len);
  return true;
}

// size is the buffer's capacity on entry and the number of bytes stored on return.
bool CRegKey::ReadBinary(const char* name, void* data, DWORD& size) const {
  if (!m_hKey) return false;
  return RegQueryValueExA(m_hKey, name, nullptr, nullptr, static_cast<BYTE*>(data), &size) ==
         ERROR_SUCCESS;
}

bool CRegKey::WriteDword(const char* name, DWORD value) const {
  return m_hKey && RegSetValueExA(m_hKey, name, 0, REG_DWORD,
                                  reinterpret_cast<const BYTE*>(&value),
                                  sizeof(value)) == ERROR_SUCCESS;
}

bool CRegKey::WriteString(const char* name, const std::string& value) const {
  // The terminator is stored too: "abc" writes 4 bytes.
  return m_hKey && RegSetValueExA(m_hKey, name, 0, REG_SZ,
                                  reinterpret_cast<const BYTE*>(value.c_str()),
                                  static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
}

bool CRegKey::WriteBinary(const char* name, const void* data, DWORD size) const {
  return m_hKey && RegSetValueExA(m_hKey, name, 0, REG_BINARY, static_cast<const BYTE*>(data),
                                  size) == ERROR_SUCCESS;
}

bool CRegKey::DeleteValue(const char* name) const {
  return m_hKey && RegDeleteValueA(m_hKey, name) == ERROR_SUCCESS;
}

bool RegDeleteKeyTree(HKEY root, const std::string& path) {
  HKEY key;
  if (RegOpenKeyExA(root, path.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return false;
  char name[256];
  for (;;) {
    // Index 0 is read every time because each deletion moves the remaining subkeys down. len is
    // reset as the call overwrites it with the name's length.
    DWORD len = sizeof(name);
    if (RegEnumKeyExA(key, 0, name, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    // Stopping at a subkey that cannot be deleted avoids an endless loop on index 0; the final
    // RegDeleteKeyA then fails, as the key still has subkeys.
    if (!RegDeleteKeyTree(key, name)) break;
  }
  RegCloseKey(key);
  return RegDeleteKeyA(root, path.c_str()) == ERROR_SUCCESS;
}
