# Unity builds: the .cpp files of a target are compiled a folder at a time, up to TRAVINEL_UNITY_SIZE files to a
# unit, so that the cost every compile pays whatever its size (the precompiled Qt headers, the code and debug
# information they bring) is paid once a unit instead of once a file. The generated units name their files by a
# path relative to the unit itself, so that their text is the same in every clone built in the same place
# (build-test/ beside the sources) and the compiler cache serves a fresh clone elsewhere; CMake's own unity
# sources name the files by absolute paths.
option(TRAVINEL_UNITY "Compile the sources of a folder together, several files to a unit" ON)
set(TRAVINEL_UNITY_SIZE 16 CACHE STRING "At most this many files in a unit")
# The units this configuration makes, one a line, for the check that no two files of a unit share a name local
# to each (cmake/VerificaUnita.cpp, the test Unity.FileLocalNames): those of an earlier one may linger.
set(TRAVINEL_UNITY_ELENCO "${CMAKE_BINARY_DIR}/travinel_unity_units.txt")
file(WRITE "${TRAVINEL_UNITY_ELENCO}" "")

# The files of one unit share one translation unit: a name local to a file (anonymous namespace, static, macro)
# that a sibling in its folder defines too would clash or, worse, take part in the other file's overloads. Such
# files are compiled alone; a new file whose local names meet a sibling's goes here too (or renames them). The
# test Unity.FileLocalNames (cmake/VerificaUnita.cpp) names every such pair in the units a configuration makes.
set(TRAVINEL_UNITY_APART
  src/archive/InsiemeBackup.cpp
  src/families/pask/SequenzePask.cpp
  src/families/pask/events/EventiPask.cpp
  src/families/pask/stores/StoreUscitePask.cpp
  src/families/pask/windows/FrmBoardPask.cpp src/families/pask/windows/FrmProgOggPask.cpp
  src/families/pask/windows/FrmSicurezzaPask.cpp src/families/pask/windows/FrmStatoPask.cpp
  src/families/pask/windows/FrmUnitaCPask.cpp
  src/link/FrmPass.cpp src/link/Protocollo.cpp src/link/StatoLinea.cpp
  src/platform/db/Recordset.cpp
  src/programming/CambioCodice.cpp
  src/registry/Selezione.cpp
  src/storage/CheckSum.cpp src/storage/Schema.cpp src/storage/SchemaTabelle.cpp src/storage/Versione.cpp
  tests/families/pask/events/test_eventi.cpp
  tests/families/pask/test_cluster.cpp tests/families/pask/test_connessione.cpp
  tests/families/pask/test_oggetti.cpp tests/families/pask/test_telmodem.cpp tests/families/pask/test_unitac.cpp
  tests/programming/test_editor.cpp
  tests/link/test_chiamate.cpp tests/link/test_ricezione.cpp tests/link/test_sessione.cpp
)

# travinel_unity(target): the target's .cpp files (those of TRAVINEL_UNITY_APART and folders of a single file
# aside) become HEADER_FILE_ONLY and are compiled through generated units. Call it in the folder that defines
# the target, once its sources are all given, and for one target of a set of sources only: the property
# belongs to the source, not the target. Not for a static library whose objects are taken one by one (the
# tests' support: its main and the parts that need the core would come with any other part).
function(travinel_unity target)
  if(NOT TRAVINEL_UNITY)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(srcdir ${target} SOURCE_DIR)
  set(outdir "${CMAKE_CURRENT_BINARY_DIR}/${target}_unity")
  set(apart)
  foreach(f IN LISTS TRAVINEL_UNITY_APART)
    list(APPEND apart "${PROJECT_SOURCE_DIR}/${f}")
  endforeach()
  set(folders)
  foreach(s IN LISTS sources)
    if(NOT s MATCHES "\\.cpp$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY "${srcdir}" NORMALIZE OUTPUT_VARIABLE abs)
    if(abs IN_LIST apart OR NOT abs MATCHES "^${PROJECT_SOURCE_DIR}/")
      continue()
    endif()
    # A file's using-directives at file level reach every file after it in its unit: a unit holds files of one
    # folder that name the same namespaces in them, so that none sees a name it would not see alone.
    get_filename_component(dir "${abs}" DIRECTORY)
    file(RELATIVE_PATH key "${PROJECT_SOURCE_DIR}" "${dir}")
    # A family's sub-folders (codecs/, windows/ ...) share its folder's units, its sources' and its tests':
    # a family compiles in as few units as when its files stood in one folder, and no unit holds two families.
    string(REGEX REPLACE "^((src|tests)/families/[^/]+)/[^/]+$" "\\1" key "${key}")
    file(STRINGS "${abs}" using REGEX "^using namespace ")
    list(TRANSFORM using REPLACE "^using namespace ([A-Za-z0-9_:]+).*$" "\\1")
    list(SORT using)
    list(REMOVE_DUPLICATES using)
    list(JOIN using "_" using)
    if(using)
      string(APPEND key "_using_${using}")
    endif()
    string(MAKE_C_IDENTIFIER "${key}" key)
    if(NOT key IN_LIST folders)
      list(APPEND folders ${key})
      set(in_${key})
    endif()
    list(APPEND in_${key} "${abs}")
  endforeach()
  set(units)
  foreach(key IN LISTS folders)
    list(LENGTH in_${key} n)
    if(n LESS 2)
      continue()
    endif()
    # Units of even size, each a run of the folder's files in their order: a new file moves few of them.
    math(EXPR count "(${n} + ${TRAVINEL_UNITY_SIZE} - 1) / ${TRAVINEL_UNITY_SIZE}")
    math(EXPR last "${count} - 1")
    foreach(u RANGE ${last})
      math(EXPR from "${u} * ${n} / ${count}")
      math(EXPR to "(${u} + 1) * ${n} / ${count}")
      set(unit "${outdir}/${key}_${u}.cpp")
      set(text "// Generated by travinel_unity: the files of one unit.\n")
      set(members)
      while(from LESS to)
        list(GET in_${key} ${from} f)
        file(RELATIVE_PATH rel "${outdir}" "${f}")
        string(APPEND text "#include \"${rel}\"\n")
        list(APPEND members "${f}")
        math(EXPR from "${from} + 1")
      endwhile()
      # Written only when it changes, so that configuring again compiles nothing.
      file(CONFIGURE OUTPUT "${unit}" CONTENT "${text}" @ONLY)
      file(APPEND "${TRAVINEL_UNITY_ELENCO}" "${unit}\n")
      set_source_files_properties(${members} PROPERTIES HEADER_FILE_ONLY ON)
      list(APPEND units "${unit}")
    endforeach()
  endforeach()
  # Units of an earlier configuration that are no longer made would only mislead a reader of the build folder.
  file(GLOB old "${outdir}/*.cpp")
  foreach(f IN LISTS old)
    if(NOT f IN_LIST units)
      file(REMOVE "${f}")
    endif()
  endforeach()
  target_sources(${target} PRIVATE ${units})
endfunction()
