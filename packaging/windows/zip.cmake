# cmake -DSTAGE=DIR -DOUTPUT=FILE.zip [-DFILES=A;B;C] -P zip.cmake
# The portable zip: the program, LEEME.txt, its licence and those of what it
# holds from others, in that order
# (or FILES, for the web version's), with no owner or extra attributes, and
# with SOURCE_DATE_EPOCH set every file's time is that one.
set(files brenvik-quilmera.exe LEEME.txt LICENSE.txt THIRD-PARTY-LICENSES.txt)
if(DEFINED FILES)
  set(files ${FILES})
endif()
# Zip stores local times.
set(ENV{TZ} UTC)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND touch -d @$ENV{SOURCE_DATE_EPOCH} ${files} WORKING_DIRECTORY ${STAGE}
    COMMAND_ERROR_IS_FATAL ANY)
endif()
file(REMOVE ${OUTPUT})
execute_process(COMMAND zip -X -D -q -9 ${OUTPUT} ${files} WORKING_DIRECTORY ${STAGE} COMMAND_ERROR_IS_FATAL ANY)
