# The converter's GUI half: application object, main dialog, About box and resource script,
# drawn by our framework on Qt. Kept as an object library so the dialog tests link the same code.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

file(GLOB gui_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
add_library(rumbex_gui OBJECT ${gui_sources})
target_link_libraries(rumbex_gui PUBLIC platform_mfc platform_win32 rumbex_version)
if(TARGET rumbex_core)
  target_link_libraries(rumbex_gui PUBLIC rumbex_core)
endif()

# Icon 128: the application's artwork, built in when it is there.
set(icon_images "")
foreach(size 16 32)
  if(EXISTS ${CMAKE_SOURCE_DIR}/art/rumbex-${size}.png)
    list(APPEND icon_images ${CMAKE_SOURCE_DIR}/art/rumbex-${size}.png)
  endif()
endforeach()
if(icon_images)
  qt_add_resources(rumbex_gui rumbex_icon PREFIX /rumbex BASE ${CMAKE_SOURCE_DIR}/art
                   FILES ${icon_images})
endif()

add_executable(rumbex)
target_link_libraries(rumbex PRIVATE rumbex_gui platform_mfc_main)
install(TARGETS rumbex RUNTIME DESTINATION bin)
