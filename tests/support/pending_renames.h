// The machine-wide list of file operations Windows carries out at its next start
// (HKLM\...\Session Manager "PendingFileRenameOperations"). Tests that read or change it
// hold the ctest resource lock "PendingFileRenameOperations".
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

// The (source, target) pairs as stored; an empty target is a deletion. Sources keep their
// "\??\" prefix.
std::vector<std::pair<std::string, std::string>> ReadPendingRenames();
// Removes the pairs whose source the predicate accepts (the value goes when none is left).
void ForgetPendingRenames(const std::function<bool(const std::string& source)>& matches);
// Removes the pairs whose source contains text and that are not among those of before, so
// that a test takes away what its own run scheduled and nothing an earlier one left.
void ForgetNewPendingRenames(const std::vector<std::pair<std::string, std::string>>& before,
                             const std::string& text);
