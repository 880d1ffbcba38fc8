# Precompiled headers: Qt's headers, compiled once per build in a target of
# their own and reused by the targets whose files include them. GCC takes a
# precompiled header only where it was compiled with the same options and the
# same Qt definitions (-Winvalid-pch says when it does not), so a set goes only
# to the targets that match its own. They only speed up the build: every file
# still includes what it uses, as a build with -DVANTREL_PRECOMPILE_HEADERS=OFF
# shows.
#
# GCC 12 keeps none of a precompiled header's diagnostic pragmas, so a warning
# that a library's header turns off around its own code comes back in the
# files that start from it. GoogleTest's header is not precompiled for that
# reason: it brings in libstdc++'s std::string, whose -Warray-bounds would come
# back wherever a test joins strings.
option(VANTREL_PRECOMPILE_HEADERS "Compile the Qt headers once, not in every file" ON)

# What a set's target compiles besides its headers: nothing.
set(vantrel_header_set_source ${CMAKE_BINARY_DIR}/HeaderSet.cpp)
file(CONFIGURE OUTPUT ${vantrel_header_set_source} CONTENT "")

# vantrel_header_set(NAME LINK LIBRARY... [INCLUDE DIRECTORY...] HEADERS HEADER...):
# the set NAME of the HEADERS, compiled with the options and definitions the
# LINK libraries give, found also in the system folders INCLUDE.
function(vantrel_header_set name)
  cmake_parse_arguments(PARSE_ARGV 1 set "" "" "LINK;INCLUDE;HEADERS")
  if(NOT VANTREL_PRECOMPILE_HEADERS)
    return()
  endif()
  add_library(${name} OBJECT ${vantrel_header_set_source})
  target_link_libraries(${name} PRIVATE ${set_LINK} vantrel_warnings)
  target_include_directories(${name} SYSTEM PRIVATE ${set_INCLUDE})
  target_precompile_headers(${name} PRIVATE ${set_HEADERS})
endfunction()

# vantrel_precompiled(SET TARGET...): the TARGETs' files start from the set SET.
function(vantrel_precompiled set)
  if(NOT VANTREL_PRECOMPILE_HEADERS)
    return()
  endif()
  foreach(target IN LISTS ARGN)
    target_precompile_headers(${target} REUSE_FROM ${set})
  endforeach()
endfunction()
