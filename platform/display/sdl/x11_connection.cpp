/*
 * Finds Xlib's functions at run time and uses them on SDL's own display, so that a caller can poll
 * the connection's descriptor itself. `of` gives an object only when each function and the
 * descriptor were found, and puts in the handler for a lost connection last. Neither events
 * already read nor requests held back show on the descriptor, so eventsQueued and flush belong
 * before a poll.
 */
#include "display/sdl/x11_connection.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

#include <cstdlib>
#include <string>

#include "display/sdl/connection_loss.h"
#include "runtime/exit_code.h"

namespace glimra {

namespace {
int EndOnLostConnection(void*) { ExitAfterConnectionLoss(); }
}  // namespace

std::unique_ptr<X11Connection> X11Connection::of(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    std::unique_ptr<X11Connection> connection(new X11Connection());
    // The library SDL has loaded already; this only takes another reference to it.
    connection->library_ = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (connection->library_ == nullptr) return nullptr;
    auto number =
        reinterpret_cast<int (*)(void*)>(dlsym(connection->library_, "XConnectionNumber"));
    connection->eventsQueued_ =
        reinterpret_cast<int (*)(void*, int)>(dlsym(connection->library_, "XEventsQueued"));
    connection->flush_ = reinterpret_cast<int (*)(void*)>(dlsym(connection->library_, "XFlush"));
    connection->nextRequest_ =
        reinterpret_cast<unsigned long (*)(void*)>(dlsym(connection->library_, "XNextRequest"));
    connection->setIoHandler_ = reinterpret_cast<IoHandler (*)(IoHandler)>(
        dlsym(connection->library_, "XSetIOErrorHandler"));
    if (number == nullptr || connection->eventsQueued_ == nullptr ||
        connection->flush_ == nullptr || connection->nextRequest_ == nullptr ||
        connection->setIoHandler_ == nullptr)
        return nullptr;
    connection->display_ = info.info.x11.display;
    connection->fd_ = number(connection->display_);
    if (connection->fd_ < 0) return nullptr;
    // Xlib's own handler would end the process with 1 and its own words.
    const char* name = std::getenv("DISPLAY");
    // The message and exit code have to be ready before the handler that uses them can run.
    PrepareConnectionLossExit(std::string("the X display ") + (name != nullptr ? name : ""),
                              ExitCode::DisplayLost);
    connection->previousIoHandler_ = connection->setIoHandler_(EndOnLostConnection);
    // An object given up earlier in `of` still has false here, so its destructor does not call
    // `setIoHandler_`, which may be null.
    connection->handling_ = true;
    return connection;
}

X11Connection::~X11Connection() {
    // This calls into the library, so it must come before dlclose.
    if (handling_) setIoHandler_(previousIoHandler_);
    if (library_ != nullptr) dlclose(library_);
}

bool X11Connection::eventsQueued() const { return eventsQueued_(display_, QueuedAlready) > 0; }

void X11Connection::flush() {
    // The serial number of the next request grows with each request made. If it was 41 at the last
    // flush and is 41 still, nothing is waiting; at 42, one request was made and the flush goes
    // ahead.
    const unsigned long next = nextRequest_(display_);
    if (flushed_ && next == flushedBefore_) return;
    flush_(display_);
    flushedBefore_ = next;
    flushed_ = true;
}

}  // namespace glimra
