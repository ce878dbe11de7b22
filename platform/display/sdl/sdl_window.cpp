#include "display/sdl/sdl_window.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "display/sdl/gl_functions.h"
#include "display/sdl/gl_probe.h"
#include "display/sdl/graphics_device.h"
#include "display/sdl/x11_focus.h"
#include "display/sdl/x11_window_manager.h"

namespace glimra {

namespace {

std::string SdlError(const char* what) {
    const char* reason = SDL_GetError();
    return std::string(what) + ": " +
           (reason != nullptr && *reason != '\0' ? reason : "SDL gave no reason");
}

// The SDL renderer's OpenGL drawn by the processor costs far more than writing the
// window's pixels.
bool RunsOnTheProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (std::string_view(info.name).rfind("opengl", 0) != 0) return false;
    constexpr unsigned GlRenderer = 0x1F01;  // GL_RENDERER
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return false;
    const unsigned char* name = getString(GlRenderer);
    return name != nullptr && RendererRunsOnTheProcessor(reinterpret_cast<const char*>(name));
}

// The renderer SDL_RENDER_DRIVER names; empty when it names none.
std::string RendererChosenByUser() {
    const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return hint != nullptr ? std::string(hint) : std::string();
}

}  // namespace

std::optional<DrawingPlan> SdlVideo::PlanWithoutProbe() {
    const std::string chosen = RendererChosenByUser();
    if (chosen == "opengl") return DrawingPlan{true, true, true};
    if (!chosen.empty()) return DrawingPlan{false, false, true};
    // No graphics processor: OpenGL would draw on the processor, as the probe would find.
    // An OpenGL library the user names may draw on one that /dev does not show (another
    // machine's, a passed-through one): that is asked.
    const char* library = std::getenv("SDL_OPENGL_LIBRARY");
    const bool named = library != nullptr && *library != '\0';
    if (!named && !HasGraphicsDevice()) return DrawingPlan{false, false, false};
    return std::nullopt;
}

void SdlVideo::plan(const OpenGlProbe& probe) const {
    // SDL's accelerated renderers are OpenGL too: on the processor, or there at all when
    // the probe itself could not end well. On X11 the window's own pixels need none.
    if (probe.onGraphicsProcessor()) drawing_ = DrawingPlan{true, false, true};
    else if (followsProbe_ && onX11()) drawing_ = DrawingPlan{false, false, false};
    else drawing_ = DrawingPlan{false, false, !probe.renderer && !probe.childFailed};
}

const DrawingPlan& SdlVideo::drawing() const {
    // A Wayland window is made for the way it is drawn, which cannot change later.
    if (probe_ && !(followsProbe_ && onX11())) {
        plan(probe_->answer());
        probe_.reset();
    }
    return drawing_;
}

std::optional<OpenGlProbe> SdlVideo::probeAnswer() {
    if (!probe_) return std::nullopt;
    std::optional<OpenGlProbe> answer = probe_->answerIfCome();
    if (!answer) return std::nullopt;
    probe_.reset();
    plan(*answer);
    return answer;
}

std::shared_ptr<const GlxLibrary> SdlVideo::glx(std::string& why) {
    if (!glx_) glx_ = LoadGlxLibrary(why);
    return glx_;
}

std::unique_ptr<SdlVideo> SdlVideo::start(bool windowed, std::string& error, bool followsProbe) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the run control owns SIGTERM and SIGINT
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");   // one close request, not two
    SDL_SetHint(SDL_HINT_WINDOWS_NO_CLOSE_ON_ALT_F4, "1");  // Alt+F4 is the module's to read
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");  // the click that focuses is a click too
    // The window's own pixels are X's shared memory, not an OpenGL texture in disguise.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Wayland lets no client move the pointer; SDL would pretend to by locking it, and the
    // pointer's later moves would no longer be where it is. A refused warp moves the
    // emulated cursor only.
    SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_EMULATE_MOUSE_WARP, "0");
    if (windowed) {
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    }
    std::unique_ptr<SdlVideo> video(new SdlVideo());
    video->followsProbe_ = followsProbe;
    // The probe works while this process opens the display, or, for a caller that follows
    // it on X11, once the first frame is on the screen.
    if (const std::optional<DrawingPlan> plan = PlanWithoutProbe()) video->drawing_ = *plan;
    else video->probe_.emplace(OpenGlProbeChild::start(followsProbe));
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SdlError("SDL cannot open it");
        return nullptr;
    }
    // Only X11 windows go on without the answer: elsewhere the first window waits for it.
    if (video->probe_ && !onX11()) video->probe_->release();
    return video;
}

