# Read by ctest: adds one test for each suite of SUITE_EXECUTABLE, running the suite's tests in
# one process, and leaves out the tests SUITE_EXCLUDE matches (they are added one by one).
# Starting a large sanitized executable costs more than most of its tests, so a process a test
# would spend most of the run starting and stopping. The suites with the most tests start first.
if(NOT EXISTS "${SUITE_EXECUTABLE}")
  add_test("${SUITE_NAME}_NOT_BUILT" "${SUITE_EXECUTABLE}")
  return()
endif()
execute_process(
  COMMAND "${SUITE_EXECUTABLE}" --gtest_list_tests "--gtest_filter=-${SUITE_EXCLUDE}"
  WORKING_DIRECTORY "${SUITE_WORKING_DIRECTORY}"
  TIMEOUT 60
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Listing the tests of '${SUITE_EXECUTABLE}' failed (${status}):\n${listing}")
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
set(count 0)
macro(squelbo_add_suite)
  if(NOT suite STREQUAL "" AND count GREATER 0)
    # A tenth of a second a test or so, against the seconds of the tests added one by one.
    math(EXPR cost "${count} * 10")
    add_test("${suite}" "${SUITE_EXECUTABLE}" "--gtest_filter=${suite}.*:-${SUITE_EXCLUDE}")
    set_tests_properties("${suite}" PROPERTIES
      WORKING_DIRECTORY "${SUITE_WORKING_DIRECTORY}" TIMEOUT 600 COST ${cost})
  endif()
endmacro()
foreach(line IN LISTS lines)
  if(line MATCHES "^  ")
    math(EXPR count "${count} + 1")
  elseif(line MATCHES "^([^ #]+)\\.( .*)?$")
    squelbo_add_suite()
    set(suite "${CMAKE_MATCH_1}")
    set(count 0)
  endif()
endforeach()
squelbo_add_suite()
