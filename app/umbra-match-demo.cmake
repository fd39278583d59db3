add_executable(umbra-match-demo ${CMAKE_CURRENT_LIST_DIR}/umbra-match-demo.cpp)
target_link_libraries(umbra-match-demo PRIVATE online_match host)
set_target_properties(umbra-match-demo PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
