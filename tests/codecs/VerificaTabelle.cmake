# Every reply parser the headers under SRC declare has a row in the robustness tables of TABELLE (the tables the
# fuzz target runs too), or is named there as reached through another row or target. A parser is any function
# that takes a QByteArray parameter, whatever its name, whatever types its other parameters hold (a
# std::function<int(const QByteArray&)> included), but for those that only write bytes out (names beginning
# Scrivi_, Invia_, Imposta_, Scarica_, Codifica_, Prepara_, Aggiungi_, Avvolgi_ or Mostra_), members and
# locals (a name in lower case), macros and Qt's own types; the tables name the others that take bytes but
# parse none (nonLettori). A row names its parser first: {"UpTelef1_Dorvo", ...} or {"UpEventiLirnu Tuvio", ...}.
#   cmake -DSRC=<headers> -DTABELLE=<folder of Tabella*.h> -P VerificaTabelle.cmake
cmake_policy(SET CMP0057 NEW)
if(NOT SRC OR NOT TABELLE)
  message(FATAL_ERROR "SRC and TABELLE are needed")
endif()

get_filename_component(SRC "${SRC}" ABSOLUTE)
set(righe)
file(GLOB tabelle "${TABELLE}/Tabella*.h")
foreach(t IN LISTS tabelle)
  file(READ "${t}" testo)
  string(REGEX MATCHALL "{\"[A-Za-z_][A-Za-z0-9_]*[ \"]" nomi "${testo}")
  foreach(n IN LISTS nomi)
    string(REGEX REPLACE "^{\"([A-Za-z0-9_]+).*$" "\\1" n "${n}")
    list(APPEND righe "${n}")
  endforeach()
endforeach()

# A name and its parameter list, parentheses nested two deep inside it (a function type, a default value).
set(p0 "[^();{}]")
set(parametri "\\((${p0}|\\((${p0}|\\(${p0}*\\))*\\))*\\)")
set(mancanti)
file(GLOB_RECURSE intestazioni "${SRC}/*.h")
list(SORT intestazioni)
foreach(h IN LISTS intestazioni)
  file(READ "${h}" testo)
  # Comments name parsers without declaring them.
  string(REGEX REPLACE "//[^\n]*" "" testo "${testo}")
  string(REGEX MATCHALL "[ \t\n*&][A-Za-z_][A-Za-z0-9_]*${parametri}" dichiarazioni "${testo}")
  foreach(d IN LISTS dichiarazioni)
    string(REGEX REPLACE "^[ \t\n*&]([A-Za-z0-9_]+)\\(.*$" "\\1" nome "${d}")
    string(REGEX REPLACE "^[ \t\n*&][A-Za-z0-9_]+" "" firma "${d}")
    # A parameter of the type, not a call's argument (QByteArray(...)).
    if(NOT firma MATCHES "QByteArray[ \t\n]*[&*]?[ \t\n]*[A-Za-z_,)>]")
      continue()
    endif()
    if(nome MATCHES "^([a-z].*|[A-Z0-9_]+|Q[A-Z].*)$" OR
       nome MATCHES "^(Scrivi|Invia|Imposta|Scarica|Codifica|Prepara|Aggiungi|Avvolgi|Mostra)_")
      continue()
    endif()
    if(NOT nome IN_LIST righe)
      file(RELATIVE_PATH rel "${SRC}" "${h}")
      list(APPEND mancanti "${rel}: ${nome}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES mancanti)
if(mancanti)
  list(JOIN mancanti "\n  " testo)
  message(FATAL_ERROR "Reply parsers without a row in the robustness tables:\n  ${testo}")
endif()
list(LENGTH righe n)
message(STATUS "Every reply parser of the headers has a row (${n} rows)")
