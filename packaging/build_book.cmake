# Builds book.bin and bookc.bin in BOOK_DIR by the program's own createbook on PGN.
# Run with cmake -P; TARVEL and PGN and BOOK_DIR name the program, the games and
# the output directory.
file(MAKE_DIRECTORY "${BOOK_DIR}")
# A key file left from an earlier build would be read at start-up: the keys come
# from the program's own generator, and no old game logs pile up.
file(GLOB stale "${BOOK_DIR}/book.bin" "${BOOK_DIR}/bookc.bin" "${BOOK_DIR}/game.*")
if(stale)
  file(REMOVE ${stale})
endif()
file(WRITE "${BOOK_DIR}/createbook.in" "createbook ${PGN}\nquit\n")
unset(ENV{TARVELHOME})
execute_process(COMMAND "${TARVEL}"
  WORKING_DIRECTORY "${BOOK_DIR}"
  INPUT_FILE "${BOOK_DIR}/createbook.in"
  OUTPUT_FILE "${BOOK_DIR}/createbook.out"
  ERROR_FILE "${BOOK_DIR}/createbook.err"
  RESULT_VARIABLE result)
file(READ "${BOOK_DIR}/createbook.err" errors)
string(REPLACE "Could not open book file.\n" "" errors "${errors}")
if(NOT result EQUAL 0 OR NOT EXISTS "${BOOK_DIR}/book.bin" OR NOT EXISTS "${BOOK_DIR}/bookc.bin")
  message(FATAL_ERROR "createbook ${PGN} failed (exit ${result}): ${errors}")
endif()
file(SIZE "${BOOK_DIR}/book.bin" size)
if(size EQUAL 0)
  message(FATAL_ERROR "createbook ${PGN} found no position played six times")
endif()
if(errors)
  message(STATUS "createbook ${PGN}: ${errors}")
endif()
