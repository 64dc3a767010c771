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

# travinel_test(name dir): one test executable for a folder of tests/, cases discovered at test time.
function(travinel_test name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  add_executable(${name} ${sources})
  # The platform's own tests stand on the platform alone, so they build while the subsystems are in flux.
  if(name STREQUAL "test_platform")
    target_link_libraries(${name} PRIVATE test_support)
  else()
    target_link_libraries(${name} PRIVATE test_support "$<LINK_LIBRARY:WHOLE_ARCHIVE,travinel_core>")
  endif()
  target_precompile_headers(${name} REUSE_FROM test_support)
  add_dependencies(${name} dictionaries)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp;UBSAN_OPTIONS=print_stacktrace=1"
               TIMEOUT 300)
endfunction()