SdlVideo::~SdlVideo() { SDL_Quit(); }

std::vector<SDL_Rect> SdlVideo::monitors() {
    std::vector<SDL_Rect> found;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && bounds.w > 0 && bounds.h > 0)
            found.push_back(bounds);
    }
    return found;
}

int SdlVideo::pointerMonitor(const std::vector<SDL_Rect>& monitors) {
    SDL_Point at{};
    SDL_GetGlobalMouseState(&at.x, &at.y);
    for (std::size_t i = 0; i < monitors.size(); ++i)
        if (SDL_PointInRect(&at, &monitors[i])) return static_cast<int>(i);
    return 0;
}

bool SdlVideo::onWayland() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::string_view(driver) == "wayland";
}

bool SdlVideo::onX11() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::string_view(driver) == "x11";
}

int SdlVideo::density(int display) {
    if (!onWayland()) return 1;
    // SDL gives a Wayland output's place in the desktop's units, and its own mode, the
    // first and largest, in pixels.
    SDL_Rect bounds{};
    SDL_DisplayMode native{};
    if (SDL_GetDisplayBounds(display, &bounds) != 0 ||
        SDL_GetDisplayMode(display, 0, &native) != 0 || bounds.w <= 0)
        return 1;
    return std::max(1, (native.w + bounds.w / 2) / bounds.w);
}

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowPlan& plan, std::string& error) {
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    window->plan_ = plan;
    if (!window->create(error)) return nullptr;
    return window;
}

bool SdlWindow::create(std::string& error) {
    Uint32 flags = SDL_WINDOW_HIDDEN;
    SDL_Rect place = plan_.bounds;
    if (plan_.fullScreen) {
        // Without a window manager only a window made at the monitor's place covers it;
        // with one, the full-screen state keeps panels and docks below it. Full screen is
        // the saver's, which stays above the rest: asked for once the window shows, a
        // window manager drops it in the change to full screen. Wayland has no places:
        // there the monitor's index tells the compositor which output to fill.
        flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP;
        if (!plan_.unmanaged) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        if (SdlVideo::onWayland())
            place.x = place.y = static_cast<int>(SDL_WINDOWPOS_UNDEFINED_DISPLAY(plan_.display));
    } else if (plan_.desktopPlace) {
        // Its own caption and frame are what the user sees: the window manager adds none.
        place = *plan_.desktopPlace;
        flags |= SDL_WINDOW_BORDERLESS;
    } else {
        const int centred = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(plan_.display));
        const int density = std::max(plan_.density, 1);
        place = {centred, centred, (plan_.screenWidth * plan_.scale + density - 1) / density,
                 (plan_.screenHeight * plan_.scale + density - 1) / density};
        flags |= SDL_WINDOW_RESIZABLE;
    }
    // A window in the output's own pixels, which the compositor then shows as they are:
    // the scale is ours to apply, sharp.
    if (SdlVideo::onWayland()) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_SetHint(SDL_HINT_X11_FORCE_OVERRIDE_REDIRECT, plan_.unmanaged ? "1" : "0");
    // Wayland draws only through a renderer, which wants an OpenGL window there.
    if (plan_.showsScreen && (plan_.drawing.openGl || SdlVideo::onWayland()))
        window_ =
            SDL_CreateWindow("", place.x, place.y, place.w, place.h, flags | SDL_WINDOW_OPENGL);
    if (window_ == nullptr)
        window_ = SDL_CreateWindow("", place.x, place.y, place.w, place.h, flags);
    if (window_ == nullptr) {
        SDL_SetHint(SDL_HINT_X11_FORCE_OVERRIDE_REDIRECT, "0");
        error = SdlError("cannot open a window");
        return false;
    }
    // With no window manager to hear it, SDL's full-screen request only waits a tenth of a
    // second for an answer as the window shows: the window at the monitor's place covers
    // it as it is.
    if (plan_.fullScreen && !plan_.unmanaged && SdlVideo::onX11() && !DesktopMovesWindows(window_))
        SDL_SetWindowFullscreen(window_, 0);
    // A renderer may make the window anew, which must come out the same kind.
    const bool drawn = plan_.showsScreen ? makeRenderer(error) : makeBlackRenderer(error);
    SDL_SetHint(SDL_HINT_X11_FORCE_OVERRIDE_REDIRECT, "0");
    if (!drawn) return false;
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        refreshInterval_ = std::chrono::nanoseconds{1'000'000'000} / mode.refresh_rate;
    resized();
    return true;
}

