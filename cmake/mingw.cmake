# Shared by the MinGW-w64 toolchain files: Debian's cross compilers, with
# everything linked in statically, so no MinGW DLL goes with the program.
# Release builds are optimised for size.
#
# The program alone (-DBQ_BUILD_TESTS=OFF) takes the win32 thread model,
# which links no winpthread; GoogleTest needs std::mutex, which only the
# posix thread model has, so builds with tests take that one. The choice is
# cached and handed to CMake's compiler checks, which see no BQ_BUILD_TESTS.
set(CMAKE_SYSTEM_NAME Windows)
if(NOT BQ_MINGW_THREADS)
  if(DEFINED BQ_BUILD_TESTS AND NOT BQ_BUILD_TESTS)
    set(BQ_MINGW_THREADS win32)
  else()
    set(BQ_MINGW_THREADS posix)
  endif()
endif()
set(BQ_MINGW_THREADS ${BQ_MINGW_THREADS} CACHE STRING "MinGW-w64 thread model: win32 or posix")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BQ_MINGW_THREADS)
set(CMAKE_C_COMPILER ${BQ_MINGW_TRIPLE}-gcc-${BQ_MINGW_THREADS})
set(CMAKE_CXX_COMPILER ${BQ_MINGW_TRIPLE}-g++-${BQ_MINGW_THREADS})
set(CMAKE_RC_COMPILER ${BQ_MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${BQ_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CXX_FLAGS_RELEASE_INIT "-Os -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# Tests run under Wine; the caller provides WINEPREFIX, DISPLAY and the locale.
# The scripts' side of this mapping is windows_build in scripts/wine-session.sh.
if(BQ_MINGW_TRIPLE MATCHES "^x86_64")
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine)
endif()
