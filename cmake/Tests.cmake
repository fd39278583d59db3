# The test folders whose programs run threads of their own (the engine's warm-up, the online
# clients, the leaderboard server) and are also run under ThreadSanitizer: `make tsan` builds
# the programs of these folders (the target thread_checked_tests) and runs their tests, labelled
# thread-checked.
set(UMBRA_THREAD_CHECKED_TESTS "^(host|online|tools/leaderboard-server)(/|$)")
add_custom_target(thread_checked_tests)

# All *Test.cpp files of the calling folder become one test program, <folder>_tests (the folder
# relative to tests/, slashes as underscores: tests/host/ui gives host_ui_tests), linked with the
# listed libraries; a new file joins it without a build edit. Each test is still a CTest entry
# of its own, labelled `unit` (or the LABEL given), and runs alone in its own process: CTest asks
# the program for its tests when it runs them (PRE_TEST), so building runs nothing.
#
# The files of a folder share one program, so a test file keeps its fixtures and helpers in an
# unnamed namespace: two files' global `struct Fixture` would be one class to the linker.
#
# One program per folder rather than per file: every program links its libraries' whole
# archive of objects, and with the sanitizers on that was most of the build's disk and time.
function(umbra_test_folder)
  cmake_parse_arguments(ARG "" "LABEL" "LINK" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp)
  if(NOT sources)
    return()
  endif()
  umbra_test_program_name(${CMAKE_CURRENT_SOURCE_DIR} name)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main ${ARG_LINK})
  target_compile_definitions(${name} PRIVATE
    UMBRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}" UMBRA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  umbra_use_precompiled_headers(${name} test)
  # Each test is also labelled with its folder (host_ui for tests/host/ui), for `ctest -L`.
  string(REGEX REPLACE "_tests$" "" folder_label ${name})
  set(labels ${ARG_LABEL} ${folder_label})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  if(folder MATCHES "${UMBRA_THREAD_CHECKED_TESTS}")
    list(APPEND labels thread-checked)
    add_dependencies(thread_checked_tests ${name})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST)
  # A test's labels are a list, which gtest_discover_tests's PROPERTIES cannot pass on: they are
  # set on the tests it found, by a script CTest reads after its own.
  set(label_script ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake)
  file(WRITE ${label_script}
       "if(${name}_TESTS)\n"
       "  set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"${labels}\")\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${label_script})
endfunction()

# The name of the test program of a folder below tests/ (see umbra_test_folder).
function(umbra_test_program_name folder out)
  file(RELATIVE_PATH prefix ${PROJECT_SOURCE_DIR}/tests ${folder})
  string(REPLACE "/" "_" prefix "${prefix}")
  set(${out} ${prefix}_tests PARENT_SCOPE)
endfunction()