namespace {
// The index of the SDL renderer of that name; -1 (SDL's choice) when there is none.
int RendererIndex(std::string_view name) {
    const int count = SDL_GetNumRenderDrivers();
    for (int i = 0; i < count; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) return i;
    }
    return -1;
}
}  // namespace

bool SdlWindow::makeRenderer(std::string& error) {
    const bool chosen = !RendererChosenByUser().empty();
    // No window pixels to fall back to: a renderer on the processor is the way.
    const bool wayland = SdlVideo::onWayland();
    bool onProcessor = false;
    if (plan_.drawing.openGl) {
        std::string why;
        gl_ = GlPresenter::create(window_, plan_.drawing.acceptProcessor, why, onProcessor);
        if (gl_) return true;
    }
    const Uint32 vsync = plan_.waitsForRefresh ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (wayland && !chosen) {
        // Of SDL's OpenGL renderers on Wayland only OpenGL ES drew into a second output.
        renderer_ = SDL_CreateRenderer(window_, RendererIndex("opengles2"), vsync);
        if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, vsync);
    } else if ((plan_.drawing.sdlRenderer && !onProcessor) || wayland) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
    }
    if (renderer_ != nullptr && !wayland) {
        SDL_RendererInfo info;
        const bool software =
            SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        if (software || (!chosen && RunsOnTheProcessor(renderer_))) {
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
    }
    if (renderer_ != nullptr) {
        texture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                              plan_.screenWidth, plan_.screenHeight);
        if (texture_ != nullptr) {
            // Sharp pixels, whatever SDL_HINT_RENDER_SCALE_QUALITY says.
            SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
            return true;
        }
        error = SdlError("cannot make a picture of the screen's size for the window");
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        if (wayland) return false;
    }
    if (wayland) {
        error = SdlError("no SDL renderer can draw into a Wayland window");
        return false;
    }
    if (SDL_GetWindowSurface(window_) == nullptr) {
        error = SdlError("cannot draw into the window");
        return false;
    }
    return true;
}

bool SdlWindow::makeBlackRenderer(std::string& error) {
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ != nullptr) return true;
    if (!SdlVideo::onWayland() && SDL_GetWindowSurface(window_) != nullptr) return true;
    error = SdlError("cannot draw into the window");
    return false;
}

SdlWindow::~SdlWindow() {
    gl_.reset();
    SDL_FreeSurface(scaled_);
    if (shrunk_ != nullptr) SDL_DestroyTexture(shrunk_);
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) {
        // Leaving full screen, SDL puts the pointer back where its last motion event
        // said it was: reading the motions of the last warps first keeps the pointer
        // where the module put it.
        SDL_PumpEvents();
        SDL_DestroyWindow(window_);
    }
}

SDL_Rect SdlWindow::place() const {
    SDL_Rect place = plan_.bounds;
    if (shown_) SDL_GetWindowPosition(window_, &place.x, &place.y);
    SDL_GetWindowSize(window_, &place.w, &place.h);
    return place;
}

void SdlWindow::replan(bool showsScreen, const Viewport& picture) {
    plan_.showsScreen = showsScreen;
    plan_.picture = picture;
    resized();
}

void SdlWindow::show(const std::string& title, bool focus) {
    if (shown_) return;
    SDL_SetWindowTitle(window_, title.c_str());
    // SDL gives every window it shows on bare X the focus, and resets the keyboard's
    // state as the focus moves: a popup is mapped without it.
    if (focus || !MapX11Window(window_)) SDL_ShowWindow(window_);
    if (focus) SDL_RaiseWindow(window_);
    shown_ = true;
    resized();
}

