// The texts of found files and totals, with 64-bit sizes in the 32-bit shapes.
#pragma once
#include <cstdint>
#include <string>

std::string FormatFileSize(uint64_t size);
// "Files Found : %d  (%d Bytes)".
std::string FormatFilesFound(uint64_t files, uint64_t bytes);
// The full path cut after its last backslash, or empty.
std::string PathPartOf(const std::string& fullPath);
// The message for the folders a search had to leave out, naming the first.
std::string FormatUnsearchedFolders(uint64_t count, const std::string& first);
