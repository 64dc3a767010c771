# travinel_dictionaries(target langdir Lang...): Lang.txt -> Lang.dic beside the executable.
function(travinel_dictionaries target langdir)
  set(outputs)
  foreach(lang IN LISTS ARGN)
    set(out "${CMAKE_BINARY_DIR}/${lang}.dic")
    add_custom_command(OUTPUT "${out}"
      COMMAND mkdic "${langdir}/${lang}.txt" "${out}"
      DEPENDS mkdic "${langdir}/${lang}.txt"
      COMMENT "Dictionary ${lang}.dic" VERBATIM)
    list(APPEND outputs "${out}")
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()

# travinel_moc_if_needed(target): no moc step for a target none of whose own files declares a Qt meta-object;
# its moc step would still compile an empty source through the precompiled header.
function(travinel_moc_if_needed target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(srcdir ${target} SOURCE_DIR)
  foreach(s IN LISTS sources)
    cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY "${srcdir}" OUTPUT_VARIABLE abs)
    if(EXISTS "${abs}")
      file(STRINGS "${abs}" meta REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
      if(meta)
        return()
      endif()
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()

# travinel_pch_platform(target): the platform's precompiled header, with the platform's compile options.
function(travinel_pch_platform target)
  target_precompile_headers(${target} REUSE_FROM platform)
  target_compile_options(${target} PRIVATE ${TRAVINEL_FUZZ_FLAGS})
endfunction()

# travinel_test(name dir [family]): one test executable for a folder of tests/, its suites listed at test time
# (travinel_test_suites). The platform's own tests stand on the platform alone, so they build while the
# subsystems are in flux; the others link every family, or all but the family named.
function(travinel_test name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  add_executable(${name} ${sources})
  travinel_moc_if_needed(${name})
  target_link_libraries(${name} PRIVATE test_support)
  if(NOT name STREQUAL "test_platform")
    travinel_link_app(${name} ${ARGN})
  endif()
  target_precompile_headers(${name} REUSE_FROM test_support)
  travinel_unity(${name})
  get_filename_component(label "${dir}" NAME)
  travinel_test_suites(${name} ${label})
endfunction()

# travinel_test_objects(name source...): the objects of tests several test executables link (target_sources
# with $<TARGET_OBJECTS:name>), compiled once.
function(travinel_test_objects name)
  add_library(${name} OBJECT ${ARGN})
  travinel_moc_if_needed(${name})
  target_link_libraries(${name} PRIVATE test_support travinel_app)
  target_precompile_headers(${name} REUSE_FROM test_support)
  travinel_unity(${name})
endfunction()

# travinel_test_suites(name label): the tests of a test executable, a test per batch of suites
# (see cmake/SuiteTests.cmake), listed when ctest starts, labelled with the folder they test. The suites whose cases
# each need a process of their own match the regular expression TRAVINEL_FRESH_<name>; those that take longest,
# TRAVINEL_LONG.
function(travinel_test_suites name label)
  add_dependencies(${name} dictionaries)
  # Again for each run of the executable that TRAVINEL_RUNS_<name> lists ("label=VARIABLE=value": the suites
  # (those that match TRAVINEL_RUNS_SUITES_<name>, when it is set)
  # once more with that variable set, each named with the label).
  set(env "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp;UBSAN_OPTIONS=print_stacktrace=1")
  foreach(run IN ITEMS "" ${TRAVINEL_RUNS_${name}})
    set(run_env "${env}")
    set(run_name "${name}")
    set(include "${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake")
    set(list "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake")
    set(only "")
    if(NOT run STREQUAL "")
      string(FIND "${run}" "=" at)
      string(SUBSTRING "${run}" 0 ${at} run_label)
      math(EXPR at "${at} + 1")
      string(SUBSTRING "${run}" ${at} -1 setting)
      set(run_env "${env};${setting}")
      set(run_name "${name} ${run_label}")
      set(include "${CMAKE_CURRENT_BINARY_DIR}/${name}_include_${run_label}.cmake")
      if(DEFINED TRAVINEL_RUNS_SUITES_${name})
        set(only "${TRAVINEL_RUNS_SUITES_${name}}")
        set(list "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites_${run_label}.cmake")
      endif()
    endif()
    file(GENERATE OUTPUT "${include}" CONTENT
"set(TRAVINEL_EXE [==[$<TARGET_FILE:${name}>]==])
set(TRAVINEL_NAME [==[${run_name}]==])
set(TRAVINEL_LIST [==[${list}]==])
set(TRAVINEL_ONLY [==[${only}]==])
set(TRAVINEL_WORKDIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(TRAVINEL_ENV [==[${run_env}]==])
set(TRAVINEL_FRESH [==[${TRAVINEL_FRESH_${name}}]==])
set(TRAVINEL_LONG [==[${TRAVINEL_LONG}]==])
set(TRAVINEL_CHUNK 12)
set(TRAVINEL_TIMEOUT 1200)
set(TRAVINEL_LABEL ${label})
set(TRAVINEL_CMAKE [==[${CMAKE_COMMAND}]==])
include([==[${CMAKE_SOURCE_DIR}/cmake/SuiteTests.cmake]==])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include}")
  endforeach()
endfunction()
