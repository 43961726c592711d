set(VELANTOR_BIN_DIR ${PROJECT_BINARY_DIR}/bin)
set(VELANTOR_RESOURCES_DIR ${VELANTOR_BIN_DIR}/Contents/Resources)
set(VELANTOR_ARTWORK_DIR ${PROJECT_BINARY_DIR}/artwork/drawn)

# The library velantor_<name>, made of every C++ file in and below the current folder.
function(velantor_layer name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h)
  add_library(velantor_${name} STATIC ${sources})
  target_include_directories(velantor_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()

# The program draw_<name>, made of the current folder, and the target <name>_artwork, which runs it.
# The program's one argument is the folder to draw into, ${VELANTOR_ARTWORK_DIR}/<name>; the file
# ${VELANTOR_ARTWORK_DIR}/<name>.stamp tells when it last did.
#   velantor_artwork(<name> LINK <libraries>... [DEPENDS <files that it reads>...])
function(velantor_artwork name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINK;DEPENDS")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h)
  add_executable(draw_${name} ${sources})
  target_include_directories(draw_${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(draw_${name} PRIVATE ${arg_LINK})

  set(folder ${VELANTOR_ARTWORK_DIR}/${name})
  add_custom_command(OUTPUT ${folder}.stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${folder}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    # The thread sanitizer cannot see the locks of Qt's thread pool, and its false reports would fail the build.
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen TSAN_OPTIONS=report_bugs=0
            $<TARGET_FILE:draw_${name}> ${folder}
    COMMAND ${CMAKE_COMMAND} -E touch ${folder}.stamp
    DEPENDS draw_${name} ${arg_DEPENDS}
    COMMENT "Drawing the ${name}")
  add_custom_target(${name}_artwork DEPENDS ${folder}.stamp)
endfunction()

# Embeds what draw_<name> drew in <target>, as the Qt resources ":/<name>/...".
# The code that reads them calls Q_INIT_RESOURCE(<name>) first, which makes the linker keep them.
function(velantor_embed_artwork target name)
  set(folder ${VELANTOR_ARTWORK_DIR}/${name})
  set(list ${CMAKE_CURRENT_BINARY_DIR}/${name}.qrc)
  add_custom_command(OUTPUT ${list}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} -DPREFIX=${name} -DOUTPUT=${list}
            -P ${PROJECT_SOURCE_DIR}/cmake/list_resources.cmake
    DEPENDS ${name}_artwork ${folder}.stamp)

  # Two passes of rcc put the bytes straight into an object file, so that the compiler never reads them.
  # qt_add_big_resources does the same, but makes the configuration depend on the drawing, which can then block it.
  set(rcc Qt6::rcc --no-compress --name ${name} ${list})
  set(object ${CMAKE_CURRENT_BINARY_DIR}/${name}_resources${CMAKE_CXX_OUTPUT_EXTENSION})
  add_custom_command(OUTPUT ${name}_placeholder.cpp
    COMMAND ${rcc} --pass 1 --output ${name}_placeholder.cpp
    DEPENDS ${list})
  add_library(${name}_placeholder OBJECT ${name}_placeholder.cpp)
  add_custom_command(OUTPUT ${object}
    COMMAND ${rcc} --pass 2 --temp $<TARGET_OBJECTS:${name}_placeholder> --output ${object}
    DEPENDS ${name}_placeholder $<TARGET_OBJECTS:${name}_placeholder> ${list}
    COMMENT "Embedding the ${name}")
  target_sources(${target} PRIVATE ${object})
endfunction()
