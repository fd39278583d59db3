# Warnings, sanitizers and debug information for every target of the project.
add_compile_options(-Wall -Wextra -Wpedantic)
if(UMBRA_WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()

if(UMBRA_SANITIZE AND UMBRA_THREAD_SANITIZE)
  message(FATAL_ERROR "UMBRA_SANITIZE and UMBRA_THREAD_SANITIZE exclude each other")
endif()
if(UMBRA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(UMBRA_THREAD_SANITIZE)
  # Boost.Asio orders memory with fences, which ThreadSanitizer does not model; GCC warns on
  # each (the rest of its synchronisation, locks and atomics, is seen).
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -Wno-tsan)
  add_link_options(-fsanitize=thread)
endif()

# The sanitizer builds keep line tables only (what a sanitizer's stack trace and a crash report
# need), compressed: the whole game is linked into every test program, and full debug information
# made the tree three times larger and the link several times slower. Configure with
# -DUMBRA_FULL_DEBUG_INFO=ON to step through variables in a debugger.
option(UMBRA_FULL_DEBUG_INFO "Full debug information in the sanitizer builds" OFF)
if((UMBRA_SANITIZE OR UMBRA_THREAD_SANITIZE) AND NOT UMBRA_FULL_DEBUG_INFO)
  set(CMAKE_C_FLAGS_DEBUG "-g1")
  set(CMAKE_CXX_FLAGS_DEBUG "-g1")
endif()
if(UMBRA_SANITIZE OR UMBRA_THREAD_SANITIZE)
  add_compile_options(-gz)
  add_link_options(-gz)
endif()
