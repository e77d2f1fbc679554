# Read by cpack before it packs (CPACK_PROJECT_CONFIG_FILE). The 32-bit program is an
# i386 package, so its Depends name i386's own libc6, libgcc-s1 and libstdc++6.
# dpkg-shlibdeps on an amd64 machine without them finds the program's libraries in
# the multilib directories and names the amd64 packages holding those copies
# (libc6-i386, lib32gcc-s1, lib32stdc++6): the same libraries built from the same
# sources, with the same symbol versions. It is run here instead of by cpack, and
# each of those names is taken back to its i386 package, versions kept. A machine
# that has the i386 packages gives their names already.
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_DEBIAN_PACKAGE_ARCHITECTURE STREQUAL "i386"
   AND CPACK_DEBIAN_PACKAGE_SHLIBDEPS)
  set(work "${CPACK_TARVEL_SHLIBDEPS_DIR}")
  file(REMOVE_RECURSE "${work}")
  # dpkg-shlibdeps wants to run in a source tree: an empty debian/control makes one.
  file(WRITE "${work}/debian/control" "")
  execute_process(
    COMMAND "${CPACK_TARVEL_SHLIBDEPS}" --ignore-missing-info -O "${CPACK_TARVEL_PROGRAM}"
    WORKING_DIRECTORY "${work}"
    OUTPUT_VARIABLE found
    ERROR_VARIABLE errors
    RESULT_VARIABLE result
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "dpkg-shlibdeps ${CPACK_TARVEL_PROGRAM} failed: ${errors}")
  endif()
  string(REGEX REPLACE "^.*Depends=" "" found "${found}")
  string(REPLACE ", " ";" found "${found}")
  set(depends "")
  foreach(dependency IN LISTS found)
    string(REGEX MATCH "^[^ ]+" name "${dependency}")
    if(name STREQUAL "libc6-i386")
      set(i386 libc6)
    elseif(name MATCHES "^lib32(gcc-s1|stdc\\+\\+6)$")
      set(i386 "lib${CMAKE_MATCH_1}")
    elseif(name MATCHES "(^lib32|-i386$|^libx32|^lib64)")
      message(FATAL_ERROR "no i386 package is known for ${name} (${found})")
    else()
      set(i386 "${name}")
    endif()
    string(REGEX REPLACE "^[^ ]+" "${i386}" dependency "${dependency}")
    list(APPEND depends "${dependency}")
  endforeach()
  list(SORT depends)
  list(JOIN depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
endif()
