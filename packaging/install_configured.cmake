# Runs at install time, when the prefix is known (cmake --install --prefix, cpack):
# the xboard engine-list entry and the man page name the installed program and its
# book directory. SOURCE_DIR, STAGING_DIR, TARVEL_VERSION and the TARVEL_*_DIR
# directories come from the install rule.
set(TARVEL_PROGRAM "${CMAKE_INSTALL_PREFIX}/${TARVEL_GAMES_DIR}/tarvel")
set(TARVEL_DATA "${CMAKE_INSTALL_PREFIX}/${TARVEL_DATA_DIR}")
set(TARVEL_PLUGIN_DIR "${CMAKE_INSTALL_PREFIX}/share/games/plugins/xboard")
set(TARVEL_DOC_DIR "${CMAKE_INSTALL_PREFIX}/share/doc/tarvel")
# Installs of different prefixes may run at once (the tests do): one staging
# directory per destination.
string(MD5 destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(staging "${STAGING_DIR}/${destination}")
configure_file("${SOURCE_DIR}/packaging/tarvel.eng.in" "${staging}/tarvel.eng" @ONLY)
configure_file("${SOURCE_DIR}/packaging/tarvel.6.in" "${staging}/tarvel.6" @ONLY)
file(INSTALL "${staging}/tarvel.eng" DESTINATION "${TARVEL_PLUGIN_DIR}")
file(INSTALL "${staging}/tarvel.6" DESTINATION "${CMAKE_INSTALL_PREFIX}/share/man/man6")
