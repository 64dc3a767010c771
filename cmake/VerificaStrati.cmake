# The layers of src/, held against every #include: cmake -DSRC=<src folder> -P VerificaStrati.cmake
#
# From the ground: platform; the common services (the headers named in COMUNE, which every folder may
# include); storage; link and codecs; operators, registry and the shell's windows; the report sections;
# the families and the shared programming windows; the app. A folder may include its own files, the
# platform, the common services, the folders its row of ARCHI names, and the single headers its row of
# HEADER names, nothing else. Nothing below the windows includes a window: a header named Frm*.h is for
# windows (files named Frm*, Finestra*) and the few modules listed in FINESTRE_CONSENTITE; a lower layer
# that must reach a window calls a hook the window installs.

# The common services: error log, dictionary, waits, settings, the state structs of every subsystem and the
# registry that resets them, the operations-log writer, the grid helpers, the family index.
set(COMUNE
    shell/LogErrore.h shell/Dizionario.h shell/Attese.h shell/Impostazioni.h shell/StatiCondivisi.h
    shell/StatoShell.h link/StatoLinea.h storage/StatoArchivi.h codecs/StatoCodec.h registry/StatoRegistro.h
    registry/Selezione.h shell/StatoLogin.h
    operators/Operazioni.h registry/Griglie.h
    families/Famiglia.h families/Descrittore.h)

# folder -> the folders it may include besides itself, platform and COMUNE.
set(ARCHI_platform "")
set(ARCHI_storage "")
set(ARCHI_codecs storage)
set(ARCHI_link storage codecs)
set(ARCHI_operators storage registry shell)
set(ARCHI_registry storage link codecs operators shell)
set(ARCHI_shell storage link)
# The configuration report sections read the databases and the selection; the windows of the families
# and the shared programming windows print them.
set(ARCHI_reports storage link codecs operators registry shell)
set(ARCHI_families storage link codecs operators registry shell programming reports)
set(ARCHI_programming storage link codecs operators registry shell families reports)
set(ARCHI_alarms storage link codecs operators registry shell families)
# The event texts share the alarm decoders' lookups and words (one subsystem in two folders).
set(ARCHI_events storage link codecs operators registry shell families alarms)
# The operations-log window and the archive backup, restore and merge stand beside the registry's windows.
set(ARCHI_archive storage link codecs operators registry shell families)
set(ARCHI_app storage link codecs operators registry shell families programming alarms events archive reports)

# folder -> the single headers of a folder it may not reach as a whole: the arrows that still point up or
# both ways, held to what uses them today.
# The link raises the shell's status panel, message box and dialogs, and at a callback reads the running
# processes and starts the viewer; the port window takes the logo and the maintenance reminder. The operator's
# grade names the access-code column of a callback, and the level's rights gate the status buttons that a
# new session enables.
set(HEADER_link
    shell/Navigazione.h shell/Finestra.h shell/Dialoghi.h shell/PannelloDialogo.h shell/FrmMsgBox.h
    shell/Programma.h shell/Visore3D.h shell/Immagini.h shell/Manutenzione.h shell/Livelli.h
    operators/ParamOper.h registry/CodiciAccesso.h)
set(HEADER_shell "")
# The installation card and its callback dialog lend their controls to the callback request and read the
# connected panel's callback flags.
set(HEADER_registry families/Callback.h families/PassiComunicatore.h families/lirnu/ConfigLirnu.h)

# Window headers that modules below the windows may include, and why.
set(FINESTRE_CONSENTITE
    link/FrmPass.h        # the port window owns the serial port and the link timers for the whole run
    shell/FrmMsgBox.h     # the shared message box, a modal dialog
    link/FrmGestMess.h    # the panel-message window that the link raises on its own
    shell/FrmLingua.h     # the first-run language chooser, asked for while the settings are read
    shell/FrmDataConf.h)  # the maintenance reminder's dialog

# Headers no other folder includes: a state's writable accessor, for its owner alone.
set(PRIVATI link/ScritturaLinea.h)

cmake_minimum_required(VERSION 3.25)
if(NOT SRC)
  message(FATAL_ERROR "SRC is not set")
endif()
file(GLOB_RECURSE sorgenti RELATIVE "${SRC}" "${SRC}/*.cpp" "${SRC}/*.h")
set(errori 0)
foreach(file IN LISTS sorgenti)
  string(REGEX MATCH "^[^/]+" cartella "${file}")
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
    string(REGEX MATCH "^[^/]+" destinazione "${incluso}")
    get_filename_component(nomeIncluso "${incluso}" NAME)
    if(incluso IN_LIST PRIVATI AND NOT destinazione STREQUAL cartella)
      message(SEND_ERROR "${file} includes ${incluso}: only ${destinazione} writes through it")
      math(EXPR errori "${errori} + 1")
      continue()
    endif()
    if(incluso IN_LIST COMUNE OR destinazione STREQUAL "platform" OR destinazione STREQUAL cartella
       OR NOT incluso MATCHES "/")
      # allowed by layer
    elseif(NOT destinazione IN_LIST ARCHI_${cartella} AND NOT incluso IN_LIST HEADER_${cartella})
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
  message(FATAL_ERROR "${errori} includes break the layers")
endif()
