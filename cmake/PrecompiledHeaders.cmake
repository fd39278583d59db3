# The heavy outside headers, compiled once per kind of target and reused by every target of
# that kind: nlohmann/json and spdlog are in close to half of the objects, GoogleTest in every
# test. Each kind's header is built by a small target of its own that links what its users
# link, so its definitions (spdlog's and GoogleTest's) match theirs and GCC accepts it.
# -DUMBRA_PRECOMPILED_HEADERS=OFF builds without them, to check that every file includes what it
# uses.
option(UMBRA_PRECOMPILED_HEADERS "Precompile the heavy outside headers" ON)

set(umbra_pch_library_headers
    <algorithm> <chrono> <filesystem> <functional> <map> <memory> <optional> <string>
    <string_view> <unordered_map> <vector> <nlohmann/json.hpp> <spdlog/spdlog.h>)
set(umbra_pch_test_headers ${umbra_pch_library_headers} <gtest/gtest.h> <gmock/gmock.h>)

# GCC takes a precompiled header only where the macros it tested have the values they had when
# it was made. SDL's compile options define two of glibc's feature macros (equivalent to what
# g++'s own _GNU_SOURCE gives); every user of the headers and their builders get them, so the
# targets with and without SDL share one header.
set(umbra_pch_options $<TARGET_PROPERTY:PkgConfig::SDL2,INTERFACE_COMPILE_OPTIONS>)

if(UMBRA_PRECOMPILED_HEADERS)
  set(umbra_pch_source ${CMAKE_BINARY_DIR}/umbra_pch.cpp)
  file(WRITE ${umbra_pch_source}.in "// The precompiled headers are built beside this empty file.\n")
  configure_file(${umbra_pch_source}.in ${umbra_pch_source} COPYONLY)

  add_library(umbra_pch_library STATIC ${umbra_pch_source})
  target_link_libraries(umbra_pch_library PRIVATE nlohmann_json::nlohmann_json spdlog::spdlog)
  target_compile_options(umbra_pch_library PRIVATE ${umbra_pch_options})
  target_precompile_headers(umbra_pch_library PRIVATE ${umbra_pch_library_headers})

  add_library(umbra_pch_test STATIC ${umbra_pch_source})
  target_link_libraries(umbra_pch_test PRIVATE nlohmann_json::nlohmann_json spdlog::spdlog
                                               GTest::gtest GTest::gmock)
  target_compile_options(umbra_pch_test PRIVATE ${umbra_pch_options})
  target_precompile_headers(umbra_pch_test PRIVATE ${umbra_pch_test_headers})
endif()

# Gives the target the precompiled headers of its kind (library or test).
function(umbra_use_precompiled_headers target kind)
  if(NOT UMBRA_PRECOMPILED_HEADERS)
    return()
  endif()
  target_link_libraries(${target} PRIVATE nlohmann_json::nlohmann_json spdlog::spdlog)
  target_compile_options(${target} PRIVATE ${umbra_pch_options})
  if(kind STREQUAL "test")
    target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock)
  endif()
  target_precompile_headers(${target} REUSE_FROM umbra_pch_${kind})
endfunction()
