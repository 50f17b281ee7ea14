// GNU obstack: glibc's natively, gnulib's module (built with the engine) for mingw.
#pragma once
#ifdef _WIN32
#include <gnulib_config.h>
#endif
#include <obstack.h>
