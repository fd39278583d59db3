# The browser build: the same libraries as the desktop's, less what a page cannot have (the
# match client's sockets, the desktop's crash handler, the painters: the pictures come
# ready-made in the data pack), plus the web platform and the page.
#
#   UMBRA_WEB_PACK   the folder umbra-web-pack wrote (generated pictures and sounds)
#   UMBRA_WEB_OUT    where the page goes (index.html, umbra.js, umbra.wasm, umbra.data)
set(umbra_folders src/host src/online src/core src/services src/scenes src/run content app)
set(UMBRA_WEB_OUT ${CMAKE_BINARY_DIR}/page CACHE PATH "where the page is written")
if(NOT UMBRA_WEB_PACK OR NOT EXISTS ${UMBRA_WEB_PACK}/generated/pictures.names)
  message(FATAL_ERROR "UMBRA_WEB_PACK must name the folder umbra-web-pack wrote")
endif()

# The engine relies on exceptions (bad scripts, files, settings); emscripten drops them unless
# told otherwise.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

umbra_web_import(PkgConfig::CAIRO)

# Replaces a library's sources: drops those named in DROP (file names in its folder) and adds
# ADD (paths from the project's root).
function(umbra_web_sources target)
  cmake_parse_arguments(ARG "" "" "DROP;ADD" ${ARGN})
  get_target_property(sources ${target} SOURCES)
  foreach(drop ${ARG_DROP})
    list(FILTER sources EXCLUDE REGEX "/${drop}$")
  endforeach()
  foreach(add ${ARG_ADD})
    list(APPEND sources ${PROJECT_SOURCE_DIR}/${add})
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${sources})
endfunction()

function(umbra_web_finish)
  # The match client (online_match) speaks Socket.IO over raw sockets, which a page does not
  # have: the game does not link it and the page never builds it.
  umbra_web_sources(online_http DROP HttpClient.cpp ADD src/online/http/web/HttpClient.cpp)
  umbra_web_sources(services DROP CrashHandler.cpp ADD src/services/web/CrashHandler.cpp)
  set_property(TARGET content_art PROPERTY SOURCES
    ${PROJECT_SOURCE_DIR}/content/art/ArtCatalogue.cpp
    ${PROJECT_SOURCE_DIR}/content/art/ArtCharacterNames.cpp
    ${PROJECT_SOURCE_DIR}/content/art/ArtMenuNames.cpp
    ${PROJECT_SOURCE_DIR}/content/art/ChildAnimations.cpp
    ${PROJECT_SOURCE_DIR}/content/art/web/ArtCataloguePacked.cpp)

  add_library(host_web STATIC ${PROJECT_SOURCE_DIR}/src/host/web/WebPlatform.cpp)
  target_link_libraries(host_web PUBLIC host_sdl)

  set(page ${PROJECT_SOURCE_DIR}/app/web)
  set(fonts /usr/share/fonts/truetype/dejavu)
  target_link_libraries(umbra PRIVATE host_web)
  set_target_properties(umbra PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${UMBRA_WEB_OUT}
    LINK_DEPENDS "${UMBRA_WEB_PACK}/generated/pictures.names;${page}/umbra-page.js")
  target_link_options(umbra PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=1048576
    --profiling-funcs -sFETCH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js -sINVOKE_RUN=0 -sEXIT_RUNTIME=0
    -sEXPORTED_FUNCTIONS=_main,_umbra_press_back
    "-sEXPORTED_RUNTIME_METHODS=callMain,FS,IDBFS"
    "SHELL:--pre-js ${page}/umbra-page.js"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/pack"
    "SHELL:--preload-file ${UMBRA_WEB_PACK}/generated/pictures.cache@/pack/generated/pictures.cache"
    "SHELL:--preload-file ${UMBRA_WEB_PACK}/generated/pictures.names@/pack/generated/pictures.names"
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf"
    "SHELL:--preload-file ${UMBRA_WEB_DEPS}/share/icudt72l.dat@/pack/icu/icudt72l.dat")
  add_custom_command(OUTPUT ${UMBRA_WEB_OUT}/index.html
    COMMAND ${CMAKE_COMMAND} -E copy ${page}/index.html ${UMBRA_WEB_OUT}/index.html
    DEPENDS ${page}/index.html)
  add_custom_target(web_page DEPENDS ${UMBRA_WEB_OUT}/index.html)
  add_dependencies(umbra web_page)
endfunction()
