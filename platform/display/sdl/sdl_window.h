// SDL's video, and a real window the emulated screen is shown in, with what draws into it.
// OpenGL on a graphics processor, which looks the palette's colours up itself and shows
// frames in step with the display's refresh; else another SDL renderer on a graphics
// processor; else, also where OpenGL itself runs on the processor, the window's own
// pixels, which cost one pass over the screen a frame. Wayland gives a window no pixels
// of its own: there an SDL renderer draws also on the processor (OpenGL ES first).
// On X11 a saver's first frames need not wait to know: they are the window's own pixels
// until the probe says a graphics processor draws OpenGL, and then go through it in the
// same window.
#pragma once

#include <SDL.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "display/sdl/frame_source.h"
#include "display/sdl/gl_presenter.h"
#include "display/sdl/gl_probe.h"
#include "display/sdl/x11_gl_context.h"
#include "display/shared/viewport.h"
#include "gdi/surface.h"
#include "gdi/system_palette.h"

namespace glimra {

// What may draw the frames, decided before SDL's video starts or by the probe's answer:
// OpenGL is tried first when it is on a graphics processor, or on the processor too when
// the user asked for it (`acceptProcessor`); an SDL renderer next, when nothing showed
// that it would be OpenGL on the processor; the window's own pixels last.
struct DrawingPlan {
    bool openGl = false;
    bool acceptProcessor = false;
    bool sdlRenderer = false;
};

// One real window: a monitor's in full screen, else a window on the desktop.
struct WindowPlan {
    DrawingPlan drawing;
    bool fullScreen = false;
    int display = 0;        // SDL's index of the monitor the window is on
    SDL_Rect bounds{};      // full screen: the monitor on the desktop
    int screenWidth = 640;  // the emulated screen
    int screenHeight = 480;
    int scale = 1;            // a window on the desktop is the screen's size times this
    int density = 1;          // in pixels of the display, SdlVideo::density of its monitor
    bool showsScreen = true;  // false: black, as the monitors beside the primary one may be
    // Full screen: where the screen lies in the window, in its pixels; the screen is fitted
    // into a window on the desktop.
    std::optional<Viewport> picture;
    bool waitsForRefresh = true;  // one window a frame waits for the display
    // X11 full screen beside the primary monitor: a window no window manager places. Some
    // put every new window on the monitor in use; this one needs neither a place from
    // them nor the keyboard, which stays with the primary monitor's window.
    bool unmanaged = false;
    // A window of its own on the desktop at this place, in desktop pixels: borderless, of
    // exactly that size, showing a top-level window of the screen's size.
    std::optional<SDL_Rect> desktopPlace;
};

// Starts SDL's video and ends it with the object.
class SdlVideo {
public:
    // Null with `error` set when SDL cannot open the display; `windowed`: a saver in a
    // window, which leaves the host's own screen saver allowed. `followsProbe`: the
    // caller takes the probe's answer as it comes (probeAnswer) and switches its windows,
    // so that on X11 they need not wait for it; else the first window waits.
    static std::unique_ptr<SdlVideo> start(bool windowed, std::string& error,
                                           bool followsProbe = false);
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    // The monitors of the desktop in SDL's order, which puts the primary one first.
    static std::vector<SDL_Rect> monitors();
    // The index of the monitor the pointer is on; the primary one's when it cannot be told.
    static int pointerMonitor(const std::vector<SDL_Rect>& monitors);
    static bool onWayland();
    static bool onX11();
    // Pixels of the display across one of the desktop's units on that monitor: a Wayland
    // output's scale, else 1.
    static int density(int display);
    // The plan for a window opened now. While the probe works: the window's own pixels on
    // X11 when the caller follows the probe; else it waits for the answer.
    const DrawingPlan& drawing() const;
    // A caller that follows the probe lets it begin once the first frame is on the screen,
    // which it then does not hold back.
    void releaseProbe() {
        if (probe_) probe_->release();
    }
    // What to wait on for the probe's answer; -1 when none is to come.
    int probeFd() const { return probe_ ? probe_->fd() : -1; }
    // The probe's answer once it has come (or its time is up), taken once and without
    // waiting; the windows opened from then on are planned by it.
    std::optional<OpenGlProbe> probeAnswer();
    // The GLX library for windows that go on through OpenGL; loaded on the first call.
    std::shared_ptr<const GlxLibrary> glx(std::string& why);

private:
    SdlVideo() = default;
    void plan(const OpenGlProbe& probe) const;
    // What the user chose, or what no graphics processor leaves; else the plan is
    // probed in a child process started before this process starts SDL's video, so
    // that a renderer on the processor is never loaded here for nothing.
    static std::optional<DrawingPlan> PlanWithoutProbe();

