add_executable(umbra ${CMAKE_CURRENT_LIST_DIR}/umbra.cpp)
target_link_libraries(umbra PRIVATE content host_session host_sdl)
set_target_properties(umbra PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
