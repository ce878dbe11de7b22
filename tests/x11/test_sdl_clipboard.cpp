// The sdl backend's clipboard on a real X server: text sent to the host reaches another
// X client as UTF-8, and another client's UTF-8 text comes in in the Windows character
// set. The other client is played with Xlib, loaded at run time.
#include <X11/Xatom.h>

#include <atomic>
#include <functional>
#include <thread>

#include "display/sdl/sdl_backend.h"
#include "xvfb_session.h"

#ifdef GLIMRA_HAVE_SDL
#include <SDL.h>
#endif

namespace glimra::testing {
namespace {

#ifdef GLIMRA_HAVE_SDL

// Another program on the display: it reads the CLIPBOARD selection, or owns it with a
// text of its own and hands that out from a thread while the test goes on.
class ClipboardPeer {
public:
    explicit ClipboardPeer(const std::string& display) : display_(display) {
        library_ = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        if (library_ == nullptr) throw std::runtime_error(std::string("cannot load Xlib: ") + dlerror());
        load(open_, "XOpenDisplay");
        load(close_, "XCloseDisplay");
        load(atom_, "XInternAtom");
        load(root_, "XDefaultRootWindow");
        load(createWindow_, "XCreateSimpleWindow");
        load(setOwner_, "XSetSelectionOwner");
        load(convert_, "XConvertSelection");
        load(pending_, "XPending");
        load(nextEvent_, "XNextEvent");
        load(getProperty_, "XGetWindowProperty");
        load(changeProperty_, "XChangeProperty");
        load(send_, "XSendEvent");
        load(free_, "XFree");
        load(flush_, "XFlush");
    }
    ~ClipboardPeer() {
        stop_ = true;
        if (owner_.joinable()) owner_.join();
        dlclose(library_);
    }
    ClipboardPeer(const ClipboardPeer&) = delete;
    ClipboardPeer& operator=(const ClipboardPeer&) = delete;

    // The selection as UTF-8 text; `pump` keeps the owner (in this process) answering.
    std::optional<std::string> read(const std::function<void()>& pump) {
        Display* d = open_(display_.c_str());
        if (d == nullptr) return std::nullopt;
        Window w = createWindow_(d, root_(d), 0, 0, 1, 1, 0, 0, 0);
        Atom utf8 = atom_(d, "UTF8_STRING", False);
        Atom property = atom_(d, "PEER_SELECTION", False);
        pump();  // the owner's requests leave it before this one is made, as a user's pause would let them
        const Atom clipboard = atom_(d, "CLIPBOARD", False);
        convert_(d, clipboard, utf8, property, w, CurrentTime);
        flush_(d);
        std::optional<std::string> text;
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        bool answered = false;
        while (!answered && std::chrono::steady_clock::now() < deadline) {
            pump();
            while (!answered && pending_(d) > 0) {
                XEvent event;
                nextEvent_(d, &event);
                if (event.type != SelectionNotify) continue;
                // No owner yet: the owner's claim can reach the server after this request,
                // as a paste can come before a copy has landed. Ask again, as a user would.
                if (event.xselection.property == None) {
                    convert_(d, clipboard, utf8, property, w, CurrentTime);
                    flush_(d);
                    continue;
                }
                answered = true;
                Atom type;
                int format;
                unsigned long count, after;
                unsigned char* data = nullptr;
                if (getProperty_(d, w, property, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count,
                                 &after, &data) == Success && data != nullptr) {
                    text = std::string(reinterpret_cast<char*>(data), count);
                    free_(data);
                }
            }
            std::this_thread::sleep_for(2ms);
        }
        close_(d);
        return text;
    }

