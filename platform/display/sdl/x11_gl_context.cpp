/*
 * Gives an X11 window that SDL has already made an OpenGL context, through GLX functions looked up
 * at run time. LoadGlxLibrary fills a table of them, which MakeX11GlContext passes to the context;
 * `create` then checks the window's own visual, makes the context and binds it. Creating and
 * destroying the context run under an XErrorTrap, so that a refusal by the X server becomes a
 * count instead of the end of the process. Where no context can be had, the caller gets null and a
 * reason in `why`.
 */
#include "display/sdl/x11_gl_context.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <string_view>
#include <type_traits>

namespace glimra {

namespace {

// GLX's own values.
constexpr int GlxUseGl = 1;
constexpr int GlxRgba = 4;
constexpr int GlxDoubleBuffer = 5;

struct GlxContextRecord;
using GlxContextHandle = GlxContextRecord*;

// Xlib's error handler has no place for a context: errors are counted here, and a trap
// knows the count it started at.
std::atomic<unsigned long> xErrors{0};

int CountXError(Display*, XErrorEvent*) {
    xErrors.fetch_add(1);
    return 0;
}

// Requests made while it lives that X refuses end nothing: they are counted. Errors of
// earlier requests reach the handler they were made under.
class XErrorTrap {
public:
    explicit XErrorTrap(Display* display) : display_(display) {
        XSync(display_, False);
        previous_ = XSetErrorHandler(CountXError);
        // The count only grows, so a trap compares instead of resetting: begun at 3, it reports a
        // refusal once the count is 4.
        before_ = xErrors.load();
    }
    ~XErrorTrap() {
        // X errors arrive some time after their request. Without this round trip, one caused under
        // the trap could reach the former handler, and Xlib's default one ends the process.
        XSync(display_, False);
        XSetErrorHandler(previous_);
    }
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    // Whether X refused anything so far.
    bool refused() {
        // Until the server has answered for the requests made so far, an unchanged count proves
        // nothing.
        XSync(display_, False);
        return xErrors.load() != before_;
    }

private:
    Display* display_;
    XErrorHandler previous_ = nullptr;
    unsigned long before_ = 0;
};

}  // namespace

class GlxLibrary {
public:
    Bool (*queryExtension)(Display*, int*, int*) = nullptr;
    int (*getConfig)(Display*, XVisualInfo*, int, int*) = nullptr;
    GlxContextHandle (*createContext)(Display*, XVisualInfo*, GlxContextHandle, Bool) = nullptr;
    void (*destroyContext)(Display*, GlxContextHandle) = nullptr;
    Bool (*makeCurrent)(Display*, XID, GlxContextHandle) = nullptr;
    void (*swapBuffers)(Display*, XID) = nullptr;
    const char* (*queryExtensionsString)(Display*, int) = nullptr;
    void* (*getProcAddress)(const unsigned char*) = nullptr;
};

std::shared_ptr<const GlxLibrary> LoadGlxLibrary(std::string& why) {
    const char* named = std::getenv("SDL_OPENGL_LIBRARY");
    // A variable that is set but empty counts as not set.
    const char* path = named != nullptr && *named != '\0' ? named : "libGL.so.1";
    void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        // dlerror can give null, which must not be added to a std::string.
        const char* reason = dlerror();
        why =
            std::string("cannot load ") + path + ": " + (reason != nullptr ? reason : "no reason");
        return nullptr;
    }
    auto library = std::make_shared<GlxLibrary>();
    bool complete = true;
    // Looks up one function and casts it to the type of the member it fills. Only the first name
    // missing is reported: if both glXSwapBuffers and glXGetProcAddressARB are absent, `why` names
    // glXSwapBuffers.
    auto find = [&](auto& function, const char* name) {
        function =
            reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
        if (function == nullptr && complete) {
            complete = false;
            why = std::string(path) + " lacks " + name;
        }
    };
    find(library->queryExtension, "glXQueryExtension");
    find(library->getConfig, "glXGetConfig");
    find(library->createContext, "glXCreateContext");
    find(library->destroyContext, "glXDestroyContext");
    find(library->makeCurrent, "glXMakeCurrent");
    find(library->swapBuffers, "glXSwapBuffers");
    find(library->queryExtensionsString, "glXQueryExtensionsString");
    find(library->getProcAddress, "glXGetProcAddressARB");
    // Left loaded either way: what a driver started when it loaded stays.
    if (!complete) return nullptr;
    return library;
}

namespace {

class X11GlContext final : public GlContext {
public:
    X11GlContext(std::shared_ptr<const GlxLibrary> library, SDL_Window* sdlWindow, Display* display,
                 Window window)
        : library_(std::move(library)), sdlWindow_(sdlWindow), display_(display), window_(window) {}
    ~X11GlContext() override {
        // After a failed `create` there is nothing to undo.
        if (context_ == nullptr) return;
        XErrorTrap trap(display_);
        // GLX puts off destroying a context while it is current, so it is unbound first.
        library_->makeCurrent(display_, None, nullptr);
        library_->destroyContext(display_, context_);
    }
    X11GlContext(const X11GlContext&) = delete;
    X11GlContext& operator=(const X11GlContext&) = delete;

    bool create(std::string& why);

