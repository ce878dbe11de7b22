# The platform's layers include only down:
#
#   kernel < gdi < display < user < runtime < the platform itself
#
# A layer's files are those of its folder under platform/; display is platform/display
# without its subfolders, plus display/pixels and display/shared; each other folder display/NAME is a
# backend, a leaf over the display layer that no other layer includes. The platform itself
# is platform.h and platform.cpp, and every API entry file (api_*.cpp) of a layer, which
# finds the one instance through it. Everyone may include the Windows API
# (platform/include), the plain types at the top of platform/ and the host's facts
# (runtime/exit_code.h, runtime/host_signals.h). USER and the run control still reach
# the platform's services through platform.h, handed to them by whoever made them.
#
# Only the platform itself calls Platform::current(): every other part is handed what it
# needs, so that nothing below the entry points finds its way up by itself.
#
#   cmake -DGLIMRA_SOURCE_DIR=<tree> [-DGLIMRA_STAMP=<file>] -P check_layers.cmake
#
# Fails naming each include of a layer above the includer's and each call of the instance
# outside the platform itself; writes the stamp file when the tree keeps the rule.
cmake_minimum_required(VERSION 3.25)

set(ranks base=0 kernel=1 gdi=2 display=3 backend=4 user=5 runtime=6 platform=7)
set(plain_headers rect.h failures.h platform_config.h runtime/exit_code.h runtime/host_signals.h)
# Layers that may still include platform.h outside their API entry files.
set(reach_platform user runtime)

function(rank_of layer out)
  foreach(entry IN LISTS ranks)
    if(entry MATCHES "^${layer}=([0-9]+)$")
      set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no layer ${layer}")
endfunction()

# The layer of `relative` (a path under platform/), and for a backend its folder.
function(layer_of relative out_layer out_backend)
  set(backend "")
  get_filename_component(name "${relative}" NAME)
  if(relative MATCHES "^include/" OR relative IN_LIST plain_headers)
    set(layer base)
  elseif(relative MATCHES "^platform\\.(h|cpp)$" OR name MATCHES "^api_.*\\.cpp$")
    set(layer platform)
  elseif(relative MATCHES "^(kernel|gdi|user|runtime)/")
    set(layer ${CMAKE_MATCH_1})
  elseif(relative MATCHES "^display/(pixels|shared)/" OR relative MATCHES "^display/[^/]+$")
    set(layer display)
  elseif(relative MATCHES "^(display/[^/]+)/")
    set(layer backend)
    set(backend ${CMAKE_MATCH_1})
  else()
    set(layer base)
  endif()
  set(${out_layer} ${layer} PARENT_SCOPE)
  set(${out_backend} "${backend}" PARENT_SCOPE)
endfunction()

include("${CMAKE_CURRENT_LIST_DIR}/include_scan.cmake")
set(root "${GLIMRA_SOURCE_DIR}/platform")
file(GLOB_RECURSE sources "${root}/*.cpp" "${root}/*.h")

set(faults "")
foreach(source IN LISTS sources)
  file(RELATIVE_PATH relative "${root}" "${source}")
  layer_of("${relative}" layer backend)
  rank_of(${layer} rank)
  included_headers("${source}" names QUOTED)
  foreach(name IN LISTS names)
    # Only the platform's own headers, named from platform/ or platform/include.
    if(NOT EXISTS "${root}/${name}" OR EXISTS "${root}/include/${name}")
      continue()
    endif()
    layer_of("${name}" included included_backend)
    rank_of(${included} included_rank)
    set(fault "")
    if(included STREQUAL "backend")
      if(NOT included_backend STREQUAL backend)
        set(fault "a backend's header, which no other part of the platform includes")
      endif()
    elseif(included_rank GREATER rank)
      if(NOT (included STREQUAL "platform" AND layer IN_LIST reach_platform))
        set(fault "a header of ${included}, a layer above ${layer}")
      endif()
    endif()
    if(fault)
      list(APPEND faults "platform/${relative} (${layer}) includes ${name}: ${fault}")
    endif()
  endforeach()
  if(NOT layer STREQUAL "platform")
    file(STRINGS "${source}" calls REGEX "Platform::current")
    list(FILTER calls EXCLUDE REGEX "^[ \t]*//")
    if(calls)
      list(APPEND faults "platform/${relative} (${layer}) calls Platform::current(), which only \
the API entry files and the start-up call")
    endif()
  endif()
endforeach()

report_faults("${faults}" "A layer of the platform includes only the layers below it \
(cmake/check_layers.cmake)")
