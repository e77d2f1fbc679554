# GoogleTest is built from Debian's source package (googletest), so that the
# 32-bit and sanitizer builds get a library built with their own flags.
find_path(GOOGLETEST_SOURCE_DIR CMakeLists.txt
  HINTS ${GOOGLETEST_SOURCE_DIR} PATHS /usr/src/googletest NO_DEFAULT_PATH)
if(NOT GOOGLETEST_SOURCE_DIR)
  message(FATAL_ERROR "GoogleTest sources not found: install the googletest package")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${GOOGLETEST_SOURCE_DIR} googletest EXCLUDE_FROM_ALL)
