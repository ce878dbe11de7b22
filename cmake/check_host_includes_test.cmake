# The check of check_host_includes.cmake on small trees of its own: each case a tree and
# what the check must say of it.
#
#   cmake -DGLIMRA_SOURCE_DIR=<source tree> -DWORK_DIR=<scratch folder> -P check_host_includes_test.cmake
cmake_minimum_required(VERSION 3.25)

set(check "${GLIMRA_SOURCE_DIR}/cmake/check_host_includes.cmake")

set(case_folder "")
include("${GLIMRA_SOURCE_DIR}/cmake/include_check_test.cmake")

expect_check(plain_headers keeps
  tests/x11/test_a.cpp "#include <gtest/gtest.h>|#include \"display/sdl/plain.h\""
  platform/display/sdl/plain.h "#pragma once|#include <cstdint>|#include \"display/sdl/other.h\""
  platform/display/sdl/other.h "#pragma once|#include <string>")
expect_check(backend_sees_its_libraries keeps
  platform/display/sdl/window.cpp "#include <SDL.h>|#include <X11/Xlib.h>|#include <GL/gl.h>"
  platform/display/sdl/window.h "#include <SDL.h>")
expect_check(test_includes_sdl "tests/x11/test_b.cpp: includes <SDL.h>"
  tests/x11/test_b.cpp "#include <gtest/gtest.h>|#include <SDL.h>")
expect_check(test_includes_xlib "tests/x11/session.h: includes <X11/Xlib.h>"
  tests/x11/session.h "#pragma once|  #  include <X11/Xlib.h>")
expect_check(start_up_includes_gl "app/choice.cpp: includes <GL/gl.h>"
  app/choice.cpp "#include <GL/gl.h>")
expect_check(bench_includes_egl "bench/bench_x.cpp: includes <EGL/egl.h>"
  bench/bench_x.cpp "#include <EGL/egl.h>")
expect_check(platform_includes_xcb "platform/user/x.cpp: includes <xcb/xcb.h>"
  platform/user/x.cpp "#include <xcb/xcb.h>")
expect_check(backend_header_with_sdl "display/sdl/window.h includes <SDL.h>"
  tests/x11/test_c.cpp "#include \"display/sdl/window.h\""
  platform/display/sdl/window.h "#pragma once|#include <SDL.h>")
expect_check(backend_header_with_sdl_further_in "display/sdl/deep.h includes <X11/Xlib.h>"
  bench/bench_y.cpp "#include \"display/sdl/plain.h\""
  platform/display/sdl/plain.h "#include \"display/sdl/middle.h\""
  platform/display/sdl/middle.h "#include <vector>|#include \"display/sdl/deep.h\""
  platform/display/sdl/deep.h "#include <X11/Xlib.h>")
