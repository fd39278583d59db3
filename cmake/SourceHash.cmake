# Writes a header naming one hash of the given source files (their names and contents), so
# that what they generate at run time can be cached under the version of the code that made it.
#   cmake -DOUTPUT=file.h -DNAME=kConstant -DFILES="a.cpp;b.h" -P SourceHash.cmake
# The header is rewritten only when the hash changes, so an unchanged tree rebuilds nothing.
set(text "")
list(SORT FILES)
foreach(file ${FILES})
  get_filename_component(name ${file} NAME)
  file(READ ${file} contents HEX)
  string(APPEND text "${name}:${contents};")
endforeach()
string(SHA256 hash "${text}")
string(SUBSTRING ${hash} 0 32 hash)
set(header "// Made by cmake/SourceHash.cmake; do not edit.\n#pragma once\ninline constexpr char ${NAME}[] = \"${hash}\";\n")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT "${old}" STREQUAL "${header}")
  file(WRITE ${OUTPUT} "${header}")
endif()
