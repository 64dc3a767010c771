# Run by ctest before the tests (a TEST_INCLUDE_FILES script written by travinel_test): lists the cases of one
# test executable and adds a test per batch of suites that runs their cases in one process, so that the cost of
# a process (the sanitizers' start and their first touch of memory, the application object, the fixtures'
# first files) is paid once per batch instead of once per case. A fixture leaves the state it registered as it
# found it, so the cases of several suites share a process; suites that match TRAVINEL_FRESH get a process per
# case. Consecutive suites join a batch up to a number of cases that grows as the processors the run may use
# get fewer (TRAVINEL_CHUNK on a large machine, eight times as many on one processor): a run on two processors
# pays for a few dozen processes per executable, a large machine keeps enough tests to fill its jobs. A suite
# of more cases than that is cut into parts, so that one long suite does not hold up a parallel run. The list
# is made again only when the executable (or this script, or the settings, or the batch size) changes.
#
# A suite that matches TRAVINEL_LONG starts before the others (COST) and is cut into parts of TRAVINEL_CHUNK
# cases whatever the processors, so that a run on few processors does not end on one long process alone;
# ctest orders the rest by their last run's times, once there was one.
#
# Each test bears the label TRAVINEL_LABEL: the folder of tests/ (and of src/) its executable tests; and
# exe=<executable>, by which scripts/test leaves out the tests of an executable that passed them as it stands.
#
# In: TRAVINEL_EXE, TRAVINEL_NAME, TRAVINEL_LIST (the file of add_test lines), TRAVINEL_CHUNK, TRAVINEL_FRESH
# TRAVINEL_LONG and TRAVINEL_ONLY (the suites listed; all when empty) (regular expressions, may be empty),
# TRAVINEL_ENV, TRAVINEL_TIMEOUT, TRAVINEL_WORKDIR, TRAVINEL_LABEL, TRAVINEL_CMAKE (cmake); TRAVINEL_PROCESSORS
# (the processors the run may use; also from the environment) overrides what nproc says.
# One test; a suite of the same name in an executable listed before, or in a run of some suites only, gets the
# run's name after its own.
macro(travinel_suite_test name filter cost)
  set(travinel_test "${name}")
  list(FIND TRAVINEL_SEEN "${travinel_test}" travinel_at)
  if(NOT travinel_at EQUAL -1 OR NOT TRAVINEL_ONLY STREQUAL "")
    set(travinel_test "${name} (${TRAVINEL_NAME})")
  endif()
  list(APPEND TRAVINEL_SEEN "${travinel_test}")
  add_test("${travinel_test}" "${TRAVINEL_EXE}" "--gtest_filter=${filter}")
  set_tests_properties("${travinel_test}" PROPERTIES WORKING_DIRECTORY "${TRAVINEL_WORKDIR}"
                       TIMEOUT ${TRAVINEL_TIMEOUT} ENVIRONMENT "${TRAVINEL_ENV}" COST ${cost}
                       LABELS "${TRAVINEL_LABEL};exe=${TRAVINEL_EXE_NAME}")
endmacro()

get_filename_component(TRAVINEL_EXE_NAME "${TRAVINEL_EXE}" NAME)

# The cases a batch holds: TRAVINEL_CHUNK on eight processors or more, up to eight times as many on one.
if(DEFINED ENV{TRAVINEL_PROCESSORS})
  set(TRAVINEL_PROCESSORS "$ENV{TRAVINEL_PROCESSORS}")
endif()
if(NOT DEFINED TRAVINEL_PROCESSORS)
  execute_process(COMMAND nproc OUTPUT_VARIABLE TRAVINEL_PROCESSORS OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE rc ERROR_QUIET)
  if(NOT rc EQUAL 0 OR NOT TRAVINEL_PROCESSORS MATCHES "^[1-9][0-9]*$")
    cmake_host_system_information(RESULT TRAVINEL_PROCESSORS QUERY NUMBER_OF_LOGICAL_CORES)
  endif()
