// GNU regex: glibc's natively, gnulib's module (built with the engine) for mingw. Every
// includer must see the same configuration: it changes the pattern buffer's layout.
#pragma once
#ifdef _WIN32
#include <gnulib_config.h>
#endif
#include <regex.h>
