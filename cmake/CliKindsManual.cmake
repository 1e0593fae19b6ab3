# Writes the manual page of rumbex-cli from its template with the table of conversion kinds that
# the built program prints in --help, so the kinds are written once (rumbex/core/ConversionKind.cpp).
# Run as a script after rumbex-cli is built:
#   cmake -DRUMBEX_CLI=<rumbex-cli> -DTEMPLATE=<page with the placeholders> -DOUTPUT=<page>
#         -P CliKindsManual.cmake
# It fills in
#   @RUMBEX_CLI_LAST_KIND@     the number of the last kind
#   @RUMBEX_CLI_KINDS@         each kind's number, name and selector item, in troff
#   @RUMBEX_CLI_POINT_VALUES@  each kind's point values, kinds with the same values together
foreach(variable RUMBEX_CLI TEMPLATE OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "CliKindsManual.cmake needs -D${variable}=")
  endif()
endforeach()

execute_process(COMMAND ${RUMBEX_CLI} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${RUMBEX_CLI} --help ended with ${status}")
endif()

# A text as troff reads it on a line of its own or in quotes: backslashes escaped, and a leading
# dot or apostrophe kept from being a request.
function(rumbex_troff_text out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The table's lines: "  <number> <name>  <selector item>  <values>", the columns padded with spaces.
# A CMake list does not split inside square brackets, as the usage has them.
string(REPLACE ";" "\\;" help "${help}")
string(REPLACE "[" "{" help "${help}")
string(REPLACE "]" "}" help "${help}")
string(REPLACE "\n" ";" help_lines "${help}")
set(RUMBEX_CLI_KINDS "")
set(RUMBEX_CLI_POINT_VALUES "")
set(count 0)
set(group_names "")
set(group_values "")
set(group_size 0)
# Adds the point values of the kinds gathered so far, as one entry.
macro(rumbex_add_point_values)
  if(group_size GREATER 0)
    if(RUMBEX_CLI_POINT_VALUES STREQUAL "")
      string(APPEND RUMBEX_CLI_POINT_VALUES ".TP 14\n")
    else()
      string(APPEND RUMBEX_CLI_POINT_VALUES "\n.TP\n")
    endif()
    if(group_size EQUAL 1)
      string(APPEND RUMBEX_CLI_POINT_VALUES ".B ${group_names}")
    else()
      string(APPEND RUMBEX_CLI_POINT_VALUES ".BR ${group_names}")
    endif()
    string(APPEND RUMBEX_CLI_POINT_VALUES "\n.I ${group_values}")
  endif()
endmacro()
foreach(line IN LISTS help_lines)
  if(NOT line MATCHES "^  ([0-9]+) ([a-z-]+) +([^ ].*[^ ])  +([A-Z_]+( [A-Z_]+)*)$")
    continue()
  endif()
  set(number ${CMAKE_MATCH_1})
  set(name ${CMAKE_MATCH_2})
  set(selector ${CMAKE_MATCH_3})
  set(values ${CMAKE_MATCH_4})
  if(NOT number EQUAL count)
    message(FATAL_ERROR "rumbex-cli --help: kind ${number} where ${count} was due")
  endif()
  math(EXPR count "${count} + 1")

  # A name is typed as it stands: its "-" are minus signs.
  string(REPLACE "-" "\\-" troff_name "${name}")
  # The selector's item, as a sentence.
  string(SUBSTRING "${selector}" 0 1 first)
  string(SUBSTRING "${selector}" 1 -1 rest)
  string(TOUPPER "${first}" first)
  rumbex_troff_text(sentence "${first}${rest}.")
  if(RUMBEX_CLI_KINDS STREQUAL "")
    string(APPEND RUMBEX_CLI_KINDS ".TP 14\n")
  else()
    string(APPEND RUMBEX_CLI_KINDS "\n.TP\n")
  endif()
  string(APPEND RUMBEX_CLI_KINDS ".BR ${number} \", \" ${troff_name}\n${sentence}")

  # Kinds that follow one another with the same values share an entry.
  if(group_size GREATER 0 AND values STREQUAL group_values)
    string(APPEND group_names " \", \" ${troff_name}")
    math(EXPR group_size "${group_size} + 1")
  else()
    rumbex_add_point_values()
    set(group_names "${troff_name}")
    set(group_values "${values}")
    set(group_size 1)
  endif()
endforeach()
rumbex_add_point_values()
if(count EQUAL 0)
  message(FATAL_ERROR "rumbex-cli --help prints no table of kinds")
endif()
math(EXPR RUMBEX_CLI_LAST_KIND "${count} - 1")

configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
# configure_file leaves an unchanged page as it was; the build takes the page's time as its own.
file(TOUCH ${OUTPUT})
