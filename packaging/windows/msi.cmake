# cmake -DSTAGE=DIR -DOUTPUT=FILE.msi -DARCH=x86|x64 -DTEMPLATE=PLATFORM;LANGUAGE
#       -DNAMESPACE=UPGRADE_CODE -DVERSION=VERSION -P msi.cmake
# Builds the MSI from DIR/brenvik-quilmera.wxs and the files beside it.
#
# wixl draws a new package code and takes the clock's time for the summary
# information: the package code is made from the version and the files
# instead, and with SOURCE_DATE_EPOCH set every time in the package (the
# files' in the cabinet and the summary's) is that one, so the same sources
# give the same MSI.
file(GLOB inputs ${STAGE}/*)
list(SORT inputs)
set(digests "")
foreach(input IN LISTS inputs)
  file(SHA256 ${input} digest)
  string(APPEND digests "${digest}\n")
endforeach()
# What Apps and Features shows as the program's size: the files it installs.
set(installed_bytes 0)
foreach(file brenvik-quilmera.exe LICENSE.txt THIRD-PARTY-LICENSES.txt)
  file(SIZE ${STAGE}/${file} bytes)
  math(EXPR installed_bytes "${installed_bytes} + ${bytes}")
endforeach()
math(EXPR installed_kib "(${installed_bytes} + 1023) / 1024")
string(UUID package_code NAMESPACE ${NAMESPACE} NAME "package ${VERSION}\n${digests}" TYPE SHA1 UPPER)

set(clock "")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND touch -d @$ENV{SOURCE_DATE_EPOCH} ${inputs} COMMAND_ERROR_IS_FATAL ANY)
  # string(TIMESTAMP) reads SOURCE_DATE_EPOCH.
  string(TIMESTAMP now "%Y-%m-%d %H:%M:%S" UTC)
  set(clock faketime -f "${now}")
endif()
# The cabinet stores local times.
set(ENV{TZ} UTC)
file(REMOVE ${OUTPUT})
# wixl looks for the files in the folder it runs in before the .wxs's: in
# the stage, so that it takes these, with their times.
execute_process(COMMAND ${clock} wixl -a ${ARCH} -D InstalledKiB=${installed_kib} -o ${OUTPUT} ${STAGE}/brenvik-quilmera.wxs
  WORKING_DIRECTORY ${STAGE} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${clock} msibuild ${OUTPUT}
  -s "Brenvik Quilmera ${VERSION}" "Brenvik Quilmera" "${TEMPLATE}" "{${package_code}}"
  COMMAND_ERROR_IS_FATAL ANY)
