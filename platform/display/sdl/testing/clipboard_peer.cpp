/*
 * Plays both ends of an X selection transfer, each over a connection of its own. `read` asks the
 * owner to convert the selection into a property on a window made for it, then fetches that
 * property, calling `pump` while it waits. `own` starts a thread that claims the selection and
 * answers requests through `Answer` until the destructor sets `stop_` and joins.
 */
#include "display/sdl/testing/clipboard_peer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>

namespace glimra::testing {

using namespace std::chrono_literals;

namespace {

// Serves one conversion request. The data goes into the requestor's property first and the
// SelectionNotify follows on the same connection, so the property is written by the time the
// requestor hears of it.
void Answer(Display* d, const XSelectionRequestEvent& request, const std::string& text,
            Atom utf8Type, Atom targets) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    reply.xselection.property = request.property;
    if (request.target == targets) {
        // Xlib takes format 32 as an array of C longs, which `Atom` matches, even where a long has
        // 64 bits.
        Atom offered[] = {targets, utf8Type};
        XChangeProperty(d, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(offered), 2);
    } else if (request.target == utf8Type) {
        XChangeProperty(d, request.requestor, request.property, utf8Type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text.data()),
                        static_cast<int>(text.size()));
    } else {
        // None as the property tells the requestor that this type is refused.
        reply.xselection.property = None;
    }
    XSendEvent(d, request.requestor, False, NoEventMask, &reply);
    XFlush(d);
}

}  // namespace

ClipboardPeer::~ClipboardPeer() {
    stop_ = true;
    if (owner_.joinable()) owner_.join();
}

std::optional<std::string> ClipboardPeer::read(const std::function<void()>& pump) {
    Display* d = XOpenDisplay(display_.c_str());
    if (d == nullptr) return std::nullopt;
    Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom property = XInternAtom(d, "PEER_SELECTION", False);
    pump();  // the owner's requests leave it before this one is made, as a user's pause would let them
    const Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
    XConvertSelection(d, clipboard, utf8, property, w, CurrentTime);
    XFlush(d);
    std::optional<std::string> text;
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    bool answered = false;
    while (!answered && std::chrono::steady_clock::now() < deadline) {
        pump();
        while (!answered && XPending(d) > 0) {
            XEvent event;
            XNextEvent(d, &event);
            if (event.type != SelectionNotify) continue;
            // No owner yet: the owner's claim can reach the server after this request,
            // as a paste can come before a copy has landed. Ask again, as a user would.
            if (event.xselection.property == None) {
                XConvertSelection(d, clipboard, utf8, property, w, CurrentTime);
                XFlush(d);
                continue;
            }
            answered = true;
            Atom type;
            int format;
            unsigned long count, after;
            unsigned char* data = nullptr;
            // The length counts 32-bit units, so 1 << 20 fetches up to 4 MiB; True deletes the
            // property once it is read to its end. With 8-bit data `count` is in bytes, so zeros
            // within the text survive.
            if (XGetWindowProperty(d, w, property, 0, 1 << 20, True, AnyPropertyType, &type,
                                   &format, &count, &after, &data) == Success &&
                data != nullptr) {
                text = std::string(reinterpret_cast<char*>(data), count);
                XFree(data);
            }
        }
        std::this_thread::sleep_for(2ms);
    }
    XCloseDisplay(d);
    return text;
}

// Call it once per peer: assigning to a `std::thread` that is still joinable ends the program.
void ClipboardPeer::own(std::string utf8) {
    // The thread may hold a reference to this local because its last use is the store of true,
    // which this function waits for before it returns.
    std::atomic<bool> owning{false};
    owner_ = std::thread([this, text = std::move(utf8), &owning] {
        Display* d = XOpenDisplay(display_.c_str());
        if (d == nullptr) {
            // Set on failure too, or `own` would wait forever.
            owning = true;
            return;
        }
        Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
        Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
        Atom utf8Type = XInternAtom(d, "UTF8_STRING", False);
        Atom targets = XInternAtom(d, "TARGETS", False);
        XSetSelectionOwner(d, clipboard, w, CurrentTime);
        XFlush(d);
        owning = true;
        while (!stop_) {
            while (XPending(d) > 0) {
                XEvent event;
                XNextEvent(d, &event);
                if (event.type == SelectionRequest)
                    Answer(d, event.xselectionrequest, text, utf8Type, targets);
            }
            std::this_thread::sleep_for(2ms);
        }
        // Closing the connection destroys the window, and with it the ownership of the selection.
        XCloseDisplay(d);
    });
    while (!owning) std::this_thread::sleep_for(1ms);
}

}  // namespace glimra::testing
