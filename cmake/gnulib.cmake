# GNU regex and GNU obstack as target tarnw_gnulib. Natively glibc provides both. For mingw,
# gnulib's regex and obstack modules are compiled in place from the system's gnulib sources
# with a configuration of our own; the two public headers are copied into the build tree, so
# that gnulib's directory never joins the general include path (its minmax.h shadows mingw's).
include_guard(GLOBAL)
if(NOT WIN32)
  add_library(tarnw_gnulib INTERFACE)
  return()
endif()

set(TARNW_GNULIB_SOURCE /usr/share/gnulib/lib CACHE PATH "gnulib's lib directory")
if(NOT EXISTS ${TARNW_GNULIB_SOURCE}/regex.c)
  message(FATAL_ERROR "gnulib sources not found in ${TARNW_GNULIB_SOURCE} (Debian package gnulib)")
endif()
set(_gl_include ${CMAKE_BINARY_DIR}/gnulib/include)
configure_file(${TARNW_GNULIB_SOURCE}/regex.h ${_gl_include}/regex.h COPYONLY)
configure_file(${TARNW_GNULIB_SOURCE}/obstack.h ${_gl_include}/obstack.h COPYONLY)

# Every includer of <regex.h> sees this first: _REGEX_LARGE_OFFSETS changes the layout.
file(WRITE ${_gl_include}/gnulib_config.h.in [=[
#pragma once
#ifndef _GNU_SOURCE
# define _GNU_SOURCE 1
#endif
#define _REGEX_INCLUDE_LIMITS_H 1
#define _REGEX_LARGE_OFFSETS 1
#define GNULIB_REGEX_SINGLE_THREAD 1
#define HAVE_ISBLANK 1
#define HAVE_DECL_ISBLANK 1
#define HAVE___INLINE 1
#define HAVE_ALLOCA 1
#define _GL_UNUSED __attribute__ ((__unused__))
#define _GL_ATTRIBUTE_ALLOC_SIZE(args) __attribute__ ((__alloc_size__ args))
#define _GL_ATTRIBUTE_ALWAYS_INLINE __attribute__ ((__always_inline__))
#define _GL_ATTRIBUTE_ARTIFICIAL __attribute__ ((__artificial__))
#define _GL_ATTRIBUTE_COLD __attribute__ ((__cold__))
#define _GL_ATTRIBUTE_CONST __attribute__ ((__const__))
#define _GL_ATTRIBUTE_DEALLOC(f, i) __attribute__ ((__malloc__ (f, i)))
#define _GL_ATTRIBUTE_DEALLOC_FREE __attribute__ ((__malloc__ (free, 1)))
#define _GL_ATTRIBUTE_DEPRECATED __attribute__ ((__deprecated__))
#define _GL_ATTRIBUTE_ERROR(msg) __attribute__ ((__error__ (msg)))
#define _GL_ATTRIBUTE_WARNING(msg) __attribute__ ((__warning__ (msg)))
#define _GL_ATTRIBUTE_EXTERNALLY_VISIBLE __attribute__ ((externally_visible))
#define _GL_ATTRIBUTE_FALLTHROUGH __attribute__ ((__fallthrough__))
#define _GL_ATTRIBUTE_FORMAT(spec) __attribute__ ((__format__ spec))
#define _GL_ATTRIBUTE_LEAF __attribute__ ((__leaf__))
#define _GL_ATTRIBUTE_MALLOC __attribute__ ((__malloc__))
#define _GL_ATTRIBUTE_MAY_ALIAS __attribute__ ((__may_alias__))
#define _GL_ATTRIBUTE_MAYBE_UNUSED __attribute__ ((__unused__))
#define _GL_ATTRIBUTE_NODISCARD __attribute__ ((__warn_unused_result__))
#define _GL_ATTRIBUTE_NOINLINE __attribute__ ((__noinline__))
#define _GL_ATTRIBUTE_NONNULL(args) __attribute__ ((__nonnull__ args))
#define _GL_ATTRIBUTE_NONSTRING __attribute__ ((__nonstring__))
#define _GL_ATTRIBUTE_NOTHROW
#define _GL_ATTRIBUTE_PACKED __attribute__ ((__packed__))
#define _GL_ATTRIBUTE_PURE __attribute__ ((__pure__))
#define _GL_ATTRIBUTE_RETURNS_NONNULL __attribute__ ((__returns_nonnull__))
#define _GL_ATTRIBUTE_SENTINEL(pos) __attribute__ ((__sentinel__ pos))
#define _GL_ATTRIBUTE_UNUSED __attribute__ ((__unused__))
#define _GL_INLINE inline
#define _GL_EXTERN_INLINE extern inline
#define _GL_INLINE_HEADER_BEGIN
#define _GL_INLINE_HEADER_END
#define _GL_CMP(n1, n2) (((n1) > (n2)) - ((n1) < (n2)))
#ifndef __cplusplus
# include <stdbool.h>
#endif
]=])
configure_file(${_gl_include}/gnulib_config.h.in ${_gl_include}/gnulib_config.h COPYONLY)
# gnulib's sources include <config.h>.
file(WRITE ${_gl_include}/config.h.in "#include \"gnulib_config.h\"\n")
configure_file(${_gl_include}/config.h.in ${_gl_include}/config.h COPYONLY)
# regex asks for the code page's name only to learn that it is single-byte.
file(WRITE ${_gl_include}/langinfo.h.in [=[
#pragma once
typedef int nl_item;
#define CODESET 0
static inline char* nl_langinfo(nl_item item) { (void) item; return (char*) "CP1252"; }
]=])
configure_file(${_gl_include}/langinfo.h.in ${_gl_include}/langinfo.h COPYONLY)

add_library(tarnw_gnulib STATIC
  ${TARNW_GNULIB_SOURCE}/regex.c
  ${TARNW_GNULIB_SOURCE}/obstack.c
  ${TARNW_GNULIB_SOURCE}/exitfail.c
  ${TARNW_GNULIB_SOURCE}/malloc/dynarray_at_failure.c
  ${TARNW_GNULIB_SOURCE}/malloc/dynarray_emplace_enlarge.c
  ${TARNW_GNULIB_SOURCE}/malloc/dynarray_finalize.c
  ${TARNW_GNULIB_SOURCE}/malloc/dynarray_resize.c
  ${TARNW_GNULIB_SOURCE}/malloc/dynarray_resize_clear.c)
target_include_directories(tarnw_gnulib PUBLIC ${_gl_include})
target_include_directories(tarnw_gnulib PRIVATE ${TARNW_GNULIB_SOURCE})
# The obstack calls the engine's chunk allocator, whose failure unwinds through it.
target_compile_options(tarnw_gnulib PRIVATE -w -fexceptions)
