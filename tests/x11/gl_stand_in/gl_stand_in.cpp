// The system's OpenGL library with what a test needs changed, named to SDL and glimra by
// SDL_OPENGL_LIBRARY. Everything is the system's own (its GLX entry points come from it,
// which this library needs), except:
// - GLIMRA_TEST_GL_RENDERER=NAME: the renderer's name (GL_RENDERER), so that OpenGL drawn
//   by the processor passes for a graphics processor's;
// - GLIMRA_TEST_GL_LOAD=MS, hang or crash: loading the library takes MS milliseconds,
//   never ends, or ends the process by SIGSEGV.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

constexpr unsigned GlRenderer = 0x1F01;

using GetString = const unsigned char* (*)(unsigned);
using GetProcAddress = void* (*)(const unsigned char*);

GetProcAddress SystemGetProcAddress() {
    static void* const library = dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL);
    static const auto function =
        library != nullptr
            ? reinterpret_cast<GetProcAddress>(dlsym(library, "glXGetProcAddressARB"))
            : nullptr;
    return function;
}

__attribute__((constructor)) void OnLoad() {
    const char* load = std::getenv("GLIMRA_TEST_GL_LOAD");
    if (load == nullptr) return;
    const std::string_view how = load;
    if (how == "crash") raise(SIGSEGV);
    if (how == "hang")
        for (;;) pause();
    usleep(static_cast<useconds_t>(std::atoi(load)) * 1000);
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) const unsigned char* glGetString(unsigned name) {
    const char* renderer = std::getenv("GLIMRA_TEST_GL_RENDERER");
    if (name == GlRenderer && renderer != nullptr)
        return reinterpret_cast<const unsigned char*>(renderer);
    static const auto system = reinterpret_cast<GetString>(
        SystemGetProcAddress()(reinterpret_cast<const unsigned char*>("glGetString")));
    return system(name);
}

__attribute__((visibility("default"))) void* glXGetProcAddressARB(const unsigned char* name) {
    if (std::strcmp(reinterpret_cast<const char*>(name), "glGetString") == 0)
        return reinterpret_cast<void*>(&glGetString);
    return SystemGetProcAddress()(name);
}

__attribute__((visibility("default"))) void* glXGetProcAddress(const unsigned char* name) {
    return glXGetProcAddressARB(name);
}
}
