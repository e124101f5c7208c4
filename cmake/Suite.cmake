# Helpers shared by every directory of the suite.

# suite_test_compile_options(<target>)
# The compile options of test sources. Every test program shares one
# precompiled header (GoogleTest and the standard library, made by
# suite_test_pch in platform/testing), which GCC takes only from a compile
# with the same code model and optimisation: hence -fPIC everywhere (the Qt
# programs have it anyway), and -fpch-preprocess so that ccache caches
# these compiles too.
function(suite_test_compile_options target)
  if(SUITE_SANITIZE AND CMAKE_BUILD_TYPE STREQUAL "Debug")
    target_compile_options(${target} PRIVATE -O0)
  endif()
  target_compile_options(${target} PRIVATE -fPIC $<$<CXX_COMPILER_ID:GNU>:-fpch-preprocess>)
endfunction()

# suite_add_tests(<target> [NO_UNITY] SOURCES <files...> LIBS <libs...>)
# One test program per directory, discovered case by case when CTest runs.
# With SUITE_UNITY (scripts/test sets it) its sources are compiled a batch at
# a time, which spares parsing the platform once per file and generating the
# code that every file instantiates (GoogleTest's assertions, the standard
# library) once per file. Two files of a batch that define the same name in
# an anonymous namespace then clash ("redefinition of ..."): share the helper
# (platform/testing/TestFiles.h, the stored-record and widget fixtures) or
# rename one; NO_UNITY keeps a directory out of it.
# TIMEOUT (seconds, 300 by default) only stops a hung test: the heaviest
# cases take about a minute on a loaded or two-core machine.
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
  if(SUITE_UNITY AND NOT T_NO_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${SUITE_UNITY_BATCH})
    # A fixture in an anonymous namespace is the base of its tests; GCC
    # warns about that only when the fixture is not in the main file.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
  suite_test_compile_options(${target})
  target_precompile_headers(${target} REUSE_FROM suite_test_pch)
  target_link_libraries(${target} PRIVATE ${T_LIBS} suite_test_main GTest::gmock)
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${T_TIMEOUT})
endfunction()

# suite_add_bench(<target> SOURCES <files...> LIBS <libs...>)
function(suite_add_bench target)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${B_SOURCES})
  target_link_libraries(${target} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()
