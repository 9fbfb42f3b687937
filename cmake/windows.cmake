# The Windows program: a GUI program (no console window), self-contained and
# stripped, with its sections trimmed to what it uses.
enable_language(RC)
add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(-Wl,--gc-sections)

function(bq_windows_program target)
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
  target_link_options(${target} PRIVATE -s)
endfunction()
