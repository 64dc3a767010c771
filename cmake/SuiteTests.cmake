# Run by ctest before the tests (a TEST_INCLUDE_FILES script written by travinel_test): lists the cases of one
# test executable and adds a test per suite that runs the suite's cases in one process, so that the cost of a
# process (the sanitizers' start, the application object) is paid once per suite instead of once per case.
# A fixture leaves the state it registered as it found it, so the cases of a suite share a process; suites that
# match TRAVINEL_FRESH get a process per case. A suite of more than TRAVINEL_CHUNK cases is cut into parts, so
# that one long suite does not hold up a parallel run. The list is made again only when the executable (or this
# script, or the settings) changes.
#
# A suite that matches TRAVINEL_LONG starts before the others (COST), so that a run on few processors does not
# end on one long process alone; ctest orders the rest by their last run's times, once there was one.
#
# Each test bears the label TRAVINEL_LABEL: the folder of tests/ (and of src/) its executable tests.
#
# In: TRAVINEL_EXE, TRAVINEL_NAME, TRAVINEL_LIST (the file of add_test lines), TRAVINEL_CHUNK, TRAVINEL_FRESH
# and TRAVINEL_LONG (regular expressions, may be empty), TRAVINEL_ENV, TRAVINEL_TIMEOUT, TRAVINEL_WORKDIR,
# TRAVINEL_LABEL.
# One test; a suite of the same name in an executable listed before gets the executable's name after its own.
macro(travinel_suite_test name filter cost)
  set(travinel_test "${name}")
  list(FIND TRAVINEL_SEEN "${travinel_test}" travinel_at)
  if(NOT travinel_at EQUAL -1)
    set(travinel_test "${name} (${TRAVINEL_NAME})")
  endif()
  list(APPEND TRAVINEL_SEEN "${travinel_test}")
  add_test("${travinel_test}" "${TRAVINEL_EXE}" "--gtest_filter=${filter}")
  set_tests_properties("${travinel_test}" PROPERTIES WORKING_DIRECTORY "${TRAVINEL_WORKDIR}"
                       TIMEOUT ${TRAVINEL_TIMEOUT} ENVIRONMENT "${TRAVINEL_ENV}" COST ${cost}
                       LABELS "${TRAVINEL_LABEL}")
endmacro()

if(NOT EXISTS "${TRAVINEL_EXE}")
  add_test("${TRAVINEL_NAME}_NOT_BUILT" "${TRAVINEL_NAME}_NOT_BUILT")
  return()
endif()
if(NOT EXISTS "${TRAVINEL_LIST}" OR "${TRAVINEL_EXE}" IS_NEWER_THAN "${TRAVINEL_LIST}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${TRAVINEL_LIST}"
   OR "${CMAKE_PARENT_LIST_FILE}" IS_NEWER_THAN "${TRAVINEL_LIST}")
  foreach(pair IN LISTS TRAVINEL_ENV)
    string(FIND "${pair}" "=" at)
    string(SUBSTRING "${pair}" 0 ${at} key)
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${pair}" ${at} -1 value)
    set(ENV{${key}} "${value}")
  endforeach()
  execute_process(COMMAND "${TRAVINEL_EXE}" --gtest_list_tests
                  WORKING_DIRECTORY "${TRAVINEL_WORKDIR}" TIMEOUT 60
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${TRAVINEL_EXE} --gtest_list_tests failed (${rc}):\n${out}\n${err}")
  endif()
  string(REPLACE ";" "\\;" out "${out}")
  string(REPLACE "\n" ";" lines "${out}")
  set(suites)
  set(suite "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "[ \t]*#.*$" "" line "${line}")
    if(line MATCHES "^([^ \t].*)\\.$")
      set(suite "${CMAKE_MATCH_1}")
      string(MAKE_C_IDENTIFIER "${suite}" key)
      list(APPEND suites "${suite}")
      set(cases_${key})
    elseif(line MATCHES "^[ \t]+([^ \t]+)$" AND NOT suite STREQUAL "")
      list(APPEND cases_${key} "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(body "")
  foreach(suite IN LISTS suites)
    string(MAKE_C_IDENTIFIER "${suite}" key)
    set(cases ${cases_${key}})
    list(LENGTH cases n)
    if(n EQUAL 0)
      continue()
    endif()
    set(groups)
    if(NOT TRAVINEL_FRESH STREQUAL "" AND suite MATCHES "${TRAVINEL_FRESH}")
      foreach(c IN LISTS cases)
        list(APPEND groups "${suite}.${c}|${suite}.${c}")
      endforeach()
    elseif(n LESS_EQUAL TRAVINEL_CHUNK)
      list(APPEND groups "${suite}.*|${suite}.*")
    else()
      math(EXPR parts "(${n} + ${TRAVINEL_CHUNK} - 1) / ${TRAVINEL_CHUNK}")
      foreach(p RANGE 1 ${parts})
        set(filter "")
        math(EXPR i "${p} - 1")
        while(i LESS n)
          list(GET cases ${i} c)
          string(APPEND filter ":${suite}.${c}")
          math(EXPR i "${i} + ${parts}")
        endwhile()
        string(SUBSTRING "${filter}" 1 -1 filter)
        list(APPEND groups "${suite}.*/${p}of${parts}|${filter}")
      endforeach()
    endif()
    set(cost 0)
    if(NOT TRAVINEL_LONG STREQUAL "" AND suite MATCHES "${TRAVINEL_LONG}")
      set(cost 20)
    endif()
    foreach(g IN LISTS groups)
      string(REPLACE "|" ";" g "${g}")
      list(GET g 0 test)
      list(GET g 1 filter)
      string(APPEND body "travinel_suite_test([==[${test}]==] [==[${filter}]==] ${cost})\n")
    endforeach()
  endforeach()
  file(WRITE "${TRAVINEL_LIST}" "${body}")
endif()
include("${TRAVINEL_LIST}")