endif()
math(EXPR batch_size "${TRAVINEL_CHUNK} * 8 / ${TRAVINEL_PROCESSORS}")
if(batch_size LESS TRAVINEL_CHUNK)
  set(batch_size ${TRAVINEL_CHUNK})
endif()
string(REGEX REPLACE "\\.cmake$" "_${batch_size}.cmake" TRAVINEL_LIST "${TRAVINEL_LIST}")

if(NOT EXISTS "${TRAVINEL_EXE}")
  add_test("${TRAVINEL_NAME}_NOT_BUILT" "${TRAVINEL_NAME}_NOT_BUILT")
  return()
endif()
if(NOT EXISTS "${TRAVINEL_LIST}" OR "${TRAVINEL_EXE}" IS_NEWER_THAN "${TRAVINEL_LIST}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${TRAVINEL_LIST}"
   OR "${CMAKE_PARENT_LIST_FILE}" IS_NEWER_THAN "${TRAVINEL_LIST}")
  # The run's settings for the listing alone: this script runs inside ctest, whose environment every test
  # started after it inherits.
  execute_process(COMMAND "${TRAVINEL_CMAKE}" -E env ${TRAVINEL_ENV} "${TRAVINEL_EXE}" --gtest_list_tests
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
  # The batch being filled: its name, its filter and its number of cases.
  set(batch_name "")
  set(batch_filter "")
  set(batch_n 0)
  macro(travinel_flush_batch)
    if(batch_n GREATER 0)
      string(APPEND body "travinel_suite_test([==[${batch_name}]==] [==[${batch_filter}]==] 0)\n")
    endif()
    set(batch_name "")
    set(batch_filter "")
    set(batch_n 0)
  endmacro()
  foreach(suite IN LISTS suites)
    string(MAKE_C_IDENTIFIER "${suite}" key)
    set(cases ${cases_${key}})
    list(LENGTH cases n)
    if(n EQUAL 0 OR (NOT TRAVINEL_ONLY STREQUAL "" AND NOT suite MATCHES "${TRAVINEL_ONLY}"))
      continue()
    endif()
    set(groups)
    set(cost 0)
    set(chunk ${batch_size})
    if(NOT TRAVINEL_LONG STREQUAL "" AND suite MATCHES "${TRAVINEL_LONG}")
      set(cost 20)
      set(chunk ${TRAVINEL_CHUNK})
    endif()
    if(NOT TRAVINEL_FRESH STREQUAL "" AND suite MATCHES "${TRAVINEL_FRESH}")
      foreach(c IN LISTS cases)
        list(APPEND groups "${suite}.${c}|${suite}.${c}")
      endforeach()
    elseif(cost EQUAL 0 AND n LESS_EQUAL chunk)
      # A suite that fits joins the batch, which goes first when it would not fit there.
      math(EXPR together "${batch_n} + ${n}")
      if(together GREATER chunk)
        travinel_flush_batch()
      endif()
      if(batch_n GREATER 0)
        string(APPEND batch_name "+")
        string(APPEND batch_filter ":")
      endif()
      string(APPEND batch_name "${suite}.*")
      string(APPEND batch_filter "${suite}.*")
      math(EXPR batch_n "${batch_n} + ${n}")
      continue()
    elseif(n LESS_EQUAL chunk)
      list(APPEND groups "${suite}.*|${suite}.*")
    else()
      math(EXPR parts "(${n} + ${chunk} - 1) / ${chunk}")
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
    foreach(g IN LISTS groups)
      string(REPLACE "|" ";" g "${g}")
      list(GET g 0 test)
      list(GET g 1 filter)
      string(APPEND body "travinel_suite_test([==[${test}]==] [==[${filter}]==] ${cost})\n")
    endforeach()
  endforeach()
  travinel_flush_batch()
  file(WRITE "${TRAVINEL_LIST}" "${body}")
endif()
include("${TRAVINEL_LIST}")