void SdlWindow::keepOnTop(bool onTop) {
    SDL_SetWindowAlwaysOnTop(window_, onTop ? SDL_TRUE : SDL_FALSE);
}

void SdlWindow::grabKeyboard(bool grab) {
    SDL_SetWindowKeyboardGrab(window_, grab ? SDL_TRUE : SDL_FALSE);
}

void SdlWindow::reclaimKeyboard() {
    SDL_RaiseWindow(window_);
    TakeX11InputFocus(window_);
    SDL_SetWindowKeyboardGrab(window_, SDL_TRUE);
}

void SdlWindow::warp(ScreenPoint window) { SDL_WarpMouseInWindow(window_, window.x, window.y); }

void SdlWindow::setCursorVisible(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlWindow::setIcon(const std::uint32_t* argb32x32) {
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    if (icon == nullptr) return;
    for (int y = 0; y < 32; ++y)
        std::memcpy(static_cast<unsigned char*>(icon->pixels) + y * icon->pitch, argb32x32 + y * 32,
                    32 * 4);
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

void SdlWindow::resized() {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    // The host may make a full-screen window of another size than its monitor.
    inputViewport_ = plan_.picture
                         ? plan_.picture->scaled(plan_.bounds.w, plan_.bounds.h, width, height)
                         : Viewport(plan_.screenWidth, plan_.screenHeight, width, height);
    windowSize_ = {width, height};
    pixelSize_ = pixelSize();
    outputViewport_ = inputViewport_.scaled(width, height, pixelSize_.first, pixelSize_.second);
}

std::pair<int, int> SdlWindow::pixelSize() const {
    int width = windowSize_.first;
    int height = windowSize_.second;
    if (gl_) gl_->drawableSize(width, height);
    else if (renderer_ != nullptr) SDL_GetRendererOutputSize(renderer_, &width, &height);
    else if (SDL_Surface* pixels = SDL_GetWindowSurface(window_)) {
        width = pixels->w;
        height = pixels->h;
    }
    return {width, height};
}

void SdlWindow::present(const Surface& pixels, std::uint64_t version,
                        const SystemPalette* palette) {
    // Wayland gives a window its pixels only once the compositor has placed it, after it
    // showed, and tells no size change when they have the size the window had.
    if (pixelSize() != pixelSize_) resized();
    if (!plan_.showsScreen) {
        presentBlack();
        return;
    }
    if (gl_) {
        gl_->present(pixels, version, palette, outputViewport_);
        return;
    }
    SDL_Surface* frame = frame_.update(pixels, palette);
    if (frame == nullptr) return;
    if (renderer_ != nullptr) presentWithRenderer(frame);
    else presentInWindowPixels(frame);
}

void SdlWindow::presentBlack() {
    if (renderer_ != nullptr) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderPresent(renderer_);
        return;
    }
    if (SDL_Surface* target = SDL_GetWindowSurface(window_)) {
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
        SDL_UpdateWindowSurface(window_);
    }
}

bool SdlWindow::switchToOpenGl(std::shared_ptr<const GlxLibrary> library, bool acceptProcessor,
                               std::string& why) {
    if (gl_ || renderer_ != nullptr || !plan_.showsScreen) {
        why = "the window does not show its own pixels";
        return false;
    }
    std::unique_ptr<GlContext> context = MakeX11GlContext(std::move(library), window_, why);
    if (!context) return false;
    bool onProcessor = false;
    gl_ = GlPresenter::create(std::move(context), acceptProcessor, why, onProcessor);
    if (!gl_) return false;
    plan_.drawing = DrawingPlan{true, acceptProcessor, false};
    resized();
    return true;
}

std::string SdlWindow::presentation() const {
    if (gl_) return "opengl";
    SDL_RendererInfo info;
    if (renderer_ != nullptr && SDL_GetRendererInfo(renderer_, &info) == 0) return info.name;
    return "window pixels";
}

void SdlWindow::presentWithRenderer(SDL_Surface* frame) {
    const Viewport& v = outputViewport_;
    SDL_Surface* texture = nullptr;
    if (SDL_LockTextureToSurface(texture_, nullptr, &texture) != 0) return;
    BlitFrame(frame, texture);
    // Smaller than the screen, each window pixel is the average of the screen pixels it
    // covers, made here as the window-pixels path makes it, so that no stroke of a text
    // is dropped; shown one to one.
    SDL_Texture* shown = texture_;
    if (v.width() < frame->w || v.height() < frame->h) shown = shrunkTexture(texture, v);
    SDL_UnlockTexture(texture_);
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    // The bars beside a picture that keeps its proportions.
    if (v.left() != 0 || v.top() != 0 || v.width() != width || v.height() != height) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    const SDL_Rect destination{v.left(), v.top(), v.width(), v.height()};
    SDL_RenderCopy(renderer_, shown, nullptr, &destination);
    SDL_RenderPresent(renderer_);
}

SDL_Texture* SdlWindow::shrunkTexture(SDL_Surface* screen, const Viewport& v) {
    int width = 0;
    int height = 0;
    if (shrunk_ != nullptr) SDL_QueryTexture(shrunk_, nullptr, nullptr, &width, &height);
    if (shrunk_ == nullptr || width != v.width() || height != v.height()) {
        if (shrunk_ != nullptr) SDL_DestroyTexture(shrunk_);
        shrunk_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STREAMING, v.width(), v.height());
        if (shrunk_ == nullptr) return texture_;
        SDL_SetTextureScaleMode(shrunk_, SDL_ScaleModeNearest);
    }
    SDL_Surface* target = nullptr;
    if (SDL_LockTextureToSurface(shrunk_, nullptr, &target) != 0) return texture_;
    const bool made = BlitFrameShrunk(screen, target, 0, 0, v.width(), v.height());
    SDL_UnlockTexture(shrunk_);
    return made ? shrunk_ : texture_;
}

