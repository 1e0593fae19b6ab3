# make package: a Debian package of the three programs, their man pages, the desktop entry and the
# icons, installed under /usr. Its dependencies on the runtime libraries (Qt 6, GeographicLib, the
# C++ library) are read from the programs by dpkg-shlibdeps, so they name exactly what is linked.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rumbex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(RUMBEX_PACKAGE_MAINTAINER "Mantenedores de rumbex <rumbex@example.org>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT "${RUMBEX_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Conversión de coordenadas geodésicas, UTM y TME sobre el elipsoide GRS80")
# The long description, in lines as a package manager shows them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "rumbex convierte coordenadas de levantamientos entre geodésicas (grados,"
  "minutos y segundos), UTM (zonas 11 a 16) y una cuadrícula Transversa de"
  "Mercator sobre el meridiano central que se elija (TME), un punto o archivos"
  "de datos completos. Trae el programa con ventana (rumbex), su portada"
  "(portada) y rumbex-cli para guiones.")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt draws no window without its platform plugins; its Spanish texts are the translations'.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

# What Debian asks of every package: the licence as /usr/share/doc/rumbex/copyright, in the
# machine-readable format, and the package's own changelog beside it as changelog.Debian.gz. The
# package is revision 1 of the project's version (1.0.0.1-1): a version without a revision would
# make it a native package, whose changelog has another name.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(rumbex_deb_version ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)
file(READ ${CMAKE_SOURCE_DIR}/LICENSE rumbex_license)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" rumbex_license_line "${rumbex_license}")
set(rumbex_copyright "${CMAKE_MATCH_1}")
# The licence's text is what follows its copyright line, each line indented by one space and each
# empty line written as " .", as a field's continuation lines are.
string(REGEX REPLACE "^.*Copyright \\(c\\) [^\n]+\n" "" rumbex_license_text "${rumbex_license}")
string(STRIP "${rumbex_license_text}" rumbex_license_text)
string(REPLACE "\n\n" "\n.\n" rumbex_license_text "${rumbex_license_text}")
string(REPLACE "\n" "\n " rumbex_license_text "${rumbex_license_text}")
set(rumbex_debian_doc ${CMAKE_BINARY_DIR}/debian)
file(WRITE ${rumbex_debian_doc}/copyright
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: rumbex\n"
  "\n"
  "Files: *\n"
  "Copyright: ${rumbex_copyright}\n"
  "License: MIT\n"
  " ${rumbex_license_text}\n")

# One entry, for the version being packaged, dated when the build was configured (or at
# SOURCE_DATE_EPOCH, for a reproducible build).
string(TIMESTAMP rumbex_deb_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE ${rumbex_debian_doc}/changelog.Debian
  "rumbex (${rumbex_deb_version}) bookworm; urgency=medium\n"
  "\n"
  "  * Paquete de rumbex ${PROJECT_VERSION} para Debian 12.\n"
  "\n"
  " -- ${RUMBEX_PACKAGE_MAINTAINER}  ${rumbex_deb_date}\n")
add_custom_command(OUTPUT ${rumbex_debian_doc}/changelog.Debian.gz
  COMMAND gzip -9 -n -f -k ${rumbex_debian_doc}/changelog.Debian
  DEPENDS ${rumbex_debian_doc}/changelog.Debian)
add_custom_target(debian_changelog ALL DEPENDS ${rumbex_debian_doc}/changelog.Debian.gz)

# rumbex-cli is linked statically on purpose (cli/CMakeLists.txt: a point call starts in a third
# of the time), which lintian reports unless the package says so.
file(WRITE ${rumbex_debian_doc}/lintian-overrides
  "# rumbex-cli is linked statically so that a point call starts as fast as a process can.\n"
  "rumbex: statically-linked-binary [usr/bin/rumbex-cli]\n")

# These belong to the .deb alone: CPack's staging install adds them, cmake --install does not.
file(CONFIGURE OUTPUT ${rumbex_debian_doc}/InstallDebianDoc.cmake CONTENT [[
file(INSTALL "@rumbex_debian_doc@/copyright" "@rumbex_debian_doc@/changelog.Debian.gz"
     DESTINATION "@CPACK_PACKAGING_INSTALL_PREFIX@/share/doc/rumbex"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(INSTALL "@rumbex_debian_doc@/lintian-overrides"
     DESTINATION "@CPACK_PACKAGING_INSTALL_PREFIX@/share/lintian/overrides"
     RENAME rumbex FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
]] @ONLY)
set(CPACK_INSTALL_SCRIPTS ${rumbex_debian_doc}/InstallDebianDoc.cmake)

include(CPack)