    void makeCurrent() override { library_->makeCurrent(display_, window_, context_); }
    void swap() override { library_->swapBuffers(display_, window_); }
    void keepInStepWithRefresh() override;
    // X11 has no pixels of another size than the window's.
    void drawableSize(int& width, int& height) const override {
        SDL_GetWindowSize(sdlWindow_, &width, &height);
    }
    void* procAddress(const char* name) const override {
        return library_->getProcAddress(reinterpret_cast<const unsigned char*>(name));
    }

private:
    std::shared_ptr<const GlxLibrary> library_;
    SDL_Window* sdlWindow_;
    // SDL owns the display and the window. The destructor still makes requests on the display, so
    // this object has to go before SDL closes it.
    Display* display_;
    Window window_;
    GlxContextHandle context_ = nullptr;
};

bool X11GlContext::create(std::string& why) {
    int errorBase = 0;
    int eventBase = 0;
    if (!library_->queryExtension(display_, &errorBase, &eventBase)) {
        why = "the X server has no GLX";
        return false;
    }
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window_, &attributes) == 0) {
        why = "the window's attributes cannot be read";
        return false;
    }
    XVisualInfo wanted{};
    // A context can be bound only to a window with a matching visual. The window exists already,
    // so its own visual is looked up by id and screen instead of a new one being chosen.
    wanted.visualid = XVisualIDFromVisual(attributes.visual);
    wanted.screen = XScreenNumberOfScreen(attributes.screen);
    int count = 0;
    XVisualInfo* visual =
        XGetVisualInfo(display_, VisualIDMask | VisualScreenMask, &wanted, &count);
    if (visual == nullptr) {
        why = "the window's visual is not known";
        return false;
    }
    auto config = [&](int attribute) {
        int value = 0;
        // glXGetConfig returns 0 on success, so an attribute counts only if the call worked and
        // its value is not zero.
        return library_->getConfig(display_, visual, attribute, &value) == 0 && value != 0;
    };
    if (!config(GlxUseGl) || !config(GlxRgba) || !config(GlxDoubleBuffer)) {
        XFree(visual);
        why = "the window's visual has no double-buffered OpenGL";
        return false;
    }
    // Begun before the context is made and kept until the return, so it also covers the clean-up
    // after a failure.
    XErrorTrap trap(display_);
    // The null handle means that no objects are shared with another context; True asks for direct
    // rendering.
    context_ = library_->createContext(display_, visual, nullptr, True);
    XFree(visual);
    // A handle can come back although the server refused the request, so a non-null one is not
    // enough. `refused` is asked last, to take in the errors of both creating and binding.
    const bool bound = context_ != nullptr && library_->makeCurrent(display_, window_, context_) &&
                       !trap.refused();
    if (bound) return true;
    why = "OpenGL cannot draw into the window";
    if (context_ != nullptr) {
        library_->makeCurrent(display_, None, nullptr);
        library_->destroyContext(display_, context_);
        // Cleared so that the destructor does not destroy it a second time.
        context_ = nullptr;
    }
    return false;
}

// Asks for one swap per refresh through the first of three extensions that the display lists, and
// changes nothing if it lists none. The context must be current by then, because the MESA and SGI
// functions take no window and act on the current context. The list is checked first because
// glXGetProcAddressARB may give a pointer even for a function that is not supported.
void X11GlContext::keepInStepWithRefresh() {
    const int screen = DefaultScreen(display_);
    const char* extensions = library_->queryExtensionsString(display_, screen);
    const std::string_view names = extensions != nullptr ? extensions : "";
    // Matches whole names only. GLX_EXT_swap_control is also the start of
    // GLX_EXT_swap_control_tear: found there at 0, it ends at 20, where an underscore stands
    // instead of a space, so the search goes on from 1.
    auto has = [&](std::string_view name) {
        for (std::size_t at = names.find(name); at != std::string_view::npos;
             at = names.find(name, at + 1)) {
            const std::size_t end = at + name.size();
            if ((at == 0 || names[at - 1] == ' ') && (end == names.size() || names[end] == ' '))
                return true;
        }
        return false;
    };
    if (has("GLX_EXT_swap_control")) {
        if (auto set =
                reinterpret_cast<void (*)(Display*, XID, int)>(procAddress("glXSwapIntervalEXT"))) {
            // This function names the window in its request, which the server may refuse; the
            // frames then go on without the interval.
            XErrorTrap trap(display_);
            set(display_, window_, 1);
        }
    } else if (has("GLX_MESA_swap_control")) {
        if (auto set = reinterpret_cast<int (*)(unsigned)>(procAddress("glXSwapIntervalMESA")))
            set(1);
    } else if (has("GLX_SGI_swap_control")) {
        if (auto set = reinterpret_cast<int (*)(int)>(procAddress("glXSwapIntervalSGI"))) set(1);
    }
}

}  // namespace

std::unique_ptr<GlContext> MakeX11GlContext(std::shared_ptr<const GlxLibrary> library,
                                            SDL_Window* window, std::string& why) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        why = "not an X window";
        return nullptr;
    }
    auto context = std::make_unique<X11GlContext>(std::move(library), window, info.info.x11.display,
                                                  info.info.x11.window);
    // On failure `create` has already released what it made, so dropping the object here leaves
    // SDL's window as it was.
    if (!context->create(why)) return nullptr;
    return context;
}

}  // namespace glimra
