// What a 32-bit PE program asks of the system loader: its header versions and its imports.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct PeImport {
  std::string library;   // lower case, as the loader compares it
  std::string function;  // "#n" for an import by ordinal
};

struct PeImage {
  uint16_t machine = 0;
  uint16_t subsystem = 0;
  uint16_t osMajor = 0, osMinor = 0;
  uint16_t subsystemMajor = 0, subsystemMinor = 0;
  std::vector<PeImport> imports;
};

// Reads a PE32 image; false with a reason when the file is not one.
bool ReadPeImage(const std::string& path, PeImage& image, std::string& error);
