# GoogleTest from the Debian source package, built with the same compiler and flags as the code.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
if(WIN32)
  # Our customisation header comes before GoogleTest's stock one (win32 thread model).
  target_include_directories(gtest BEFORE PUBLIC ${PROJECT_SOURCE_DIR}/tests/support/gtest_port)
endif()
include(GoogleTest)

# tarnw_add_gtest(name SOURCES... LIBS...): one ctest test per test case, each its own process,
# so that each gets its own registry key and temporary directory.
function(tarnw_add_gtest name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} tarnw_test_support GTest::gtest)
  if(WIN32)
    set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE OFF)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
                       PROPERTIES TIMEOUT ${T_TIMEOUT} ${T_PROPERTIES})
endfunction()

# tarnw_add_version_runs(target VERSIONS win95... TESTS Suite.Case... [LOCKS ...] [PROPERTIES ...]):
# each test case again under each older Windows version, as "<version>:<Suite.Case>" (see
# tests/support/windows_version.h). For the tests whose programs ask which system they run on.
function(tarnw_add_version_runs target)
  if(NOT WIN32)
    return()
  endif()
  cmake_parse_arguments(V "" "TIMEOUT" "VERSIONS;TESTS;LOCKS;PROPERTIES" ${ARGN})
  set(locks PendingFileRenameOperations ${V_LOCKS})
  if(NOT V_TIMEOUT)
    set(V_TIMEOUT 120)
  endif()
  foreach(version ${V_VERSIONS})
    foreach(test ${V_TESTS})
      add_test(NAME "${version}:${test}"
               COMMAND ${target} --gtest_filter=${test} --windows-version=${version})
      set_tests_properties("${version}:${test}" PROPERTIES TIMEOUT ${V_TIMEOUT}
                           RESOURCE_LOCK "${locks}" ${V_PROPERTIES})
    endforeach()
  endforeach()
endfunction()
