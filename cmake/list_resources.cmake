# Script: writes to OUTPUT the Qt resource list that names every file in and below FOLDER under PREFIX.
file(GLOB_RECURSE names RELATIVE ${FOLDER} ${FOLDER}/*)
set(text "<RCC><qresource prefix=\"/${PREFIX}\">\n")
foreach(name IN LISTS names)
  string(APPEND text "  <file alias=\"${name}\">${FOLDER}/${name}</file>\n")
endforeach()
file(WRITE ${OUTPUT} "${text}</qresource></RCC>\n")
