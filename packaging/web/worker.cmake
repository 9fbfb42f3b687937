# cmake -DDIR=FOLDER "-DFILES=A B C" -DTEMPLATE=worker.js.in -DOUTPUT=FILE.js -P worker.cmake
# The worker that keeps FILES (in DIR), its cache named by their contents: a
# change to any of them is a new release to the browser, and the same files
# give the same worker.
string(REPLACE " " ";" FILES "${FILES}")
set(digests "")
foreach(file IN LISTS FILES)
  file(SHA256 ${DIR}/${file} digest)
  string(APPEND digests "${digest} ${file}\n")
endforeach()
string(SHA256 hash "${digests}")
string(SUBSTRING "${hash}" 0 16 BQ_WEB_HASH)
list(TRANSFORM FILES PREPEND "\"")
list(TRANSFORM FILES APPEND "\"")
list(JOIN FILES ", " BQ_WEB_FILES)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
