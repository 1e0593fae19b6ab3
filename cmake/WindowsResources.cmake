# The resources a rumbex program carries on Windows, compiled in with windres: icon 128, the
# application icon at 16, 32, 48, 64, 128 and 256 pixels; the manifest (cmake/rumbex.manifest);
# a version block in Spanish whose numbers come from the project() line.
#
#   rumbex_windows_resources(<target> <resource script>)
#
# adds the program's resource script, which defines its version texts and includes
# RumbexResources.rc (cmake/RumbexResources.rc.in). Elsewhere than Windows it does nothing.
# The global property RUMBEX_WINDOWS_RESOURCE_PROGRAMS lists the targets, for the tests that
# read the resources back.
#
# The .ico is made at build time from art/'s pictures by art/make-icon.cpp, which is compiled
# for the build machine (not for Windows) with the build machine's own compiler and libpng.
if(WIN32)
  enable_language(RC)
  find_program(RUMBEX_HOST_CXX NAMES g++ c++ REQUIRED)

  set(rumbex_resource_dir ${CMAKE_BINARY_DIR}/generated)
  set(rumbex_icon_tool ${CMAKE_BINARY_DIR}/host/make-icon)
  set(rumbex_icon_file ${rumbex_resource_dir}/rumbex.ico)
  set(rumbex_manifest_file ${rumbex_resource_dir}/rumbex.manifest)
  add_custom_command(OUTPUT ${rumbex_icon_tool}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
    COMMAND ${RUMBEX_HOST_CXX} -std=c++17 -O1 -Wall -Wextra -o ${rumbex_icon_tool}
            ${CMAKE_SOURCE_DIR}/art/make-icon.cpp -lpng
    DEPENDS ${CMAKE_SOURCE_DIR}/art/make-icon.cpp
    COMMENT "Building make-icon for the build machine")
  set(rumbex_icon_pictures)
  foreach(size 16 32 48 64 128 256)
    list(APPEND rumbex_icon_pictures ${CMAKE_SOURCE_DIR}/art/rumbex-${size}.png)
  endforeach()
  add_custom_command(OUTPUT ${rumbex_icon_file}
    COMMAND ${rumbex_icon_tool} ${rumbex_icon_file} ${rumbex_icon_pictures}
    DEPENDS ${rumbex_icon_tool} ${rumbex_icon_pictures}
    COMMENT "Making the application icon rumbex.ico")
  add_custom_target(rumbex_windows_icon DEPENDS ${rumbex_icon_file})

  configure_file(${CMAKE_CURRENT_LIST_DIR}/rumbex.manifest ${rumbex_manifest_file} COPYONLY)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/RumbexResources.rc.in
                 ${rumbex_resource_dir}/RumbexResources.rc @ONLY)
endif()

function(rumbex_windows_resources target script)
  if(NOT WIN32)
    return()
  endif()
  target_sources(${target} PRIVATE ${script})
  # windres reads the icon and the manifest, which CMake's scan of the script does not see.
  set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS
    "${rumbex_icon_file};${rumbex_manifest_file};${rumbex_resource_dir}/RumbexResources.rc")
  target_link_libraries(${target} PRIVATE rumbex_version)
  add_dependencies(${target} rumbex_windows_icon)
  set_property(GLOBAL APPEND PROPERTY RUMBEX_WINDOWS_RESOURCE_PROGRAMS ${target})
endfunction()
