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

include(CPack)
