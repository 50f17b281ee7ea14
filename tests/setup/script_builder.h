// Builds setup scripts for the tests ("\x01" is the script's text delimiter).
#pragma once
#include <string>

#include "text.h"

#define CA "\x01"

inline std::string ScriptHead(int version, const std::string& product = "Tarnwick 1.0",
                              const std::string& folder = "Tarnwick",
                              const std::string& dirName = "Tarnwick",
                              const std::string& systems = "1 1 1") {
  std::string s = Format(CA "Brim setup script" CA " %d\n", version) + product + "\n" + folder + "\n";
  if (version > 1) s += dirName + "\n";
  return s + systems + "\n";
}

// flags: onNT351 onNT4 onWin95 countShared systemShared inTypical inMinimum, as script text.
inline std::string ModuleLine(const std::string& name, const std::string& flags,
                              const std::string& dir) {
  return "@" CA + name + CA " " + flags + " " CA + dir + CA "\n";
}

inline std::string FileLine(const std::string& src, const std::string& dst, int kind = 0,
                            const std::string& shortcut = "") {
  return CA + src + CA " " CA + dst + CA " " + std::to_string(kind) + " " CA + shortcut + CA "\n";
}
