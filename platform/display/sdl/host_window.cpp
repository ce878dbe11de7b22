#include "display/sdl/host_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "display/sdl/connection_loss.h"

namespace glimra {

namespace {

// Xlib's error handler has no place for a context: errors are counted here, and a
// window knows the count at which it was last fine.
std::atomic<unsigned long> xErrors{0};

int CountError(Display*, XErrorEvent*) {
    xErrors.fetch_add(1);
    return 0;
}

int EndOnLostConnection(Display*) { ExitAfterConnectionLoss(); }

std::string Hex(unsigned long id) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%lx", id);
    return text;
}

// A mask's lowest set bit and width.
bool ContiguousMask(unsigned long mask) {
    if (mask == 0) return false;
    while ((mask & 1) == 0) mask >>= 1;
    return (mask & (mask + 1)) == 0;
}

}  // namespace

struct HostWindow::Connection {
    Display* display = nullptr;
    Window window = 0;
    GC gc = nullptr;
    XImage* image = nullptr;
    // The pixels in memory shared with the server, which then reads them without their
    // going through the connection; unset when the server is on another machine or
    // refused.
    XShmSegmentInfo shared{};
    bool sharing = false;
    XErrorHandler previous = nullptr;
    XIOErrorHandler previousIo = nullptr;
    unsigned long errorsBefore = 0;

    // Makes `image` one in memory shared with the server; false when that cannot be.
    bool share(Visual* visual, int depth, int width, int height);

    ~Connection() {
        if (display == nullptr) return;
        if (sharing) {
            XShmDetach(display, &shared);
            XSync(display, False);
            shmdt(shared.shmaddr);
            image->data = nullptr;  // not Xlib's to free
        }
        if (image != nullptr) XDestroyImage(image);  // frees the pixels too
        if (gc != nullptr) XFreeGC(display, gc);
        // Closing sends nothing that names the window; errors still on the way land in
        // the counting handler, which goes only after.
        XCloseDisplay(display);
        XSetErrorHandler(previous);
        XSetIOErrorHandler(previousIo);
    }
};

std::unique_ptr<HostWindow> HostWindow::open(unsigned long id, std::string& error) {
    std::unique_ptr<HostWindow> window(new HostWindow());
    if (!window->setUp(id, error)) return nullptr;
    return window;
}

HostWindow::~HostWindow() { SDL_FreeSurface(canvas_); }

bool HostWindow::setUp(unsigned long id, std::string& error) {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        error = "a screen-saver host's window needs an X display, and DISPLAY is not set";
        return false;
    }
    const std::string where = std::string("DISPLAY=") + name;
    x_ = std::make_unique<Connection>();
    x_->display = XOpenDisplay(name);
    if (x_->display == nullptr) {
        error = "cannot open the X display " + where;
        return false;
    }
    Display* display = x_->display;
    x_->previous = XSetErrorHandler(CountError);
    x_->previousIo = XSetIOErrorHandler(EndOnLostConnection);
    const Window target = id != 0 ? id : DefaultRootWindow(display);
    const std::string what = id != 0 ? "the host's window " + Hex(id) : "the root window";

    const unsigned long before = xErrors.load();
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, target, &attributes) == 0 || xErrors.load() != before) {
        error = what + " does not exist on " + where;
        return false;
    }
    if (attributes.c_class == InputOnly || attributes.visual == nullptr ||
        attributes.visual->c_class != TrueColor || !ContiguousMask(attributes.visual->red_mask) ||
        !ContiguousMask(attributes.visual->green_mask) ||
        !ContiguousMask(attributes.visual->blue_mask)) {
        error = what + " on " + where + " has no true-colour pixels to draw in";
        return false;
    }
    x_->window = target;
    width_ = attributes.width;
    height_ = attributes.height;

    if (!x_->share(attributes.visual, attributes.depth, width_, height_)) {
        x_->image = XCreateImage(
            display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap, 0,
            nullptr, static_cast<unsigned>(width_), static_cast<unsigned>(height_), 32, 0);
        if (x_->image == nullptr) {
            error = "cannot make an image for " + what;
            return false;
        }
    }
    XImage& image = *x_->image;
    const int bits = image.bits_per_pixel;
    if (bits != 16 && bits != 24 && bits != 32) {
        error = what + " on " + where + " has " + std::to_string(bits) +
                "-bit pixels, which glimra cannot draw";
        return false;
    }
    if (!x_->sharing) {
        // The pixels in this machine's byte order; Xlib swaps them for a server that differs.
        const int one = 1;
        image.byte_order = *reinterpret_cast<const char*>(&one) == 1 ? LSBFirst : MSBFirst;
        image.data = static_cast<char*>(std::calloc(static_cast<std::size_t>(image.bytes_per_line),
                                                    static_cast<std::size_t>(height_)));
    }
    if (image.data == nullptr) {
        error = "no memory for the pixels of " + what;
        return false;
    }
    canvas_ = SDL_CreateRGBSurfaceFrom(image.data, width_, height_, bits, image.bytes_per_line,
                                       static_cast<Uint32>(image.red_mask),
                                       static_cast<Uint32>(image.green_mask),
                                       static_cast<Uint32>(image.blue_mask), 0);
    if (canvas_ == nullptr) {
        error = std::string("cannot describe the pixels of ") + what + ": " + SDL_GetError();
        return false;
    }
    x_->gc = XCreateGC(display, target, 0, nullptr);
    // Exposures to draw again after, and the window's end, which stops the drawing.
    XSelectInput(display, target, ExposureMask | StructureNotifyMask);
    XSync(display, False);
    if (x_->gc == nullptr || xErrors.load() != before) {
        error = "cannot draw into " + what + " on " + where;
        return false;
    }
    x_->errorsBefore = before;
    return true;
}

