# AddressSanitizer (LeakSanitizer included) and UndefinedBehaviorSanitizer on
# every target, compile and link, so memory faults, leaks and undefined
# behaviour end the run that meets them. Included before any target exists.
option(VANTREL_SANITIZE "Build with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer" OFF)
if(NOT VANTREL_SANITIZE)
  return()
endif()

add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
# A report needs functions, files and lines, which the line tables hold; the
# full debug information of local variables would make every object file
# about five times larger and every compile a fifth slower.
add_compile_options(-g1)
add_link_options(-fsanitize=address,undefined)
# The instrumentation hides from GCC 12 that libstdc++'s std::regex sets its
# states' std::function before use, so -Wmaybe-uninitialized fires inside
# <regex> in this build alone; the plain build keeps the warning for our code.
add_compile_options(-Wno-maybe-uninitialized)

# ctest reads this before it runs anything, so every test and every program a
# test starts reports under the same options, `ctest -R x` included. Options
# already in the environment come last and so win.
set(vantrel_sanitize_env ${CMAKE_BINARY_DIR}/SanitizeEnvironment.cmake)
configure_file(${CMAKE_CURRENT_LIST_DIR}/SanitizeEnvironment.cmake.in ${vantrel_sanitize_env} @ONLY)
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${vantrel_sanitize_env})
