# bq_third_party(TARGET RECORD TITLE TEXT JSON): TEXT, what TARGET holds from
# others with their licences, and JSON, the same for the release's SBOM,
# read from RECORD, its link's map or trace (third-party.py), again
# whenever TARGET is linked again.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
function(bq_third_party target record title text json)
  set(script ${PROJECT_SOURCE_DIR}/packaging/third-party.py)
  add_custom_command(OUTPUT ${text} ${json}
    COMMAND ${Python3_EXECUTABLE} ${script} ${record} ${CMAKE_BINARY_DIR} ${title} ${text} ${json}
    DEPENDS ${target} ${script}
    VERBATIM)
endfunction()
