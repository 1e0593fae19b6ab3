# make windows-package: the Windows build's setup (rumbex-<version>-win64-setup.exe, made by
# makensis from cmake/windows/NSIS.template.in) and a portable zip (rumbex-<version>-win64.zip).
# Both hold the same files in one flat folder: the programs side by side, so the title card finds
# the converter beside it, the user's guide, which F1 looks for beside the program, and the licence
# as a text file Windows opens. The programs are those this build makes, so a program added to the
# Windows build is packaged as soon as its target exists.
set(rumbex_windows_component rumbex_windows)
set(rumbex_windows_programs "")
foreach(program portada rumbex rumbex-cli)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION . COMPONENT ${rumbex_windows_component})
    list(APPEND rumbex_windows_programs ${program})
  endif()
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/doc/rumbex.html DESTINATION .
        COMPONENT ${rumbex_windows_component})
# The licence with Windows line ends, so every editor shows its lines.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)
file(READ ${CMAKE_SOURCE_DIR}/LICENSE rumbex_license)
# Its copyright line is the setup's copyright too.
string(REGEX MATCH "Copyright \\(c\\) [^\n]+" CPACK_RUMBEX_COPYRIGHT "${rumbex_license}")
string(REPLACE "\n" "\r\n" rumbex_license "${rumbex_license}")
set(rumbex_license_txt ${CMAKE_BINARY_DIR}/windows/LICENSE.txt)
file(WRITE ${rumbex_license_txt} "${rumbex_license}")
install(FILES ${rumbex_license_txt} DESTINATION . COMPONENT ${rumbex_windows_component})

# Only the rules above go into the packages: rules written for the Linux tree (bin/, share/) are
# not theirs.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};rumbex;${rumbex_windows_component};/")
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME rumbex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Desarrolladores de rumbex")
set(CPACK_PACKAGE_FILE_NAME rumbex-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY rumbex)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY rumbex)
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${rumbex_license_txt})
# The application icon that the build makes for the programs (cmake/WindowsResources.cmake).
set(CPACK_RUMBEX_ICON ${rumbex_icon_file})
# The setup's name ends in -setup (cmake/windows/PackageOptions.cmake); its script is ours.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/windows/PackageOptions.cmake)
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/windows)

# What the setup's script needs to know of this build: a 64-bit Unicode setup, for 64-bit programs
# (it starts also where Windows has no 32-bit layer, as in a 64-bit Wine), the version in four
# parts for its version block, the program the Start-menu entry starts, the one whose icon the
# list of installed programs shows and the one that opens files.
# (The values hold no spaces: cpack's configuration file keeps no quotes.)
set(rumbex_version_4 ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
string(APPEND rumbex_version_4 .${PROJECT_VERSION_PATCH}.${PROJECT_VERSION_TWEAK})
set(rumbex_nsis_defines "Target amd64-unicode" "!define RUMBEX_VERSION_4 ${rumbex_version_4}")
list(GET rumbex_windows_programs 0 rumbex_icon_program)
list(APPEND rumbex_nsis_defines "!define RUMBEX_ICON_PROGRAM ${rumbex_icon_program}.exe")
if(portada IN_LIST rumbex_windows_programs)
  list(APPEND rumbex_nsis_defines "!define RUMBEX_START_PROGRAM portada.exe")
endif()
# The converter, where the build has it, is what "Abrir con Rumbex" starts on a .dat or .csv file.
if(rumbex IN_LIST rumbex_windows_programs)
  list(APPEND rumbex_nsis_defines "!define RUMBEX_OPEN_PROGRAM rumbex.exe")
endif()
list(JOIN rumbex_nsis_defines "\n" CPACK_NSIS_DEFINES)

include(CPack)
