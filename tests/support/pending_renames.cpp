/*
 * Reads the registry's multi-string value into a flat list, groups it into pairs, and writes back
 * what remains after a removal. Both removal functions share one path: ForgetNewPendingRenames
 * merely supplies a predicate to ForgetPendingRenames.
 */
#include "pending_renames.h"

#include <windows.h>

namespace {
const char kSessionManager[] = "SYSTEM\\CurrentControlSet\\Control\\Session Manager";
const char kPending[] = "PendingFileRenameOperations";

std::vector<std::string> ReadMultiSz(HKEY key) {
  std::vector<std::string> items;
  DWORD size = 0;
  // The first call asks for the size alone; a missing value gives an empty list.
  if (RegQueryValueExA(key, kPending, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
    return items;
  std::string data(size, '\0');
  if (RegQueryValueExA(key, kPending, nullptr, nullptr, reinterpret_cast<BYTE*>(&data[0]),
                       &size) != ERROR_SUCCESS)
    return items;
  data.resize(size);
  size_t pos = 0;
  while (pos < data.size()) {
    // Empty strings are kept, since dropping one would shift sources and targets against each
    // other.
    size_t nul = data.find('\0', pos);
    if (nul == std::string::npos) nul = data.size();
    items.push_back(data.substr(pos, nul - pos));
    pos = nul + 1;
  }
  return items;
}

std::vector<std::pair<std::string, std::string>> Pairs(const std::vector<std::string>& items) {
  // Pairs may hold an empty target; the list's closing empty string is no pair.
  std::vector<std::pair<std::string, std::string>> pairs;
  // The stored strings a, empty, b, c and the closing empty one make 5 items: i = 0 gives (a,
  // empty), i = 2 gives (b, c), and i = 4 stops because 5 < 5 is false.
  for (size_t i = 0; i + 1 < items.size(); i += 2) pairs.emplace_back(items[i], items[i + 1]);
  return pairs;
}
}  // namespace

std::vector<std::pair<std::string, std::string>> ReadPendingRenames() {
  HKEY h;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_QUERY_VALUE, &h) != ERROR_SUCCESS)
    return {};
  std::vector<std::pair<std::string, std::string>> pairs = Pairs(ReadMultiSz(h));
  RegCloseKey(h);
  return pairs;
}

void ForgetPendingRenames(const std::function<bool(const std::string& source)>& matches) {
  HKEY h;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                    &h) != ERROR_SUCCESS)
    return;
  std::string kept;
  bool changed = false;
  for (const auto& pair : Pairs(ReadMultiSz(h))) {
    if (matches(pair.first)) {
      changed = true;
      continue;
    }
    kept += pair.first + '\0' + pair.second + '\0';
  }
  // Without a match the value is not written at all.
  if (changed) {
    if (kept.empty()) {
      RegDeleteValueA(h, kPending);
    } else {
      // Each string already has its terminator; this extra null closes the list.
      kept += '\0';
      RegSetValueExA(h, kPending, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(kept.data()),
                     static_cast<DWORD>(kept.size()));
    }
  }
  RegCloseKey(h);
}

void ForgetNewPendingRenames(const std::vector<std::pair<std::string, std::string>>& before,
                             const std::string& text) {
  ForgetPendingRenames([&](const std::string& source) {
    if (source.find(text) == std::string::npos) return false;
    for (const auto& pair : before)
      if (pair.first == source) return false;
    return true;
  });
}
