# How long a test may wait. Every limit in the tests is written for a quiet,
# unsanitized machine with 8 cores and then multiplied by this one factor:
# the sanitizers make the same work several times slower, and fewer cores
# share the same work among fewer hands. A wait polls for its condition, so
# a generous limit costs nothing when the condition comes; it only bounds a
# failure. Load cannot be known before the run, so the base limits leave it
# room of their own.
#
# Sets VANTREL_TIME_FACTOR, writes it into the build folder for the scripts
# and hands it to every test (and every program a test starts) through ctest.
# The cores this build may use, as nproc (and so ./test's ctest -j) counts
# them: a taskset or a container's limit counts.
execute_process(COMMAND nproc OUTPUT_VARIABLE vantrel_cores OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
if(failed OR NOT vantrel_cores MATCHES "^[0-9]+$")
  cmake_host_system_information(RESULT vantrel_cores QUERY NUMBER_OF_LOGICAL_CORES)
endif()
set(VANTREL_TIME_FACTOR 1)
if(VANTREL_SANITIZE)
  set(VANTREL_TIME_FACTOR 4)
endif()
if(vantrel_cores LESS 8)
  math(EXPR VANTREL_TIME_FACTOR "${VANTREL_TIME_FACTOR} * ((8 + ${vantrel_cores} - 1) / ${vantrel_cores})")
endif()
message(STATUS "Test time limits: ${VANTREL_TIME_FACTOR}x (${vantrel_cores} cores, sanitized: ${VANTREL_SANITIZE})")

set(vantrel_time_env ${CMAKE_BINARY_DIR}/TimeFactorEnvironment.cmake)
file(WRITE ${vantrel_time_env} "# Written by tests/TimeFactor.cmake.\nset(ENV{VANTREL_TIME_FACTOR} ${VANTREL_TIME_FACTOR})\n")
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES ${vantrel_time_env})

# vantrel_scaled(VAR SECONDS): SECONDS times the factor, for a ctest TIMEOUT.
function(vantrel_scaled var seconds)
  math(EXPR scaled "${seconds} * ${VANTREL_TIME_FACTOR}")
  set(${var} ${scaled} PARENT_SCOPE)
endfunction()

# The limit of a test that sets none of its own, which ./test gives ctest.
vantrel_scaled(vantrel_default_timeout 600)
file(WRITE ${CMAKE_BINARY_DIR}/test-timeout "${vantrel_default_timeout}\n")

# Listing a test program's tests, which the build does after linking it.
vantrel_scaled(VANTREL_DISCOVERY_TIMEOUT 30)

# A test that starts the built programs: several runs, each bounded on its own
# by tests/tools/ProcessRun.
vantrel_scaled(VANTREL_PROCESS_TEST_TIMEOUT 120)

# The same factor for the C++ tests: tests/kit/TimeLimit.h.
add_library(vantrel_time_limit INTERFACE)
vantrel_room(vantrel_time_limit ${CMAKE_CURRENT_LIST_DIR}/kit)
target_compile_definitions(vantrel_time_limit INTERFACE VANTREL_TIME_FACTOR=${VANTREL_TIME_FACTOR})
