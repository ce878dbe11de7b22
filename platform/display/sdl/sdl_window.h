// The real window the emulated screen is shown in, and SDL itself: the video subsystem,
// the window, and what draws into it. OpenGL on a graphics processor, which looks the
// palette's colours up itself and shows frames in step with the display's refresh; else
// another SDL renderer on a graphics processor; else, also where OpenGL itself runs on
// the processor, the window's own pixels, which cost one pass over the screen a frame.
#pragma once

#include <SDL.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "display/sdl/frame_source.h"
#include "display/sdl/gl_presenter.h"
#include "display/sdl/viewport.h"
#include "gdi/surface.h"
#include "gdi/system_palette.h"

namespace glimra {

struct WindowPlan {
    bool fullScreen = false;
    // The emulated screen; unset: the display's size in full screen, else 640 x 480.
    std::optional<int> screenWidth;
    std::optional<int> screenHeight;
};

class SdlWindow {
public:
    // Starts SDL's video and sets up the window, hidden until `show`. Null with `error`
    // set when SDL cannot open the display or draw into the window.
    static std::unique_ptr<SdlWindow> open(const WindowPlan& plan, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    bool fullScreen() const { return fullScreen_; }
    // Where the real pointer is, in window coordinates, when it is over the window's
    // place; known before the window is shown only in full screen.
    std::optional<ScreenPoint> pointer() const;

    SDL_Window* sdlWindow() const { return window_; }
    void show(const std::string& title);
    bool shown() const { return shown_; }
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

private:
    SdlWindow() = default;
    bool create(const WindowPlan& plan, std::string& error);
    bool makeRenderer(std::string& error);
    // What may draw the frames, decided before SDL's video starts: OpenGL is tried first
    // when it is on a graphics processor, or on the processor too when the user asked
    // for it (`acceptProcessor`); an SDL renderer next, when nothing showed that it would
    // be OpenGL on the processor; the window's own pixels last.
    struct DrawingPlan {
        bool openGl = false;
        bool acceptProcessor = false;
        bool sdlRenderer = false;
    };
    static DrawingPlan PlanDrawing();
    void presentWithRenderer(SDL_Surface* frame);
    void presentInWindowPixels(SDL_Surface* frame);

    bool videoStarted_ = false;
    DrawingPlan drawing_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<GlPresenter> gl_;
    SDL_Renderer* renderer_ = nullptr;  // none either: the window's own pixels
    FrameSource frame_;
    SDL_Texture* texture_ = nullptr;
    SDL_Surface* scaled_ = nullptr;     // a frame in the window's format, to be scaled
    SDL_Rect place_{};
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    bool fullScreen_ = false;
    bool shown_ = false;
    Viewport inputViewport_{1, 1, 1, 1};
    Viewport outputViewport_{1, 1, 1, 1};
    std::chrono::nanoseconds refreshInterval_{std::chrono::nanoseconds{1'000'000'000} / 60};
};

}  // namespace glimra
