# Run by cmake --install (Install.cmake sets the RUMBEX_ variables): writes the desktop entry
# with the title card's full installed path and installs it.

foreach(dir BINDIR DATADIR)
  if(NOT IS_ABSOLUTE "${RUMBEX_${dir}}")
    set(RUMBEX_${dir} "${CMAKE_INSTALL_PREFIX}/${RUMBEX_${dir}}")
  endif()
endforeach()

# The Exec line's quoting: a path with a reserved character goes in double quotes, with '"', '`',
# '$' and '\' escaped; then '\' is escaped once more, as in every string value, and '%' doubled.
set(exec "${RUMBEX_BINDIR}/portada")
if(exec MATCHES "[ \t\"'\\\\<>~|&;$*?#()`]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" RUMBEX_EXEC "${exec}")

configure_file("${RUMBEX_DESKTOP_IN}" "${RUMBEX_DESKTOP_OUT}" @ONLY)
file(INSTALL "${RUMBEX_DESKTOP_OUT}" DESTINATION "${RUMBEX_DATADIR}/applications")
