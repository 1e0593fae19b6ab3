# What is installed beside the three programs: the desktop entries, the station file's type, the
# icon in the hicolor theme at every size art/make-art.sh draws, and the man pages. The programs
# install themselves.
include(GNUInstallDirs)

# The man pages carry the project's version; they are installed compressed, as Debian ships them.
# rumbex-cli's page takes its table of kinds from the table of kinds itself (cli/KindsManual.cpp),
# so its configured form keeps that table's placeholders.
foreach(placeholder RUMBEX_CLI_LAST_KIND RUMBEX_CLI_KINDS RUMBEX_CLI_POINT_VALUES)
  set(${placeholder} "@${placeholder}@")
endforeach()
set(rumbex_man_gz "")
foreach(page rumbex-cli.1 rumbex.1 portada.1)
  set(man ${CMAKE_BINARY_DIR}/man/${page})
  if(page STREQUAL "rumbex-cli.1")
    set(template ${CMAKE_BINARY_DIR}/man-templates/${page})
    configure_file(${CMAKE_SOURCE_DIR}/man/${page}.in ${template} @ONLY)
    add_custom_command(OUTPUT ${man}
      COMMAND cli_kinds_manual ${template} ${man}
      DEPENDS cli_kinds_manual ${template})
  else()
    configure_file(${CMAKE_SOURCE_DIR}/man/${page}.in ${man} @ONLY)
  endif()
  set(gz ${man}.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND gzip -9 -n -c ${man} > ${gz}
    DEPENDS ${man})
  list(APPEND rumbex_man_gz ${gz})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${rumbex_man_gz})
install(FILES ${rumbex_man_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

foreach(size 16 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/art/rumbex-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME rumbex.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/art/rumbex.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# A desktop starts the title card by the entry's Exec line and does not look in the install's
# bin/ unless it is on PATH, so the entry names portada by its full path. That path is known only
# when installing (cmake --install --prefix, or the package's /usr), so the entry is written then.
install(CODE "
  set(RUMBEX_DESKTOP_IN [[${CMAKE_SOURCE_DIR}/portada/rumbex.desktop.in]])
  set(RUMBEX_DESKTOP_OUT [[${CMAKE_BINARY_DIR}/rumbex.desktop]])
  set(RUMBEX_FILES_DESKTOP_IN [[${CMAKE_SOURCE_DIR}/rumbex/rumbex-archivo.desktop.in]])
  set(RUMBEX_FILES_DESKTOP_OUT [[${CMAKE_BINARY_DIR}/rumbex-archivo.desktop]])
  set(RUMBEX_BINDIR [[${CMAKE_INSTALL_BINDIR}]])
  set(RUMBEX_DATADIR [[${CMAKE_INSTALL_DATADIR}]])
")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/InstallDesktopEntry.cmake)

# The station file's type, for the file manager to offer the converter on it; Debian's
# shared-mime-info rebuilds its database when a package adds a file here.
install(FILES ${CMAKE_SOURCE_DIR}/rumbex/rumbex-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME rumbex.xml)
