# The Windows program: a GUI program (no console window), self-contained and
# stripped, with its sections trimmed to what it uses.
enable_language(RC)
add_compile_options(-ffunction-sections -fdata-sections)
# The C runtime's own printf: MinGW's replacement and its float formatting
# would add some 40 KiB for nothing the program prints.
add_compile_definitions(__USE_MINGW_ANSI_STDIO=0)
add_link_options(-Wl,--gc-sections)
# Whole-program optimisation across the layer's files: the program comes out
# about a fifth smaller. Not in test builds: GoogleTest, built here without
# it, clashes with such objects at the link on i686.
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT BQ_BUILD_TESTS)
  set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
endif()

function(bq_windows_program target)
  # build/win32/brenvik-quilmera.exe, at the top of its build tree. The
  # linker's map beside it says which archives gave it what: the packages
  # name what it holds from others from that (packaging/third-party.py).
  set(map ${CMAKE_BINARY_DIR}/${target}.map)
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
    BQ_LINK_RECORD ${map})
  target_link_options(${target} PRIVATE -s LINKER:-Map=${map})
endfunction()
