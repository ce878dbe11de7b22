# The web page: the module, the platform and the start-up compiled by emscripten, shown
# by the web backend in a canvas. Included by the top-level CMakeLists.txt with GLIMRA_WEB.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "GLIMRA_WEB builds with emscripten: use scripts/web.sh build DIR")
endif()

# FreeType, libpng and zlib as scripts/web.sh built them from Debian's sources.
list(APPEND CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH})
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(Freetype REQUIRED)

# The run ends from inside a message loop by an exception (RunAborted).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

file(GLOB_RECURSE GLIMRA_PLATFORM_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/*.cpp)
list(FILTER GLIMRA_PLATFORM_SOURCES EXCLUDE REGEX "platform/display/(sdl|web|wayland)/")
# No FFmpeg or libwebp on the page, and no x86 instructions in WebAssembly.
list(FILTER GLIMRA_PLATFORM_SOURCES EXCLUDE REGEX
  "platform/display/headless/(ffmpeg_video|webp_video|video_encoder_library)\\.cpp$")
list(FILTER GLIMRA_PLATFORM_SOURCES EXCLUDE REGEX
  "platform/display/pixels/slot_conversion_(sse2|avx2|avx512vbmi)\\.cpp$")
add_library(glimra_platform STATIC ${GLIMRA_PLATFORM_SOURCES})
target_include_directories(glimra_platform PUBLIC ${PROJECT_SOURCE_DIR}/platform/include
  ${PROJECT_SOURCE_DIR}/platform)
target_link_libraries(glimra_platform PUBLIC PNG::PNG Freetype::Freetype PRIVATE glimra_warnings)
# The page's files live where the native program looks for them: the fonts in Debian's
# folder, the help file in the data folder.
target_compile_definitions(glimra_platform PRIVATE
  GLIMRA_LIB_DIR="/lib/glimra" GLIMRA_BUILD_LIB_DIR="/lib/glimra")
target_compile_definitions(glimra_platform PUBLIC
  GLIMRA_VERSION="${PROJECT_VERSION}" GLIMRA_DATA_DIR="/share/glimra"
  GLIMRA_SOURCE_DATA_DIR="/share/glimra")

file(GLOB_RECURSE GLIMRA_MODULE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp)
add_library(glimra_module STATIC ${GLIMRA_MODULE_SOURCES})
target_include_directories(glimra_module PUBLIC ${PROJECT_SOURCE_DIR}/src
  ${PROJECT_SOURCE_DIR}/platform/include)
target_link_libraries(glimra_module PRIVATE glimra_warnings)

add_subdirectory(${PROJECT_SOURCE_DIR}/platform/display/web ${CMAKE_BINARY_DIR}/web)

file(GLOB GLIMRA_APP_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/app/*.cpp)
list(FILTER GLIMRA_APP_SOURCES EXCLUDE REGEX "app/main\\.cpp$")
add_library(glimra_app STATIC ${GLIMRA_APP_SOURCES})
target_include_directories(glimra_app PUBLIC ${PROJECT_SOURCE_DIR}/app)
target_link_libraries(glimra_app PUBLIC glimra_module glimra_platform PRIVATE glimra_web
  glimra_warnings)

add_subdirectory(${PROJECT_SOURCE_DIR}/app/web ${CMAKE_BINARY_DIR}/page_build)
