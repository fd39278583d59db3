# cmake -DSOURCE_DIR=... -DTREE=... -P BuildPackages.cmake: what `make package` does, in TREE.
foreach(step "--preset;release;-B;${TREE}" "--build;${TREE};--target;packages")
  execute_process(COMMAND ${CMAKE_COMMAND} ${step} WORKING_DIRECTORY ${SOURCE_DIR}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cmake ${step} failed: ${failed}")
  endif()
endforeach()