bool HostWindow::Connection::share(Visual* visual, int depth, int width, int height) {
    if (XShmQueryExtension(display) == False) return false;
    XImage* made =
        XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &shared,
                        static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (made == nullptr) return false;
    const auto bytes =
        static_cast<std::size_t>(made->bytes_per_line) * static_cast<std::size_t>(height);
    shared.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (shared.shmid < 0) {
        XDestroyImage(made);
        return false;
    }
    shared.shmaddr = static_cast<char*>(shmat(shared.shmid, nullptr, 0));
    if (shared.shmaddr == reinterpret_cast<char*>(-1)) {
        shmctl(shared.shmid, IPC_RMID, nullptr);
        XDestroyImage(made);
        return false;
    }
    shared.readOnly = False;
    made->data = shared.shmaddr;
    // A server on another machine refuses the segment with an error, which the counting
    // handler takes and which is no fault of the window's: it is taken back, and the
    // image goes through the connection instead.
    const unsigned long before = xErrors.load();
    const bool attached = XShmAttach(display, &shared) != False;
    XSync(display, False);
    // Gone with the last of the two that hold it, also when glimra is killed.
    shmctl(shared.shmid, IPC_RMID, nullptr);
    if (!attached || xErrors.load() != before) {
        shmdt(shared.shmaddr);
        made->data = nullptr;
        XDestroyImage(made);
        xErrors.store(before);
        return false;
    }
    image = made;
    sharing = true;
    return true;
}

int HostWindow::fd() const { return ConnectionNumber(x_->display); }

bool HostWindow::readEvents(bool readable) {
    bool redraw = false;
    // XPending would try a read of the connection every time, and fail on most turns:
    // the connection is read only when a wait saw something come.
    if (readable) XEventsQueued(x_->display, QueuedAfterReading);
    while (XEventsQueued(x_->display, QueuedAlready) > 0) {
        XEvent event;
        XNextEvent(x_->display, &event);
        if (event.type == Expose && event.xexpose.window == x_->window) redraw = true;
        if (event.type == DestroyNotify && event.xdestroywindow.window == x_->window)
            destroyed_ = true;
    }
    return redraw && !gone();
}

bool HostWindow::gone() const { return destroyed_ || xErrors.load() != x_->errorsBefore; }

void HostWindow::show() {
    if (released_ || gone()) return;
    if (x_->sharing) {
        XShmPutImage(x_->display, x_->window, x_->gc, x_->image, 0, 0, 0, 0,
                     static_cast<unsigned>(width_), static_cast<unsigned>(height_), False);
        // The next frame is drawn into the same memory: the server must have read it.
        XSync(x_->display, False);
        return;
    }
    XPutImage(x_->display, x_->window, x_->gc, x_->image, 0, 0, 0, 0, static_cast<unsigned>(width_),
              static_cast<unsigned>(height_));
    XFlush(x_->display);
}

}  // namespace glimra
