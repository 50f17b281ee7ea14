# The win32-thread-model compilers: their runtime runs on Windows 95 and NT 4, while the
# -posix ones link winpthreads, which imports functions those systems lack. The tests use
# the same compilers (GoogleTest is adapted in tests/support/gtest_port), so the programs
# under test are the ones shipped.
set(CMAKE_C_COMPILER ${TARNW_MINGW_PREFIX}-gcc-win32)
set(CMAKE_CXX_COMPILER ${TARNW_MINGW_PREFIX}-g++-win32)
set(CMAKE_RC_COMPILER ${TARNW_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TARNW_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Tests run through Wine; the wrapper finds the prefix and display set up by the test script.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-exec.sh)
