# What the include checks share: reading a file's includes and failing with the list of
# faults, or writing the stamp when there are none.

# The headers `file` includes, as written between the delimiters; with QUOTED only those
# between quotes, the tree's own.
function(included_headers file out)
  cmake_parse_arguments(PARSE_ARGV 2 scan "QUOTED" "" "")
  set(open "[<\"]")
  if(scan_QUOTED)
    set(open "\"")
  endif()
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*${open}")
  set(names "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*${open}([^>\"]+)[>\"].*$" "\\1" name "${line}")
    list(APPEND names "${name}")
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

# Fails with `heading` over the list `faults`, one a line; else writes GLIMRA_STAMP, if set.
function(report_faults faults heading)
  if(faults)
    list(JOIN faults "\n  " listed)
    message(FATAL_ERROR "${heading}:\n  ${listed}")
  endif()
  if(GLIMRA_STAMP)
    file(TOUCH "${GLIMRA_STAMP}")
  endif()
endfunction()

if(NOT GLIMRA_SOURCE_DIR)
  message(FATAL_ERROR "GLIMRA_SOURCE_DIR is not set")
endif()
