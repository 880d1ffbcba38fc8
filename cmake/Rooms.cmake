# A room's headers are included by their path from the repository root
# ("model/Coastline.h"), and only by the targets that link the room: each
# room's library exposes an include folder that holds that room alone, a link
# to its source folder, never the root, which would show every room to all.
# vantrel_room(TARGET [FOLDER]): the room is the current folder unless named.
function(vantrel_room target)
  set(folder ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARGC GREATER 1)
    set(folder ${ARGV1})
  endif()
  file(RELATIVE_PATH room ${PROJECT_SOURCE_DIR} ${folder})
  set(root ${PROJECT_BINARY_DIR}/rooms/${target})
  get_filename_component(parent ${root}/${room} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${folder} ${root}/${room} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
