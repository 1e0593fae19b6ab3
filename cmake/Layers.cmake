# Headers are included by their path from the top of the tree ("engine/CoordConverter.h"), and a
# target may include only its own layer and the layers it links. rumbex_layer() gives a target
# an include directory of its own in the build tree that holds nothing but a link to the
# target's folder; linking a lower layer adds that layer's directory too. A higher layer's
# header is in none of them, so including it fails to compile.
get_filename_component(rumbex_source_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

function(rumbex_layer target folder)
  set(view ${CMAKE_BINARY_DIR}/layers/${target})
  cmake_path(GET folder PARENT_PATH parent)
  file(MAKE_DIRECTORY ${view}/${parent})
  file(CREATE_LINK ${rumbex_source_root}/${folder} ${view}/${folder} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE ${view})
  elseif(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${view})
  else()
    target_include_directories(${target} PUBLIC ${view})
  endif()
endfunction()
