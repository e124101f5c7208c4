# Run by CTest before the tests (see suite_add_tests in Suite.cmake): asks a
# test program for its test suites and writes one CTest test per suite into
# CTEST_FILE. Each suite then runs in one process ("--gtest_filter=Suite.*"):
# a sanitized test program that loads Qt takes a good part of a processor
# second just to start, which one process per test case paid about two
# thousand times a run.
#
# Input (-D or set before include): TEST_TARGET, TEST_EXECUTABLE,
# TEST_WORKING_DIR, TEST_TIMEOUT (seconds for a suite of one case),
# TEST_CASE_TIMEOUT (seconds added for each further case), CTEST_FILE.

execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${TEST_WORKING_DIR}"
  TIMEOUT 60
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${TEST_TARGET}: listing its tests failed (${rc}):\n${listing}${errors}")
endif()

# The listing: "Suite." (a parameterised one "Prefix/Suite.", a typed one
# followed by "  # TypeParam = ..."), then each of its cases indented.
set(content "")
set(suite "")
set(cases 0)
macro(suite_flush)
  if(NOT suite STREQUAL "")
    math(EXPR timeout "${TEST_TIMEOUT} + (${cases} - 1) * ${TEST_CASE_TIMEOUT}")
    string(APPEND content
      "add_test([==[${suite}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${TEST_WORKING_DIR}]==]"
      " TIMEOUT ${timeout} LABELS [==[${TEST_TARGET}]==])\n")
  endif()
endmacro()
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    suite_flush()
    set(suite "${CMAKE_MATCH_1}")
    set(cases 0)
  elseif(line MATCHES "^  [^ ]")
    math(EXPR cases "${cases} + 1")
  endif()
endforeach()
suite_flush()
file(WRITE "${CTEST_FILE}" "${content}")
