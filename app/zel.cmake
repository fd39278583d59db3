add_executable(zel ${CMAKE_CURRENT_LIST_DIR}/zel.cpp)
target_link_libraries(zel PRIVATE online_http)
set_target_properties(zel PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
