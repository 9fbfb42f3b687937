# Shared by the MinGW-w64 toolchain files: Debian's cross compilers with the
# posix thread model (GoogleTest needs std::mutex), everything linked in
# statically, so no MinGW DLL goes with the program.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${BQ_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BQ_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${BQ_MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${BQ_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# Tests run under Wine; the caller provides WINEPREFIX, DISPLAY and the locale.
set(CMAKE_CROSSCOMPILING_EMULATOR ${BQ_WINE_LOADER})
