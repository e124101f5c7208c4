# Helpers shared by every directory of the suite.

# suite_test_compile_options(<target>)
# The compile options of test sources. Every test program shares one
# precompiled header (GoogleTest and the standard library, made by
# suite_test_pch in platform/testing), which GCC takes only from a compile
# with the same code model and optimisation: hence -fPIC everywhere (the Qt
# programs have it anyway), and -fpch-preprocess so that ccache caches
# these compiles too.
# The test sources also leave out the checks that guard the test code itself
# rather than the code under test: UndefinedBehaviorSanitizer's null pointer
# and alignment checks of every access, its dynamic type check (vptr) and
# AddressSanitizer's use of a local after its scope. At -O0 they are a good
# part of a test source's compile: four of the largest batches, each pinned
# to a core, took 113 processor-s with every check and 76 without null and
# alignment; four others (another day) 104 with the dynamic type and scope
# checks and 86 without (each of the two alone: 95). AddressSanitizer still
# reports a null pointer followed in a test (as a SEGV on address 0, with its
# stack) and every bad access to the heap, and the libraries, the code under
# test, keep every check.
function(suite_test_compile_options target)
  if(SUITE_SANITIZE AND CMAKE_BUILD_TYPE STREQUAL "Debug")
    target_compile_options(${target} PRIVATE -O0 -fno-sanitize=alignment,null,vptr
                           -fno-sanitize-address-use-after-scope)
  endif()
  target_compile_options(${target} PRIVATE -fPIC $<$<CXX_COMPILER_ID:GNU>:-fpch-preprocess>)
endfunction()

# suite_add_tests(<target> [NO_UNITY] SOURCES <files...> LIBS <libs...>)
# One test program per directory; CTest runs it suite by suite (below).
# With SUITE_UNITY (scripts/test sets it) its sources are compiled a batch at
# a time, which spares parsing the platform once per file and generating the
# code that every file instantiates (GoogleTest's assertions, the standard
# library) once per file. Two files of a batch that define the same name in
# an anonymous namespace then clash ("redefinition of ..."): share the helper
# (platform/testing/TestFiles.h, the stored-record and widget fixtures) or
# rename one; NO_UNITY keeps a directory out of it.
# TIMEOUT (seconds, 300 by default, for a suite's first case) only stops a
# hung suite: the heaviest cases take about a minute on a loaded or two-core
# machine.
# In the sanitized Debug build the test sources themselves compile without
# optimisation: GoogleTest's long test bodies take three times as long at -O1
# under both sanitizers, and the time a test runs is spent in the libraries,
# which keep their -O1.
function(suite_add_tests target)
  if(NOT SUITE_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "NO_UNITY" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_executable(${target} ${T_SOURCES})
  if(T_NO_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
  else()
    set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE ${SUITE_TEST_UNITY_BATCH})
  endif()
  suite_test_compile_options(${target})
  target_precompile_headers(${target} REUSE_FROM suite_test_pch)
  target_link_libraries(${target} PRIVATE ${T_LIBS} suite_test_main GTest::gmock)
  suite_discover_test_suites(${target} ${T_TIMEOUT})
endfunction()

# suite_discover_test_suites(<target> <timeout>)
# CTest tests of <target>'s GoogleTest suites, found when CTest runs (the
# program lists its tests; SuiteListTests.cmake writes the tests, again when
# the program or that script changes), so a rebuilt program brings its new
# suites without a new configure. Suites run a process each, small ones
# several to a process and large ones in parts (see the script): starting
# a sanitized program costs more processor time than most test cases. A
# test's time-out is <timeout> for its first case and half a minute for
# each further one: it only stops a hung suite.
set(SUITE_LIST_TESTS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/SuiteListTests.cmake)
function(suite_discover_test_suites target timeout)
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  string(CONCAT content
    "if(EXISTS \"$<TARGET_FILE:${target}>\")\n"
    "  if(NOT EXISTS \"${base}_suites.cmake\" OR\n"
    "     NOT \"${base}_suites.cmake\" IS_NEWER_THAN \"$<TARGET_FILE:${target}>\" OR\n"
    "     NOT \"${base}_suites.cmake\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\" OR\n"
    "     NOT \"${base}_suites.cmake\" IS_NEWER_THAN [==[${SUITE_LIST_TESTS_SCRIPT}]==])\n"
    "    set(TEST_TARGET [==[${target}]==])\n"
    "    set(TEST_EXECUTABLE [==[$<TARGET_FILE:${target}>]==])\n"
    "    set(TEST_WORKING_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])\n"
    "    set(TEST_TIMEOUT ${timeout})\n"
    "    set(TEST_CASE_TIMEOUT 30)\n"
    "    set(CTEST_FILE [==[${base}_suites.cmake]==])\n"
    "    include([==[${SUITE_LIST_TESTS_SCRIPT}]==])\n"
    "  endif()\n"
    "  include(\"${base}_suites.cmake\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  file(GENERATE OUTPUT "${base}_include.cmake" CONTENT "${content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()

# suite_add_bench(<target> SOURCES <files...> LIBS <libs...>)
function(suite_add_bench target)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${B_SOURCES})
  target_link_libraries(${target} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()

# suite_share_library_pch()
# In the sanitized Debug build every library that has no precompiled header
# of its own reuses suite_lib_pch's (platform/testing):
# the standard library and the platform's most included headers, which a
# library batch otherwise parses again and again (a quarter of its compile
# under the sanitizers). Called once, after every directory is added. A
# target compiled with other options would have GCC refuse the header and
# parse it as text: the tests' -O0, and the programs, which are compiled
# position-independent for an executable (-fPIE), are left out.
# Only this build: the Release build still compiles each source with just
# what it includes.
function(suite_share_library_pch)
  # The header is made in the sanitized Debug build only.
  if(NOT TARGET suite_lib_pch)
    return()
  endif()
  set(dirs ${PROJECT_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(sub DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${sub})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t IN LISTS targets)
      get_target_property(type ${t} TYPE)
      if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$" OR
         t STREQUAL "suite_lib_pch")
        continue()
      endif()
      get_target_property(own ${t} PRECOMPILE_HEADERS)
      get_target_property(reused ${t} PRECOMPILE_HEADERS_REUSE_FROM)
      get_target_property(options ${t} COMPILE_OPTIONS)
      get_target_property(sources ${t} SOURCES)
      if(own OR reused OR "-O0" IN_LIST options OR NOT sources MATCHES "\\.cpp")
        continue()
      endif()
      target_precompile_headers(${t} REUSE_FROM suite_lib_pch)
      target_compile_options(${t} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fpch-preprocess>)
    endforeach()
  endwhile()
endfunction()
