// The enumeration of dir_enum.h as the loop-safe walk's source: searchable files and
// directories carry their attribute, entries that are neither carry none.
#pragma once
#include "tree_walk.h"

constexpr uint32_t kEntryAttributeSearchable = 0x80;

class CEngineDirSource : public IDirSource {
 public:
  void List(const std::string& directory, const std::string& mask,
            const std::function<bool(const WalkEntry&)>& entry) override;
  DirIdentity Identify(const std::string& directory) override;
  std::string Join(const std::string& directory, const std::string& name) override;
  int PathTooLong(const std::string& directory) override;
};
