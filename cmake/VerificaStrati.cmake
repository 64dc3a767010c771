# The layers of src/, held against every #include: cmake -DSRC=<src folder> -P VerificaStrati.cmake
#
# The floors, from the ground, are the list STRATI below: platform; common (the common services: error log,
# dictionary, waits, settings, the registry of shared states, the model table), which every folder but the
# platform may include; storage; codecs; link; shell; operators; registry; the report sections; the shared
# programming windows; the modules the families share; the families; alarms, events; the families' alarm and
# event texts; archive; the app. A folder may include its own files, the platform, the common services and the
# folders its row of ARCHI names, nothing else, and a row names only folders below it. Nothing below the
# windows includes a window: a header named Frm*.h is for windows (files named Frm*, Finestra*) and the few
# modules listed in FINESTRE_CONSENTITE; a lower layer that must reach a window or a layer above tells what
# happened (the link's Notizie_Linea(): the shell, each window's frame and the alarms react,
# src/families/README.md says where) or calls a hook that layer installs. Every file of a family lives in its
# folder families/<family>/: no file outside families/ is named for a family or includes a family folder's
# header, and no family includes another's.

# folder -> the folders it may include besides itself, platform and common.
set(ARCHI_platform "")
set(ARCHI_common "")
set(ARCHI_storage "")
set(ARCHI_codecs storage)
set(ARCHI_link storage codecs)
set(ARCHI_operators storage link shell)
set(ARCHI_registry storage link codecs operators shell)
set(ARCHI_shell storage codecs link)
# The configuration report sections read the databases and the selection; the windows of the families
# and the shared programming windows print them.
set(ARCHI_reports storage link codecs operators registry shell)
set(ARCHI_programming storage link codecs operators registry shell reports)
# The modules several families share (MODULI_FAMIGLIE), on the floor below them: the layers of the shared
# programming windows, and no family's folder.
set(ARCHI_progor storage link codecs operators registry shell programming reports)
set(ARCHI_families storage link codecs operators registry shell programming reports progor)
set(ARCHI_alarms storage link codecs operators registry shell families)
# The event texts share the alarm decoders' lookups and words (one subsystem in two folders).
set(ARCHI_events storage link codecs operators registry shell families alarms)
# The families' alarm and event texts (their folders alarms/ and events/) stand on the alarm archive and the
# event window, which find each family's by the name its descriptor gives.
set(ARCHI_storici storage link codecs operators registry shell families alarms events)
# The operations-log window and the archive backup, restore and merge stand beside the registry's windows.
set(ARCHI_archive storage link codecs operators registry shell families)
set(ARCHI_app storage link codecs operators registry shell families programming progor alarms events storici
    archive reports)

# Window headers that modules below the windows may include, and why.
set(FINESTRE_CONSENTITE
    link/FrmPass.h        # the port object (no window) owns the serial port and the link timers for the run
    shell/FrmMsgBox.h     # the shared message box, a modal dialog
    shell/FrmLingua.h     # the first-run language chooser, asked for while the settings are read
    shell/FrmDataConf.h)  # the maintenance reminder's dialog

# Headers no other folder includes: a state's writable accessor, for its owner alone.
set(PRIVATI link/ScritturaLinea.h)

# The folders from the ground up. Each (app aside) is a library of its own that links the folders its row of
# ARCHI names (CMakeLists.txt builds them from this table), shared in the test build and linked with
# --no-undefined, so that the linker holds the rows: a call into a folder the row does not name fails the build.
# The rows that hold families' files (families, storici) are a library for each family besides the files of
# none: a family's links the family's own of the rows below, never another family's.
set(STRATI platform common storage codecs link shell operators registry reports programming progor families
    alarms events storici archive app)
# A row that is no folder of src/ holds the folders its CARTELLE_ names (patterns from src/, "*" one folder),
# which no other row then holds: every file of a family lives in its folder families/<family>/, which stands
# on the families' floor but for its alarm and event texts.
set(CARTELLE_storici "families/*/alarms" "families/*/events")
# The folders of families/ that are no family: modules several families share (the time programming of week
# and job chains, progor), each a row of its own. They are always built, no family list holds them, and a file
# of theirs bears no family's word and includes no family's header: a family reaches them, never the reverse.
set(MODULI_FAMIGLIE progor)
set(CARTELLE_progor "families/progor")
# The words a file named for a family bears, besides the names of the family folders: the models that go by
# a word of their own.
set(PAROLE_FAMIGLIE Tuvio Pasq)

