# Run by cmake --install (Install.cmake sets the RUMBEX_ variables): writes the desktop entries
# with the programs' full installed paths and installs them. The menu's entry starts the title
# card; the one for files ("Abrir con", a file manager's double click) starts the converter on
# the file, and declares the types it opens.

foreach(dir BINDIR DATADIR)
  if(NOT IS_ABSOLUTE "${RUMBEX_${dir}}")
    set(RUMBEX_${dir} "${CMAKE_INSTALL_PREFIX}/${RUMBEX_${dir}}")
  endif()
endforeach()

# The Exec line's quoting: a path with a reserved character goes in double quotes, with '"', '`',
# '$' and '\' escaped; then '\' is escaped once more, as in every string value, and '%' doubled.
function(rumbex_install_entry program entry_in entry_out)
  set(exec "${RUMBEX_BINDIR}/${program}")
  if(exec MATCHES "[ \t\"'\\\\<>~|&;$*?#()`]")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
    set(exec "\"${exec}\"")
  endif()
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "%" "%%" RUMBEX_EXEC "${exec}")
  configure_file("${entry_in}" "${entry_out}" @ONLY)
  file(INSTALL "${entry_out}" DESTINATION "${RUMBEX_DATADIR}/applications")
endfunction()

rumbex_install_entry(portada "${RUMBEX_DESKTOP_IN}" "${RUMBEX_DESKTOP_OUT}")
rumbex_install_entry(rumbex "${RUMBEX_FILES_DESKTOP_IN}" "${RUMBEX_FILES_DESKTOP_OUT}")
