# Warnings and sanitizers for every target of the project.
add_compile_options(-Wall -Wextra -Wpedantic)
if(UMBRA_WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()
if(UMBRA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # Every test program carries the whole game with full debug information: compressed, the
  # sanitizer build needs a few gigabytes of disk rather than twenty.
  add_compile_options(-gz)
  add_link_options(-gz)
endif()

# Adds a GoogleTest executable registered with CTest under the given label.
function(umbra_add_test name label)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} PROPERTIES LABELS ${label} DISCOVERY_TIMEOUT 60)
endfunction()

# A library made of every .cpp file in the listed folders (relative to the calling CMakeLists).
# New files are picked up without editing any CMakeLists.
function(umbra_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LINK" ${ARGN})
  set(sources "")
  foreach(dir ${ARG_DIRS})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
endfunction()

# Every *Test.cpp in the calling folder becomes one test executable, labelled `unit`
# (or the LABEL given), linked with the listed libraries.
function(umbra_test_folder)
  cmake_parse_arguments(ARG "" "LABEL" "LINK" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp)
  file(RELATIVE_PATH prefix ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" prefix "${prefix}")
  foreach(test ${tests})
    get_filename_component(base ${test} NAME_WE)
    umbra_add_test(${prefix}_${base} ${ARG_LABEL} ${test})
    target_link_libraries(${prefix}_${base} PRIVATE ${ARG_LINK})
    target_compile_definitions(${prefix}_${base} PRIVATE
      UMBRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}" UMBRA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  endforeach()
endfunction()

# Every *Bench.cpp in the calling folder becomes one Google Benchmark program named <base>_bench.
function(umbra_bench_folder)
  cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
  file(GLOB benches CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Bench.cpp)
  foreach(bench ${benches})
    get_filename_component(base ${bench} NAME_WE)
    add_executable(${base}_bench ${bench})
    target_link_libraries(${base}_bench PRIVATE benchmark::benchmark benchmark::benchmark_main ${ARG_LINK})
    set_target_properties(${base}_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
  endforeach()
endfunction()

# Adds every subfolder of the calling folder that has its own CMakeLists.txt.
function(umbra_add_subfolders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
