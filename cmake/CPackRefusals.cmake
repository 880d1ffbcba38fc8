# Read by cpack before it writes a package (CPACK_PROJECT_CONFIG_FILE).
# A program is one that may be run, not merely read.
cmake_policy(SET CMP0109 NEW)
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(vantrel_shlibdeps dpkg-shlibdeps)
  if(NOT vantrel_shlibdeps)
    message(FATAL_ERROR "No dpkg-shlibdeps: without it the package's dependencies cannot be worked out from the "
                        "programs. Install dpkg-dev (sudo apt-get install dpkg-dev) and run cpack again.")
  endif()
endif()
