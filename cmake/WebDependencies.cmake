# The browser build's outside libraries, under the names cmake/Dependencies.cmake gives the
# desktop's, so that the libraries' own CMake files link them unchanged. The C libraries come
# from scripts/build-web-deps (UMBRA_WEB_DEPS is the folder it prints); the header-only ones are
# the system's headers, seen through a folder of their own so that no other system header
# shadows emscripten's.
if(NOT UMBRA_WEB_DEPS OR NOT EXISTS ${UMBRA_WEB_DEPS}/lib/libSDL2.a)
  message(FATAL_ERROR "UMBRA_WEB_DEPS must name the folder scripts/build-web-deps printed")
endif()

set(web_headers ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(dir glm nlohmann spdlog fmt boost)
  if(NOT EXISTS ${web_headers}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${web_headers}/${dir} SYMBOLIC)
  endif()
endforeach()

function(umbra_web_import name)
  cmake_parse_arguments(ARG "" "" "LIBS;DEFINES;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(paths "")
  foreach(lib ${ARG_LIBS})
    list(APPEND paths ${UMBRA_WEB_DEPS}/lib/lib${lib}.a)
  endforeach()
  target_link_libraries(${name} INTERFACE ${paths})
  target_include_directories(${name} SYSTEM INTERFACE ${UMBRA_WEB_DEPS}/include ${web_headers})
  target_compile_definitions(${name} INTERFACE ${ARG_DEFINES})
  target_link_options(${name} INTERFACE ${ARG_OPTIONS})
endfunction()

# The shims first: what this emscripten's libc++ lacks of C++20.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/web/include)

umbra_web_import(glm::glm DEFINES GLM_FORCE_CXX17)
umbra_web_import(nlohmann_json::nlohmann_json)
umbra_web_import(spdlog::spdlog DEFINES SPDLOG_HEADER_ONLY FMT_HEADER_ONLY)
umbra_web_import(Boost::headers)
umbra_web_import(Threads::Threads)
umbra_web_import(ZLIB::ZLIB LIBS z)
umbra_web_import(SQLite::SQLite3 LIBS sqlite3)
umbra_web_import(ICU::uc LIBS icuuc DEFINES U_STATIC_IMPLEMENTATION)
umbra_web_import(ICU::i18n LIBS icui18n icuuc DEFINES U_STATIC_IMPLEMENTATION)
umbra_web_import(OpenSSL::Crypto LIBS crypto)
umbra_web_import(OpenSSL::SSL)
umbra_web_import(CURL::libcurl)
umbra_web_import(PkgConfig::SDL2 LIBS SDL2_ttf SDL2_mixer SDL2_image SDL2 freetype)
target_include_directories(PkgConfig::SDL2 SYSTEM INTERFACE ${UMBRA_WEB_DEPS}/include/SDL2)
# Named by libraries the page leaves out (the tests' helpers, the desktop's crash handler).
umbra_web_import(GTest::gtest)
umbra_web_import(Backward::Backward)
umbra_web_import(PkgConfig::LIBDW)
