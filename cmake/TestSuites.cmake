# Run by CTest before the tests (movra_discover_test_program in
# cmake/Movra.cmake): lists the cases of one GoogleTest program and writes
# one CTest test per test suite into TESTS_FILE, which runs the suite's
# cases in one process (--gtest_filter=<suite>.*). Each case keeps its own
# limit of CASE_TIMEOUT seconds, kept by the program itself
# (MOVRA_TEST_CASE_TIMEOUT, tests/support/test_main.cpp); the CTest limit of
# a suite is that limit for each of its cases. A suite whose cases all
# skipped themselves ends with 77, which CTest counts as skipped.
#
# Variables: PROGRAM, WORKING_DIRECTORY, TESTS_FILE, LABEL, CASE_TIMEOUT,
# ENVIRONMENT (a CMake list), DISCOVERY_TIMEOUT.

execute_process(
  COMMAND "${PROGRAM}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIRECTORY}"
  TIMEOUT ${DISCOVERY_TIMEOUT}
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${PROGRAM} failed (${result}):\n${listing}\n${errors}")
endif()

# Suite lines start in the first column ("Suite." or "Prefix/Suite/0.  # TypeParam = ..."),
# case lines are indented. Brackets and semicolons never appear in names
# GoogleTest accepts, but a value comment may hold them: comments are cut first.
string(REGEX REPLACE "[ ]*#[^\n]*" "" listing "${listing}")
string(REPLACE ";" "" listing "${listing}")
string(REPLACE "[" "" listing "${listing}")
string(REPLACE "]" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

set(suites)
set(suite)
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ ].*)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(cases_${suite} 0)
  elseif(suite AND line MATCHES "^  [^ ]")
    if(NOT line MATCHES "^  DISABLED_")
      math(EXPR cases_${suite} "${cases_${suite}} + 1")
    endif()
  endif()
endforeach()

set(environment "QT_QPA_PLATFORM=offscreen" "MOVRA_TEST_CASE_TIMEOUT=${CASE_TIMEOUT}" ${ENVIRONMENT})
set(script "")
foreach(suite IN LISTS suites)
  set(cases ${cases_${suite}})
  if(suite MATCHES "^DISABLED_" OR cases EQUAL 0)
    continue()
  endif()
  # The start of the process counts as a case of its own.
  math(EXPR limit "${CASE_TIMEOUT} * (${cases} + 1)")
  string(APPEND script
    "add_test([==[${suite}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${suite}]==] PROPERTIES"
    " WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==]"
    " LABELS [==[${LABEL}]==] TIMEOUT ${limit} SKIP_RETURN_CODE 77"
    " ENVIRONMENT [==[${environment}]==])\n")
endforeach()
file(WRITE "${TESTS_FILE}" "${script}")
