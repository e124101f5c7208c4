# Run by CTest before the tests (see suite_add_tests in Suite.cmake): asks a
# test program for its test suites and writes one CTest test per suite into
# CTEST_FILE. Each suite then runs in one process ("--gtest_filter=Suite.*"),
# suites of few cases several to a process: a sanitized test program that
# loads Qt takes a good part of a processor second just to start, which one
# process per test case paid thousands of times a run.
#
# Input (-D or set before include): TEST_TARGET, TEST_EXECUTABLE,
# TEST_WORKING_DIR, TEST_TIMEOUT (seconds for a suite of one case),
# TEST_CASE_TIMEOUT (seconds added for each further case), CTEST_FILE,
# TEST_CASES_PER_PROCESS (optional).
#
# A program given a longer time-out than the default holds suites that wait
# on simulators for a minute or more: its tests cost their time-out, so that
# a fresh build's CTest (which has no times of an earlier run) starts them
# first and they do not hold up the end of the run.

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
# Suites of few cases share a process: neighbouring suites join one CTest
# test (named "First+Second+...", filter "First.*:Second.*:...") while it
# holds at most TEST_CASES_PER_PROCESS cases. A larger suite is cut into
# parts of about equal size, none larger ("Suite-part1", "Suite-part2",
# ..., each naming its cases in its filter), which run side by side: a
# suite whose cases wait on simulators would otherwise hold up the end of
# the run for minutes.
if(NOT TEST_CASES_PER_PROCESS)
  set(TEST_CASES_PER_PROCESS 12)
endif()
set(content "")
set(group_name "")
set(group_filter "")
set(group_cases 0)
macro(group_flush)
  if(NOT group_name STREQUAL "")
    math(EXPR timeout "${TEST_TIMEOUT} + (${group_cases} - 1) * ${TEST_CASE_TIMEOUT}")
    string(APPEND content
      "add_test([==[${group_name}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${group_filter}]==])\n"
      "set_tests_properties([==[${group_name}]==] PROPERTIES WORKING_DIRECTORY [==[${TEST_WORKING_DIR}]==]"
      " TIMEOUT ${timeout} COST ${TEST_TIMEOUT} LABELS [==[${TEST_TARGET}]==])\n")
  endif()
  set(group_name "")
  set(group_filter "")
  set(group_cases 0)
endmacro()
macro(suite_flush)
  if(NOT suite STREQUAL "" AND cases GREATER TEST_CASES_PER_PROCESS)
    group_flush()
    math(EXPR parts "(${cases} + ${TEST_CASES_PER_PROCESS} - 1) / ${TEST_CASES_PER_PROCESS}")
    math(EXPR per_part "(${cases} + ${parts} - 1) / ${parts}")
    list(TRANSFORM case_names PREPEND "${suite}.")
    set(part 0)
    set(taken 0)
    while(taken LESS cases)
      math(EXPR part "${part} + 1")
      list(SUBLIST case_names ${taken} ${per_part} part_cases)
      list(LENGTH part_cases group_cases)
      list(JOIN part_cases ":" group_filter)
      set(group_name "${suite}-part${part}")
      math(EXPR taken "${taken} + ${group_cases}")
      group_flush()
    endwhile()
  elseif(NOT suite STREQUAL "")
    math(EXPR joined "${group_cases} + ${cases}")
    if(NOT group_name STREQUAL "" AND joined GREATER TEST_CASES_PER_PROCESS)
      group_flush()
    endif()
    if(group_name STREQUAL "")
      set(group_name "${suite}")
      set(group_filter "${suite}.*")
    else()
      string(APPEND group_name "+${suite}")
      string(APPEND group_filter ":${suite}.*")
    endif()
    math(EXPR group_cases "${group_cases} + ${cases}")
  endif()
endmacro()
set(suite "")
set(cases 0)
set(case_names "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    suite_flush()
    set(suite "${CMAKE_MATCH_1}")
    set(cases 0)
    set(case_names "")
  elseif(line MATCHES "^  ([^ ]+)")
    math(EXPR cases "${cases} + 1")
    list(APPEND case_names "${CMAKE_MATCH_1}")
  endif()
endforeach()
suite_flush()
group_flush()
# Written beside and renamed over: two CTest runs started together after a
# build both write the list, and neither may read the other's half-written.
string(RANDOM LENGTH 12 suffix)
file(WRITE "${CTEST_FILE}.${suffix}" "${content}")
file(RENAME "${CTEST_FILE}.${suffix}" "${CTEST_FILE}")
