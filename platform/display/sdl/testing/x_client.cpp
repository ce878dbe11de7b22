/*
 * Makes requests over Xlib connections of the test's own and gives plain values back. HostDisplay
 * ignores X errors while it lives, so a request on a window that has gone just fails; XlibClient
 * leaves the error handler as it finds it. Xlib holds requests back, so the methods call XSync
 * where the server must have handled them before they go on or return. Key presses and focus
 * changes wait in the connection's queue until a method takes them off, so each is counted once.
 */
#include "display/sdl/testing/x_client.h"

#include <X11/Xlib.h>

#include <stdexcept>
#include <thread>

namespace glimra::testing {

namespace {

Display* Open(const std::string& display) {
    Display* connection = XOpenDisplay(display.c_str());
    if (connection == nullptr) throw std::runtime_error("cannot open " + display);
    return connection;
}

}  // namespace

struct HostDisplay::Connection {
    Display* display;
    XErrorHandler previous;
};

HostDisplay::HostDisplay(const std::string& display)
    : connection_(std::make_unique<Connection>(Connection{Open(display), nullptr})) {
    // Xlib has one error handler for the whole process, not one for each connection, so the former
    // one is kept for the destructor to put back.
    connection_->previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
}

HostDisplay::~HostDisplay() {
    // XCloseDisplay syncs a last time, and errors that this brings in must still meet the ignoring
    // handler; hence the close comes before the handler is put back.
    XCloseDisplay(connection_->display);
    XSetErrorHandler(connection_->previous);
}

XWindowId HostDisplay::makeWindow(int x, int y, int width, int height, unsigned long background) {
    Display* d = connection_->display;
    const Window window =
        XCreateSimpleWindow(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), 0, 0, background);
    XMapWindow(d, window);
    XSync(d, False);
    return window;
}

XWindowId HostDisplay::makeTypingWindow(int x, int y, int width, int height,
                                        unsigned long background) {
    const XWindowId window = makeWindow(x, y, width, height, background);
    // The server sends key presses to this connection only once they are selected; without
    // KeyPressMask, keysReceived would find none.
    XSelectInput(connection_->display, window, KeyPressMask | FocusChangeMask);
    XSync(connection_->display, False);
    return window;
}

int HostDisplay::keysReceived(XWindowId window) {
    Display* d = connection_->display;
    // The round trip brings in what the server has sent so far, and the loop then takes it without
    // waiting. After three presses this gives 3, and a second call straight after gives 0.
    XSync(d, False);
    int keys = 0;
    XEvent event;
    while (XCheckTypedWindowEvent(d, window, KeyPress, &event)) ++keys;
    return keys;
}

bool HostDisplay::viewable(XWindowId window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(connection_->display, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

bool HostDisplay::focus(XWindowId window, std::chrono::milliseconds limit) {
    Display* d = connection_->display;
    // One deadline serves both waits: with a limit of 500 ms and a window viewable after 200 ms,
    // about 300 ms are left for the FocusIn.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Under a window manager the window is viewable once the manager has mapped it.
    for (;;) {
        XWindowAttributes attributes;
        // The server refuses the focus to a window that is not viewable, and the ignoring handler
        // would hide that error, so the focus is asked for only after this holds.
        if (XGetWindowAttributes(d, window, &attributes) != 0 && attributes.map_state == IsViewable)
            break;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // What the window listens to already stays.
    XWindowAttributes attributes;
    const long listened =
        XGetWindowAttributes(d, window, &attributes) != 0 ? attributes.your_event_mask : 0;
    // XSelectInput replaces this connection's whole mask for the window: FocusChangeMask alone
    // would stop the key presses of a typing window. It has to come before the focus request, or
    // the FocusIn would not be reported.
    XSelectInput(d, window, listened | FocusChangeMask);
    XSetInputFocus(d, window, RevertToPointerRoot, CurrentTime);
    XSync(d, False);
    for (;;) {
        XEvent event;
        if (XCheckTypedWindowEvent(d, window, FocusIn, &event)) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void HostDisplay::destroy(XWindowId window) {
    XDestroyWindow(connection_->display, window);
    XSync(connection_->display, False);
}

void HostDisplay::watchFocusFallingToTheRoot() {
    Display* d = connection_->display;
    XSelectInput(d, DefaultRootWindow(d), FocusChangeMask);
    XSync(d, False);
    XEvent event;
    // Focus changes from before this call are thrown away, so that the count starts at none.
    while (XCheckTypedWindowEvent(d, DefaultRootWindow(d), FocusIn, &event)) {
    }
}

int HostDisplay::focusFallsToTheRoot() {
    Display* d = connection_->display;
    XSync(d, False);
    // FocusIn events with other details are taken off the queue too, but not counted.
    int falls = 0;
    XEvent event;
    // The root hears of a focus that comes to it from a window below, or to no window; a
    // focus passed from one top-level window to another goes past it.
    while (XCheckTypedWindowEvent(d, DefaultRootWindow(d), FocusIn, &event))
        if (event.xfocus.detail == NotifyInferior || event.xfocus.detail == NotifyPointerRoot ||
            event.xfocus.detail == NotifyDetailNone)
            ++falls;
    return falls;
}

std::optional<std::pair<int, int>> HostDisplay::size(XWindowId window) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(connection_->display, window, &attributes) == 0) return std::nullopt;
    return std::pair{attributes.width, attributes.height};
}

struct XlibClient::Connection {
    Display* display;
};

XlibClient::XlibClient(const std::string& display)
    : connection_(std::make_unique<Connection>(Connection{Open(display)})) {}

XlibClient::~XlibClient() { XCloseDisplay(connection_->display); }

void XlibClient::sendDeleteWindow(XWindowId window) {
    Display* d = connection_->display;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    // Format 32 has the data read as the longs of `data.l`, which are filled below.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With no event mask the message goes to the client that created the window, whatever it
    // listens to. A zero result means only that the event could not be encoded; a window that does
    // not exist shows as an X error during the XSync.
    if (XSendEvent(d, window, False, NoEventMask, &event) == 0)
        throw std::runtime_error("XSendEvent failed");
    XSync(d, False);
}

bool XlibClient::keyboardHeldByOthers() {
    Display* d = connection_->display;
    // Trying the grab is how the holder is found out. If it succeeds, nobody held the keyboard and
    // it is given back at once; a status other than AlreadyGrabbed also answers false.
    const int status =
        XGrabKeyboard(d, DefaultRootWindow(d), False, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (status == GrabSuccess) XUngrabKeyboard(d, CurrentTime);
    XSync(d, False);
    return status == AlreadyGrabbed;
}

}  // namespace glimra::testing
