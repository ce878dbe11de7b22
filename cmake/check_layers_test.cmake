# The check of check_layers.cmake on small trees of its own: each case a tree and what the
# check must say of it.
#
#   cmake -DGLIMRA_SOURCE_DIR=<source tree> -DWORK_DIR=<scratch folder> -P check_layers_test.cmake
cmake_minimum_required(VERSION 3.25)

set(check "${GLIMRA_SOURCE_DIR}/cmake/check_layers.cmake")

set(case_folder "platform/")
include("${GLIMRA_SOURCE_DIR}/cmake/include_check_test.cmake")

# Down is allowed, from every layer to every one below it and to the shared plain headers.
expect_check(each_layer_includes_down keeps
  include/win31.h "#pragma once"
  rect.h "#pragma once"
  kernel/clock.h "#pragma once|#include \"rect.h\"|#include \"win31.h\""
  gdi/surface.h "#pragma once|#include \"kernel/clock.h\""
  display/backend.h "#pragma once|#include \"gdi/surface.h\"|#include \"kernel/clock.h\""
  display/pixels/convert.cpp "#include \"display/backend.h\""
  user/window.cpp "#include \"display/backend.h\"|#include \"gdi/surface.h\""
  runtime/run.cpp "#include \"user/window.h\"|#include \"display/backend.h\""
  user/window.h "#pragma once"
  platform.cpp "#include \"runtime/run.h\""
  runtime/run.h "#pragma once")
expect_check(a_backend_sees_the_display_layer_its_own_folder_and_the_hosts_facts keeps
  display/backend.h "#pragma once"
  runtime/host_signals.h "#pragma once"
  runtime/exit_code.h "#pragma once"
  display/wayland/seat.h "#pragma once"
  display/wayland/backend.cpp "#include \"display/backend.h\"|#include \"display/wayland/seat.h\"|#include \"runtime/host_signals.h\"|#include \"runtime/exit_code.h\"")
expect_check(api_entry_files_and_user_reach_the_platform keeps
  platform.h "#pragma once"
  kernel/api_memory.cpp "#include \"platform.h\""
  gdi/api_gdi.cpp "#include \"platform.h\""
  user/controls/edit.cpp "#include \"platform.h\""
  runtime/run.cpp "#include \"platform.h\"")
# The one instance is found by the platform itself and the API entry files only; a comment
# may name it.
expect_check(the_entry_files_and_the_start_up_find_the_instance keeps
  platform.h "#pragma once|static Platform& current() { return *current_ }"
  platform.cpp "#include \"platform.h\"|Platform::current().run()"
  gdi/api_gdi.cpp "#include \"platform.h\"|HDC GetDC(HWND w) { return Platform::current().gdi().getDC(w) }"
  user/dialog/api_dialog_box.cpp "#include \"platform.h\"|  auto& platform = glimra::Platform::current()"
  user/look/look.cpp "// Fonts come from the GDI USER is handed, not from Platform::current().")
expect_check(a_user_part_finds_the_instance
  "platform/user/look/look.cpp (user) calls Platform::current()"
  platform.h "#pragma once"
  user/look/look.cpp "#include \"platform.h\"|HFONT DialogFont() {|    return Platform::current().gdi().dialogFont()|}")
expect_check(a_file_named_as_an_entry_only_at_its_end_finds_the_instance
  "platform/gdi/gdi_api.cpp (gdi) calls Platform::current()"
  gdi/gdi_api.cpp "int GetDeviceCaps(HDC dc, int i) { return Platform::current().gdi().caps(dc, i) }")
expect_check(a_backend_finds_the_instance
  "platform/display/sdl/sdl_backend.cpp (backend) calls Platform::current()"
  display/sdl/sdl_backend.cpp "std::string title = glimra::Platform::current().title()")
# Each planted include of a higher layer fails, named with both layers.
expect_check(gdi_includes_user
  "platform/gdi/gdi.cpp (gdi) includes user/user_system.h: a header of user, a layer above gdi"
  user/user_system.h "#pragma once"
  gdi/gdi.cpp "#include \"user/user_system.h\"")
expect_check(kernel_includes_gdi
  "platform/kernel/heap.h (kernel) includes gdi/surface.h: a header of gdi"
  gdi/surface.h "#pragma once"
  kernel/heap.h "#pragma once|  #  include \"gdi/surface.h\"")
expect_check(gdi_includes_the_display_layer
  "platform/gdi/screen.h (gdi) includes display/backend.h"
  display/backend.h "#pragma once"
  gdi/screen.h "#pragma once|#include \"display/backend.h\"")
expect_check(user_includes_runtime
  "platform/user/idle_wait.cpp (user) includes runtime/run_control.h: a header of runtime, a layer above user"
  runtime/run_control.h "#pragma once"
  user/idle_wait.cpp "#include \"runtime/run_control.h\"")
expect_check(gdi_reaches_the_platform_outside_its_api_files
  "platform/gdi/palette.cpp (gdi) includes platform.h: a header of platform, a layer above gdi"
  platform.h "#pragma once"
  gdi/palette.cpp "#include \"platform.h\"")
expect_check(a_backend_reaches_the_platform
  "platform/display/sdl/sdl_backend.cpp (backend) includes platform.h"
  platform.h "#pragma once"
  display/sdl/sdl_backend.cpp "#include \"platform.h\"")
expect_check(a_backend_includes_user
  "platform/display/headless/backend.cpp (backend) includes user/window.h: a header of user"
  user/window.h "#pragma once"
  display/headless/backend.cpp "#include \"user/window.h\"")
expect_check(runtime_includes_a_backend
  "platform/runtime/run_control.cpp (runtime) includes display/headless/png_writer.h: a backend's header"
  display/headless/png_writer.h "#pragma once"
  runtime/run_control.cpp "#include \"display/headless/png_writer.h\"")
expect_check(a_backend_includes_another
  "platform/display/web/canvas.cpp (backend) includes display/sdl/key_map.h: a backend's header"
  display/sdl/key_map.h "#pragma once"
  display/web/canvas.cpp "#include \"display/sdl/key_map.h\"")
expect_check(a_backend_includes_what_the_backends_share
  keeps
  display/shared/key_map.h "#pragma once"
  display/web/canvas.cpp "#include \"display/shared/key_map.h\"")
expect_check(the_display_layer_includes_a_backend
  "platform/display/compositor.h (display) includes display/headless/backend.h: a backend's header"
  display/headless/backend.h "#pragma once"
  display/compositor.h "#pragma once|#include \"display/headless/backend.h\"")