    mutable std::optional<OpenGlProbeChild> probe_;
    mutable DrawingPlan drawing_;
    bool followsProbe_ = false;
    std::shared_ptr<const GlxLibrary> glx_;
};

class SdlWindow {
public:
    // Sets the window up, hidden until `show`. Null with `error` set when SDL cannot open
    // it or draw into it.
    static std::unique_ptr<SdlWindow> open(const WindowPlan& plan, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    int screenWidth() const { return plan_.screenWidth; }
    int screenHeight() const { return plan_.screenHeight; }
    bool fullScreen() const { return plan_.fullScreen; }
    const SDL_Rect& bounds() const { return plan_.bounds; }
    bool showsScreen() const { return plan_.showsScreen; }
    std::uint32_t id() const { return SDL_GetWindowID(window_); }
    // Where the window is on the desktop: its monitor's place in full screen, known
    // before it shows.
    SDL_Rect place() const;
    // A new place for the screen in the window, after the monitors changed.
    void replan(bool showsScreen, const Viewport& picture);

    SDL_Window* sdlWindow() const { return window_; }
    // `focus`: raised and given the focus, as a new window is; else only mapped, as a
    // popup that must not take the keyboard from the window it belongs to.
    void show(const std::string& title, bool focus = true);
    bool shown() const { return shown_; }
    void setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }
    // Above every other window, and the keyboard ours alone, while the emulated system
    // shows a topmost window.
    void keepOnTop(bool onTop);
    void grabKeyboard(bool grab);
    // Takes the input focus back and grabs the keyboard again.
    void reclaimKeyboard();
    void warp(ScreenPoint window);
    void setCursorVisible(bool visible);
    // A 32 x 32 image, 0xAARRGGBB words, top row first.
    void setIcon(const std::uint32_t* argb32x32);

    // Window positions for the input (window coordinates).
    const Viewport& inputViewport() const { return inputViewport_; }
    // The window's size or pixel density changed: recomputes both viewports.
    void resized();
    // The time between two refreshes of the display; the frame rate is capped at it.
    std::chrono::nanoseconds refreshInterval() const { return refreshInterval_; }

    // Shows the emulated screen through `palette` (null: no palette device); `version`
    // moves on whenever the pixels change.
    void present(const Surface& pixels, std::uint64_t version, const SystemPalette* palette);
    // How frames reach the window: "opengl", an SDL renderer's name, or "window pixels".
    std::string presentation() const;
    // From now on the frames go through OpenGL, in this same window, which showed its own
    // pixels so far; what it shows stays until the next frame. False, with `why` set and
    // the window as it was, when it cannot, or when OpenGL runs on the processor and
    // `acceptProcessor` is false.
    bool switchToOpenGl(std::shared_ptr<const GlxLibrary> library, bool acceptProcessor,
                        std::string& why);

private:
    SdlWindow() = default;
    bool create(std::string& error);
    bool makeRenderer(std::string& error);
    bool makeBlackRenderer(std::string& error);
    void presentWithRenderer(SDL_Surface* frame);
    // The screen, drawn in `screen` (the locked picture of the screen's size), averaged
    // into a picture of the viewport's size; the full-size picture where that fails.
    SDL_Texture* shrunkTexture(SDL_Surface* screen, const Viewport& v);
    void presentInWindowPixels(SDL_Surface* frame);
    void presentBlack();
    // The window's size in the pixels its frames are drawn in.
    std::pair<int, int> pixelSize() const;

    WindowPlan plan_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<GlPresenter> gl_;
    SDL_Renderer* renderer_ = nullptr;  // none either: the window's own pixels
    FrameSource frame_;
    SDL_Texture* texture_ = nullptr;
    SDL_Texture* shrunk_ = nullptr;  // the screen averaged to a smaller window's picture
    SDL_Surface* scaled_ = nullptr;  // a frame in the window's format, to be scaled
    bool shown_ = false;
    Viewport inputViewport_{1, 1, 1, 1};
    Viewport outputViewport_{1, 1, 1, 1};
    std::pair<int, int> windowSize_{0, 0};
    std::pair<int, int> pixelSize_{0, 0};
    std::chrono::nanoseconds refreshInterval_{std::chrono::nanoseconds{1'000'000'000} / 60};
};

}  // namespace glimra
