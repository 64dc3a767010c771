# The results a caller must look at, held against every source of src/: cmake -DSRC=<src folder> -P VerificaRisultati.cmake
#
# Parsers, payload builders, store writes and steps report failure in their result, and their declarations
# are [[nodiscard]]. Casting a call to void (or assigning it to std::ignore) silences that and hides the
# failure, so no source may do it; a parameter left unused (`(void)nome;`) is no call and stays allowed.

cmake_minimum_required(VERSION 3.25)
if(NOT SRC)
  message(FATAL_ERROR "SRC is not set")
endif()
file(GLOB_RECURSE sorgenti RELATIVE "${SRC}" "${SRC}/*.cpp" "${SRC}/*.h")
set(errori 0)
foreach(file IN LISTS sorgenti)
  file(READ "${SRC}/${file}" testo)
  # A cast to void of anything that holds a call, up to the end of its statement.
  string(REGEX MATCHALL "\\(void\\)[ \t\r\n]*[A-Za-z_:][^;{}]*\\(|static_cast<void>[ \t]*\\(|std::ignore[ \t]*=" trovati "${testo}")
  foreach(t IN LISTS trovati)
    message(SEND_ERROR "${file}: a result discarded by a cast: ${t}")
    math(EXPR errori "${errori} + 1")
  endforeach()
endforeach()
if(errori GREATER 0)
  message(FATAL_ERROR "${errori} discarded results")
endif()
message(STATUS "No result is discarded by a cast in ${SRC}")
