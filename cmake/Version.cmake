# The version is written once, in the project() line of the top CMakeLists.txt. The programs read
# it from a generated header; link rumbex_version to include it ("RumbexVersion.h").
configure_file(${CMAKE_CURRENT_LIST_DIR}/RumbexVersion.h.in
               ${CMAKE_BINARY_DIR}/generated/RumbexVersion.h @ONLY)
add_library(rumbex_version INTERFACE)
target_include_directories(rumbex_version INTERFACE ${CMAKE_BINARY_DIR}/generated)
