// Fatal errors of a search: FatalError never returns into the engine. It unwinds to
// GrepRun, which destroys the private heap, resets the search state and hands the
// message to the front end.
#pragma once
#include <string>

struct EngineFatalError {
  std::string message;
};

[[noreturn]] void FatalError(const char* message);