# travinel_riga(out path): the row of a path from src/ (a file, or the file an include names).
function(travinel_riga out percorso)
  foreach(riga IN LISTS STRATI)
    foreach(c IN LISTS CARTELLE_${riga})
      string(REPLACE "*" "[^/]+" re "${c}")
      if(percorso MATCHES "^${re}/")
        set(${out} ${riga} PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endforeach()
  string(REGEX MATCH "^[^/]+" riga "${percorso}")
  set(${out} ${riga} PARENT_SCOPE)
endfunction()
# What else a folder's library links.
set(LIBRERIE_registry OpenSSL::Crypto)
set(LIBRERIE_archive OpenSSL::Crypto)

# CMakeLists.txt reads the table and no more.
if(TRAVINEL_SOLO_TABELLA)
  return()
endif()

cmake_minimum_required(VERSION 3.25)
if(NOT SRC)
  message(FATAL_ERROR "SRC is not set")
endif()
get_filename_component(SRC "${SRC}" ABSOLUTE)
file(GLOB_RECURSE sorgenti RELATIVE "${SRC}" "${SRC}/*.cpp" "${SRC}/*.h")
if(NOT sorgenti)
  message(FATAL_ERROR "no sources under ${SRC}")
endif()
set(errori 0)

# Every row points down only.
foreach(cartella IN LISTS STRATI)
  list(FIND STRATI ${cartella} qui)
  foreach(sotto IN LISTS ARCHI_${cartella})
    list(FIND STRATI ${sotto} li)
    if(li EQUAL -1 OR NOT li LESS qui)
      message(SEND_ERROR "the row of ${cartella} names ${sotto}, which is not below it")
      math(EXPR errori "${errori} + 1")
    endif()
  endforeach()
endforeach()
# The family folders and the words of a file named for one.
file(GLOB famiglie LIST_DIRECTORIES true RELATIVE "${SRC}/families" "${SRC}/families/*")
set(parole ${PAROLE_FAMIGLIE})
foreach(f IN LISTS famiglie)
  if(IS_DIRECTORY "${SRC}/families/${f}" AND NOT f IN_LIST MODULI_FAMIGLIE)
    list(APPEND parole ${f})
  endif()
endforeach()
list(JOIN parole "|" parole)
string(TOLOWER "${parole}" parole)
foreach(file IN LISTS sorgenti)
  travinel_riga(cartella "${file}")
  # Every file of a family lives in its folder, and no other folder names one (see src/families/README.md).
  string(TOLOWER "${file}" minuscolo)
  set(modulo FALSE)
  set(famiglia "")
  if(file MATCHES "^families/([^/]+)/" AND CMAKE_MATCH_1 IN_LIST MODULI_FAMIGLIE)
    set(modulo TRUE)
  elseif(file MATCHES "^families/([^/]+)/")
    set(famiglia "${CMAKE_MATCH_1}")
  endif()
  if(NOT file MATCHES "^families/" AND parole AND minuscolo MATCHES "(${parole})")
    message(SEND_ERROR "${file}: a file named for a family outside families/")
    math(EXPR errori "${errori} + 1")
  elseif(modulo AND parole AND minuscolo MATCHES "(${parole})")
    message(SEND_ERROR "${file}: a file of a module the families share named for a family")
    math(EXPR errori "${errori} + 1")
  endif()
  if(NOT DEFINED ARCHI_${cartella})
    message(SEND_ERROR "${file}: the folder ${cartella} has no row in the table of layers")
    math(EXPR errori "${errori} + 1")
    continue()
  endif()
  get_filename_component(nome "${file}" NAME)
  set(finestra FALSE)
  if(nome MATCHES "^(Frm|Finestra)" OR cartella STREQUAL "app")
    set(finestra TRUE)
  endif()
  file(STRINGS "${SRC}/${file}" righe REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(riga IN LISTS righe)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" incluso "${riga}")
    travinel_riga(destinazione "${incluso}")
    if(NOT file MATCHES "^families/" AND incluso MATCHES "^families/[^/]+/")
      message(SEND_ERROR "${file} includes ${incluso}: a family's file outside families/")
      math(EXPR errori "${errori} + 1")
      continue()
    endif()
    if(modulo AND NOT destinazione STREQUAL cartella AND incluso MATCHES "^families/")
      message(SEND_ERROR "${file} includes ${incluso}: a family's file in a module the families share")
      math(EXPR errori "${errori} + 1")
      continue()
    endif()
    # A family reaches the modules the families share, never another family: each family is libraries of its
    # own, which a build links or leaves out whole.
    if(famiglia AND incluso MATCHES "^families/([^/]+)/" AND NOT CMAKE_MATCH_1 STREQUAL famiglia
       AND NOT CMAKE_MATCH_1 IN_LIST MODULI_FAMIGLIE)
      message(SEND_ERROR "${file} includes ${incluso}: another family's file")
      math(EXPR errori "${errori} + 1")
      continue()
    endif()
    get_filename_component(nomeIncluso "${incluso}" NAME)
    if(incluso IN_LIST PRIVATI AND NOT destinazione STREQUAL cartella)
      message(SEND_ERROR "${file} includes ${incluso}: only ${destinazione} writes through it")
      math(EXPR errori "${errori} + 1")
      continue()
    endif()
    if(cartella MATCHES "^(platform|common)$" AND NOT destinazione MATCHES "^(platform|common)$"
       AND incluso MATCHES "/")
      # the ground floors stand on nothing but themselves
      message(SEND_ERROR "${file} includes ${incluso}: ${cartella} may not reach ${destinazione}")
      math(EXPR errori "${errori} + 1")
      continue()
    endif()
    if(destinazione STREQUAL "platform" OR destinazione STREQUAL "common" OR destinazione STREQUAL cartella
       OR NOT incluso MATCHES "/")
      # allowed by layer
    elseif(NOT destinazione IN_LIST ARCHI_${cartella})
      message(SEND_ERROR "${file} includes ${incluso}: ${cartella} may not reach ${destinazione}")
      math(EXPR errori "${errori} + 1")
      continue()
    endif()
    if(nomeIncluso MATCHES "^Frm" AND NOT finestra AND NOT incluso IN_LIST FINESTRE_CONSENTITE)
      message(SEND_ERROR "${file} includes the window ${incluso}: only windows include windows")
      math(EXPR errori "${errori} + 1")
    endif()
  endforeach()
endforeach()
if(errori GREATER 0)
  message(FATAL_ERROR "${errori} files or includes break the layers")
endif()