    // Owns the selection with `utf8` from now on, until the peer goes.
    void own(std::string utf8) {
        std::atomic<bool> owning{false};
        owner_ = std::thread([this, text = std::move(utf8), &owning] {
            Display* d = open_(display_.c_str());
            if (d == nullptr) {
                owning = true;
                return;
            }
            Window w = createWindow_(d, root_(d), 0, 0, 1, 1, 0, 0, 0);
            Atom clipboard = atom_(d, "CLIPBOARD", False);
            Atom utf8Type = atom_(d, "UTF8_STRING", False);
            Atom targets = atom_(d, "TARGETS", False);
            setOwner_(d, clipboard, w, CurrentTime);
            flush_(d);
            owning = true;
            while (!stop_) {
                while (pending_(d) > 0) {
                    XEvent event;
                    nextEvent_(d, &event);
                    if (event.type == SelectionRequest) answer(d, event.xselectionrequest, text, utf8Type, targets);
                }
                std::this_thread::sleep_for(2ms);
            }
            close_(d);
        });
        while (!owning) std::this_thread::sleep_for(1ms);
    }

private:
    void answer(Display* d, const XSelectionRequestEvent& request, const std::string& text, Atom utf8Type,
                Atom targets) {
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = request.requestor;
        reply.xselection.selection = request.selection;
        reply.xselection.target = request.target;
        reply.xselection.time = request.time;
        reply.xselection.property = request.property;
        if (request.target == targets) {
            Atom offered[] = {targets, utf8Type};
            changeProperty_(d, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(offered), 2);
        } else if (request.target == utf8Type) {
            changeProperty_(d, request.requestor, request.property, utf8Type, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
        } else {
            reply.xselection.property = None;
        }
        send_(d, request.requestor, False, NoEventMask, &reply);
        flush_(d);
    }

    template <typename F>
    void load(F& function, const char* name) {
        function = reinterpret_cast<F>(dlsym(library_, name));
        if (function == nullptr) throw std::runtime_error(std::string("Xlib has no ") + name);
    }

    std::string display_;
    void* library_ = nullptr;
    std::thread owner_;
    std::atomic<bool> stop_{false};
    Display* (*open_)(const char*) = nullptr;
    int (*close_)(Display*) = nullptr;
    Atom (*atom_)(Display*, const char*, Bool) = nullptr;
    Window (*root_)(Display*) = nullptr;
    Window (*createWindow_)(Display*, Window, int, int, unsigned, unsigned, unsigned, unsigned long,
                            unsigned long) = nullptr;
    int (*setOwner_)(Display*, Atom, Window, Time) = nullptr;
    int (*convert_)(Display*, Atom, Atom, Atom, Window, Time) = nullptr;
    int (*pending_)(Display*) = nullptr;
    int (*nextEvent_)(Display*, XEvent*) = nullptr;
    int (*getProperty_)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                        unsigned long*, unsigned char**) = nullptr;
    int (*changeProperty_)(Display*, Window, Atom, Atom, int, int, const unsigned char*, int) = nullptr;
    Status (*send_)(Display*, Window, Bool, long, XEvent*) = nullptr;
    int (*free_)(void*) = nullptr;
    int (*flush_)(Display*) = nullptr;
};

class SdlClipboard : public ::testing::Test {
protected:
    void SetUp() override {
        auto tools = XTools::find();
        if (!tools) GTEST_SKIP() << "needs Xvfb, xdpyinfo, xdotool and ImageMagick's import";
        session_ = std::make_unique<XvfbSession>(*tools, 320, 240);
        setenv("DISPLAY", session_->display().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        PlatformConfig config;
        config.display = DisplayKind::Sdl;
        config.window = true;
        config.screenWidth = 320;
        config.screenHeight = 240;
        std::string error;
        backend_ = MakeSdlBackend(config, error);
        ASSERT_NE(backend_, nullptr) << error;
        peer_ = std::make_unique<ClipboardPeer>(session_->display());
    }
    void TearDown() override {
        peer_.reset();
        backend_.reset();
        SDL_Quit();
    }

    std::unique_ptr<XvfbSession> session_;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<ClipboardPeer> peer_;
};

TEST_F(SdlClipboard, TextSentToTheHostReachesOtherProgramsAsUtf8) {
    backend_->setHostClipboardText("caf\xe9 \x80 5\xb0\nline two");
    auto seen = peer_->read([] { SDL_PumpEvents(); });
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(*seen, "caf\xc3\xa9 \xe2\x82\xac 5\xc2\xb0\nline two");
    // And the backend reads back what it sent.
    EXPECT_EQ(backend_->hostClipboardText(), "caf\xe9 \x80 5\xb0\nline two");
}

TEST_F(SdlClipboard, OtherProgramsTextComesInInTheWindowsCharacterSet) {
    // U+4E2D has no byte of its own in the Windows set and comes in as '?'.
    peer_->own("na\xc3\xafve \xe2\x82\xac \xe4\xb8\xad\nend");
    EXPECT_EQ(backend_->hostClipboardText(), "na\xefve \x80 ?\nend");
}

#endif

}  // namespace
}  // namespace glimra::testing
