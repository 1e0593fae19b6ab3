# 64-bit Windows programs built on Debian with mingw-w64 (POSIX threads). Each .exe carries the
# GCC runtime, the C++ library and winpthread inside it, so it runs with no DLL beside it.
# RUMBEX_WINDOWS_DEPS names the folder where the Windows builds of GeographicLib and GoogleTest
# are installed (scripts/windows-deps.sh makes it).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(rumbex_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${rumbex_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${rumbex_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${rumbex_mingw}-windres)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

set(CMAKE_FIND_ROOT_PATH /usr/${rumbex_mingw} ${RUMBEX_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
