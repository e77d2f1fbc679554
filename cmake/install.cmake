# Installing as Debian installs a game: the program in games/ (/usr/games,
# /usr/local/games, both on a user's PATH), its data in share/games/tarvel, the
# man page in section 6, and an xboard engine-list entry in the directory xboard
# scans for engine plugins (share/games/plugins/xboard). cpack -G DEB packs the same.
set(TARVEL_GAMES_DIR "games" CACHE STRING "Directory of the program, under the prefix")
set(TARVEL_DATA_DIR "share/games/tarvel" CACHE STRING "Directory of the book, under the prefix")
option(TARVEL_BOOK "Build the opening book from TARVEL_BOOK_PGN when that file is there" ON)
set(TARVEL_BOOK_PGN "/usr/share/pgn-extract/eco.pgn" CACHE FILEPATH
  "Games for the installed book (Debian's pgn-extract ships eco.pgn)")
# The installed program finds its data directory from its own place.
file(RELATIVE_PATH TARVEL_DATA_FROM_PROGRAM "/${TARVEL_GAMES_DIR}" "/${TARVEL_DATA_DIR}")
set_property(SOURCE src/frontend/datadir.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS "TARVEL_DATA_FROM_PROGRAM=\"${TARVEL_DATA_FROM_PROGRAM}\"")

# The book, by the program's own createbook, each time the program or the games change.
set(TARVEL_BOOK_DIR "${CMAKE_BINARY_DIR}/book")
if(TARVEL_BOOK AND EXISTS "${TARVEL_BOOK_PGN}")
  add_custom_command(
    OUTPUT "${TARVEL_BOOK_DIR}/book.bin" "${TARVEL_BOOK_DIR}/bookc.bin"
    COMMAND "${CMAKE_COMMAND}" "-DTARVEL=$<TARGET_FILE:tarvel>" "-DPGN=${TARVEL_BOOK_PGN}"
      "-DBOOK_DIR=${TARVEL_BOOK_DIR}" -P "${CMAKE_SOURCE_DIR}/packaging/build_book.cmake"
    DEPENDS tarvel "${TARVEL_BOOK_PGN}" "${CMAKE_SOURCE_DIR}/packaging/build_book.cmake"
    COMMENT "Building the opening book from ${TARVEL_BOOK_PGN}"
    VERBATIM)
  add_custom_target(tarvel_book ALL DEPENDS "${TARVEL_BOOK_DIR}/book.bin")
  set(TARVEL_HAS_BOOK ON)
else()
  message(STATUS "No book: ${TARVEL_BOOK_PGN} is missing (Debian package pgn-extract)")
  set(TARVEL_HAS_BOOK OFF)
endif()

install(TARGETS tarvel RUNTIME DESTINATION "${TARVEL_GAMES_DIR}")
install(FILES README.md DESTINATION share/doc/tarvel)
if(TARVEL_HAS_BOOK)
  install(FILES "${TARVEL_BOOK_DIR}/book.bin" "${TARVEL_BOOK_DIR}/bookc.bin"
    DESTINATION "${TARVEL_DATA_DIR}")
endif()
# The engine-list entry and the man page name the installed paths: they are
# written when the prefix is known.
install(CODE "
  set(SOURCE_DIR \"${CMAKE_SOURCE_DIR}\")
  set(STAGING_DIR \"${CMAKE_BINARY_DIR}/installed\")
  set(TARVEL_VERSION \"${PROJECT_VERSION}\")
  set(TARVEL_GAMES_DIR \"${TARVEL_GAMES_DIR}\")
  set(TARVEL_DATA_DIR \"${TARVEL_DATA_DIR}\")
  include(\"${CMAKE_SOURCE_DIR}/packaging/install_configured.cmake\")")

# The Debian package: dpkg-shlibdeps (dpkg-dev, and file to tell the programs)
# finds what the program links against; without them the C and C++ run-time
# libraries are named.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvel)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Tarvel developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chess engine for the console and for xboard")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
Tarvel plays chess at a text console or under an interface that speaks the
xboard protocol, from its opening book and then by searching. It builds its
book from PGN files; the package ships one built from pgn-extract's opening
lines, and an entry for xboard's engine list.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The 32-bit program runs on Debian's i386 libraries (multiarch on an amd64 machine);
# packaging/i386_depends.cmake names them in its Depends.
if(TARVEL_M32)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE i386)
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
find_program(TARVEL_SHLIBDEPS dpkg-shlibdeps)
find_program(TARVEL_FILE file)
if(TARVEL_SHLIBDEPS AND TARVEL_FILE)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6")
endif()
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xboard")
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_SOURCE_DIR}/packaging/i386_depends.cmake")
set(CPACK_TARVEL_PROGRAM "${CMAKE_BINARY_DIR}/tarvel")
set(CPACK_TARVEL_SHLIBDEPS "${TARVEL_SHLIBDEPS}")
set(CPACK_TARVEL_SHLIBDEPS_DIR "${CMAKE_BINARY_DIR}/shlibdeps")
set(CPACK_STRIP_FILES ON)
include(CPack)
