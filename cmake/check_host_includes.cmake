# SDL, Xlib and OpenGL belong to the sdl backend alone: no file outside
# platform/display/sdl includes their headers, nor a header of the backend's that does,
# directly or through the backend's other headers.
#
#   cmake -DGLIMRA_SOURCE_DIR=<tree> [-DGLIMRA_STAMP=<file>] -P check_host_includes.cmake
#
# Fails naming each offending include; writes the stamp file when the tree keeps the rule.
cmake_minimum_required(VERSION 3.25)

set(host_header "^(SDL|X11/|GL/|GLES|EGL|xcb)")
set(backend_dir "platform/display/sdl")

include("${CMAKE_CURRENT_LIST_DIR}/include_scan.cmake")

# The host header that `header` (a path under platform/, as "display/sdl/x.h") brings in,
# itself or through the backend's headers it includes; empty when none.
function(host_header_through header out)
  set(seen "")
  set(pending "${header}")
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen "${current}")
    set(path "${GLIMRA_SOURCE_DIR}/platform/${current}")
    if(NOT EXISTS "${path}")
      continue()
    endif()
    included_headers("${path}" names)
    foreach(name IN LISTS names)
      if(name MATCHES "${host_header}")
        set(${out} "${current} includes <${name}>" PARENT_SCOPE)
        return()
      endif()
      if(name MATCHES "^display/sdl/")
        list(APPEND pending "${name}")
      endif()
    endforeach()
  endwhile()
  set(${out} "" PARENT_SCOPE)
endfunction()

set(sources "")
foreach(dir app src platform tests bench)
  file(GLOB_RECURSE found "${GLIMRA_SOURCE_DIR}/${dir}/*.cpp" "${GLIMRA_SOURCE_DIR}/${dir}/*.h")
  list(APPEND sources ${found})
endforeach()

set(faults "")
foreach(source IN LISTS sources)
  file(RELATIVE_PATH relative "${GLIMRA_SOURCE_DIR}" "${source}")
  if(relative MATCHES "^${backend_dir}/")
    continue()
  endif()
  included_headers("${source}" names)
  foreach(name IN LISTS names)
    if(name MATCHES "${host_header}")
      list(APPEND faults "${relative}: includes <${name}>")
    elseif(name MATCHES "^display/sdl/")
      host_header_through("${name}" through)
      if(through)
        list(APPEND faults "${relative}: includes ${name}, and ${through}")
      endif()
    endif()
  endforeach()
endforeach()

report_faults("${faults}" "Only ${backend_dir} may see SDL, Xlib or OpenGL; reach them \
through its headers of plain types (its testing/ folder has the tests' ones)")
