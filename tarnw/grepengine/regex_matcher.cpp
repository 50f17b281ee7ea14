// The regular-expression matcher. Until it is built no front end selects it: the Grep
// window and tgrep offer only "F-Grep".
#include "engine_error.h"
#include "grep_matchers.h"

void CompileRegex(const char*, size_t) { FatalError("regular expressions are not available yet"); }
void CompileExtendedRegex(const char*, size_t) { FatalError("regular expressions are not available yet"); }
char* ExecuteRegex(char*, size_t, char**) { FatalError("regular expressions are not available yet"); }
