# A cross build has no GoogleTest package for its target: build it from the
# sources Debian's googletest package installs (BQ_GOOGLETEST_SOURCE, checked
# in CMakeLists.txt).
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(${BQ_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
