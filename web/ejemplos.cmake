# Writes ejemplos.js: the sample files as a table of names to their bytes,
#   magiroEjemplos = {"poema.txt": "<bytes as \xNN escapes>", ...}
#   cmake -DOUT=ejemplos.js "-DFILES=a;b" -P ejemplos.cmake
set(js "// The sample files of the file programs (made by web/ejemplos.cmake).\nvar magiroEjemplos = {\n")
foreach(f ${FILES})
  get_filename_component(name ${f} NAME)
  file(READ ${f} hex HEX)
  string(REGEX REPLACE "(..)" "\\\\x\\1" bytes "${hex}")
  string(APPEND js "  \"${name}\": \"${bytes}\",\n")
endforeach()
string(APPEND js "};\n")
file(WRITE ${OUT} "${js}")