namespace {
// Black beside a picture that keeps its proportions.
void FillBars(SDL_Surface* target, const Viewport& v) {
    const std::array<SDL_Rect, 4> bars = {
        SDL_Rect{0, 0, target->w, v.top()},
        SDL_Rect{0, v.top() + v.height(), target->w, target->h - v.top() - v.height()},
        SDL_Rect{0, v.top(), v.left(), v.height()},
        SDL_Rect{v.left() + v.width(), v.top(), target->w - v.left() - v.width(), v.height()},
    };
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_FillRect(target, &bar, SDL_MapRGB(target->format, 0, 0, 0));
}
}  // namespace

void SdlWindow::presentInWindowPixels(SDL_Surface* frame) {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (target == nullptr) return;
    const Viewport& v = outputViewport_;
    const int factor = v.width() / frame->w;
    const bool whole =
        factor >= 1 && v.width() == factor * frame->w && v.height() == factor * frame->h;
    if (v.width() == frame->w && v.height() == frame->h && v.left() == 0 && v.top() == 0 &&
        target->w == frame->w && target->h == frame->h) {
        BlitFrame(frame, target);
    } else if (whole && BlitFrameEnlarged(frame, target, v.left(), v.top(), factor)) {
        // A whole multiple goes straight into the window: one pass, not a blit and a stretch.
        FillBars(target, v);
    } else if (v.width() <= frame->w && v.height() <= frame->h &&
               BlitFrameShrunk(frame, target, v.left(), v.top(), v.width(), v.height())) {
        // A monitor smaller than the screen: averaged, so that no stroke of a text is lost.
        FillBars(target, v);
    } else {
        // Scaling wants the window's own format on both sides: one blit into it, one
        // stretch from it.
        if (scaled_ == nullptr || scaled_->w != frame->w || scaled_->h != frame->h ||
            scaled_->format->format != target->format->format) {
            SDL_FreeSurface(scaled_);
            scaled_ =
                SDL_CreateRGBSurfaceWithFormat(0, frame->w, frame->h, 32, target->format->format);
            if (scaled_ == nullptr) return;
        }
        BlitFrame(frame, scaled_);
        FillBars(target, v);
        SDL_Rect destination{v.left(), v.top(), v.width(), v.height()};
        SDL_BlitScaled(scaled_, nullptr, target, &destination);
    }
    SDL_UpdateWindowSurface(window_);
}

}  // namespace glimra
