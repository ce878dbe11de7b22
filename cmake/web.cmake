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
find_package(Threads REQUIRED)

# The run ends from inside a message loop by an exception (RunAborted).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The platform, a library a layer as in the program (platform/CMakeLists.txt); the page
# leaves out the sdl backend, the video encoders and the x86 pixel paths.
add_subdirectory(${PROJECT_SOURCE_DIR}/platform ${CMAKE_BINARY_DIR}/platform)

file(GLOB_RECURSE GLIMRA_MODULE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp)
add_library(glimra_module STATIC ${GLIMRA_MODULE_SOURCES})
target_include_directories(glimra_module PUBLIC ${PROJECT_SOURCE_DIR}/src
  ${PROJECT_SOURCE_DIR}/platform/include)
target_link_libraries(glimra_module PRIVATE glimra_warnings)

add_subdirectory(${PROJECT_SOURCE_DIR}/platform/display/web ${CMAKE_BINARY_DIR}/web)
# The still frames are PNG files; the layers below keep libpng to themselves.
target_link_libraries(glimra_web PRIVATE PNG::PNG)

file(GLOB GLIMRA_APP_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/app/*.cpp)
list(FILTER GLIMRA_APP_SOURCES EXCLUDE REGEX "app/main\\.cpp$")
add_library(glimra_app STATIC ${GLIMRA_APP_SOURCES})
target_include_directories(glimra_app PUBLIC ${PROJECT_SOURCE_DIR}/app)
target_link_libraries(glimra_app PUBLIC glimra_module glimra_platform glimra_headless
  PRIVATE glimra_web glimra_warnings)

add_subdirectory(${PROJECT_SOURCE_DIR}/app/web ${CMAKE_BINARY_DIR}/page_build)
