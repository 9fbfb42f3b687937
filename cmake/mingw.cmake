# Shared by the MinGW-w64 toolchain files: Debian's cross compilers, with
# everything linked in statically, so no MinGW DLL goes with the program.
# Release builds are optimised for size.
#
# The program alone (-DBQ_BUILD_TESTS=OFF or -DBUILD_TESTING=OFF) takes the
# win32 thread model, which links no winpthread; GoogleTest needs std::mutex,
# which only the posix thread model has, so builds with tests take that one.
# The choice is cached and handed to CMake's compiler checks, which see no
# BQ_BUILD_TESTS.
set(CMAKE_SYSTEM_NAME Windows)
if(NOT BQ_MINGW_THREADS)
  if((DEFINED BQ_BUILD_TESTS AND NOT BQ_BUILD_TESTS) OR (DEFINED BUILD_TESTING AND NOT BUILD_TESTING))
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
# The loader is found as scripts/wine-session.sh finds it (wine_tool), which
# names it for the test builds: Debian's /usr/lib/wine, the multiarch and
# other distributions' folders, WineHQ's /opt builds, then the PATH. A WoW64
# Wine's one "wine" runs both builds.
if(BQ_MINGW_TRIPLE MATCHES "^x86_64")
  set(names wine64 wine)
else()
  set(names wine)
endif()
set(wine_dirs /usr/lib/wine /usr/lib/x86_64-linux-gnu/wine /usr/lib/i386-linux-gnu/wine /usr/lib64/wine
  /usr/lib32/wine /opt/wine-stable/bin /opt/wine-devel/bin /opt/wine-staging/bin)
find_program(BQ_WINE_LOADER NAMES ${names} PATHS ${wine_dirs} NO_DEFAULT_PATH)
find_program(BQ_WINE_LOADER NAMES ${names})
if(BQ_WINE_LOADER)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${BQ_WINE_LOADER})
endif()
