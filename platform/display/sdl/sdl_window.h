// The real window the emulated screen is shown in, and SDL itself: the video subsystem,
// the window, its renderer and the streaming texture the screen is uploaded to.
#pragma once

#include <SDL.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "display/sdl/frame_conversion.h"
#include "display/sdl/viewport.h"
#include "gdi/surface.h"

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
    // set when SDL cannot open the display or make a renderer.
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

    void show(const std::string& title);
    bool shown() const { return shown_; }
    // Above every other window, and the keyboard ours alone, while the emulated system
    // shows a topmost window.
    void keepOnTop(bool onTop);
    void grabKeyboard(bool grab);
    void warp(ScreenPoint window);
    void setCursorVisible(bool visible);
    // A 32 x 32 image, 0xAARRGGBB words, top row first.
    void setIcon(const std::uint32_t* argb32x32);

    // Window positions for the input (window coordinates), and the renderer's pixels.
    const Viewport& inputViewport() const { return inputViewport_; }
    // The window's size or pixel density changed: recomputes both viewports.
    void resized();
    // The time between two refreshes of the display; the frame rate is capped at it.
    std::chrono::nanoseconds refreshInterval() const { return refreshInterval_; }

    void present(const Surface& pixels, const PaletteLut* lut);

private:
    SdlWindow() = default;
    bool create(const WindowPlan& plan, std::string& error);

    SDL_Rect place_{};
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    bool fullScreen_ = false;
    bool shown_ = false;
    Viewport inputViewport_{1, 1, 1, 1};
    Viewport outputViewport_{1, 1, 1, 1};
    std::chrono::nanoseconds refreshInterval_{std::chrono::nanoseconds{1'000'000'000} / 60};
};

}  // namespace glimra
