/*
 * Shows each top-level window of the module as a surface of its own and turns the compositor's
 * events into the module's input. windowsChanged brings shown_ into line with the module's list,
 * showWindow draws pixels into the surfaces made there, and collectInput polls the session, keeps
 * caption presses back and passes the rest to the translator. Emulated, logical and buffer pixels
 * meet here, tied by factor_ and density_, which the constructor fixes. An owner has to come
 * before its windows in the module's list, because a new surface looks for its owner only among
 * those already placed.
 */
#include "display/wayland/wayland_desktop_backend.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include <wayland-client.h>

#include "display/desktop_scale.h"
#include "display/frame_pacing.h"
#include "display/shared/input_translator.h"
#include "display/wayland/desktop_surface.h"
#include "display/wayland/focus_handover.h"
#include "display/wayland/picture_drawing.h"
#include "display/wayland/wayland_clipboard.h"
#include "display/wayland/wayland_session.h"
#include "kernel/windows_1252.h"

namespace glimra {

namespace {

// One top-level window of the module and the surface that shows it. The host's window id
// the input carries is the module's window id.
struct ShownWindow {
    WindowView view;
    std::unique_ptr<DesktopSurface> surface;
    // None until the first frame, which makes showWindow take the whole window whatever rectangle
    // that frame calls changed.
    std::optional<std::uint64_t> shownPixels;
    // The palette version those pixels were drawn with; 0 for a frame without a palette.
    std::uint64_t shownColours = 0;
};

class WaylandDesktopBackend final : public Backend {
public:
    WaylandDesktopBackend(const PlatformConfig& config, std::unique_ptr<WaylandDisplay> display);
    ~WaylandDesktopBackend() override;

    int screenWidth() const override { return screenWidth_; }
    int screenHeight() const override { return screenHeight_; }

    void collectInput(std::uint32_t now, InputSink& sink) override;
    void sleepUntil(std::optional<std::uint32_t> wakeAt) override;
    std::uint32_t refreshInterval() const override { return session_.refreshInterval(); }
    void screenChanged() override;
    bool wantsFrame(FrameMoment moment) const override;
    bool showsWindowsApart() const override { return true; }
    void windowsChanged(const std::vector<WindowView>& windows) override;
    void showWindow(std::uint32_t id, const PixelFrame& frame) override;
    void warpCursor(int x, int y) override;
    void setCursorVisible(bool visible) override { session_.setCursorVisible(visible); }
    std::string hostClipboardText() const override;
    void setHostClipboardText(std::string text) override;

private:
    ShownWindow* find(std::uint32_t id);
    std::uint32_t windowOf(wl_surface* surface) const;
    std::unique_ptr<DesktopSurface> open(const WindowView& view,
                                         const std::vector<std::unique_ptr<ShownWindow>>& below);
    // factor_ is a multiple of density_, so nothing is rounded: with 4 and 2, 100 emulated pixels
    // are 200 logical ones.
    int toLogical(int emulated) const { return emulated * factor_ / density_; }
    Viewport viewportOf(const WindowView& view) const;
    // A press on a caption is the compositor's move: it and its release are not the module's.
    bool movesWindow(const HostEvent& event);
    // A press on a window that takes no input (a modal dialog's owner) takes the
    // compositor's focus there: it is handed back to the module's active window.
    void keepFocusOffDisabled(const HostEvent& event);

    // Must stay declared before display_, which refers to the display this holds. As the first
    // member it is also destroyed last, after all that uses the connection.
    WaylandSession session_;
    WaylandDisplay& display_;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    int factor_ = 1;                                   // buffer pixels across an emulated pixel
    int density_ = 1;                                  // buffer pixels across a logical pixel
    std::vector<std::unique_ptr<ShownWindow>> shown_;  // bottom to top
    std::unique_ptr<WaylandClipboard> clipboard_;
    std::unique_ptr<FocusHandover> focusHandover_;
    InputTranslator translator_;
    SlotColours colours_;
    std::optional<std::uint64_t> colourVersion_;  // of the palette colours_ holds
    bool releaseIsMove_ = false;  // the held button's press went to a compositor's move
    ScreenPoint pointerAt_;       // in the window under the pointer, logical pixels
};

WaylandDesktopBackend::WaylandDesktopBackend(const PlatformConfig& config,
                                             std::unique_ptr<WaylandDisplay> display)
    : session_(
          std::move(display), [this](wl_surface* surface) { return windowOf(surface); },
          WaylandSession::KeyboardLoss::KeepsFocus),
      display_(session_.display()),
      translator_(Viewport(1, 1, 1, 1), ScreenPoint{0, 0}) {
    // There is a first output: WaylandDisplay::connect fails when none is fully described.
    const OutputInfo& first = *display_.outputs().front();
    DesktopDensity desktop{std::nullopt, std::nullopt, first.scale};
    if (const char* gdk = std::getenv("GDK_SCALE")) desktop.gdkScale = gdk;
    // A scale in the configuration wins over what GDK_SCALE and the output give. It is at least 1
    // because the screen's size is divided by it below.
    const int scale = std::max(1, config.scale.value_or(DesktopScale(desktop)));
    // The buffer scale divides the buffers' size; else each logical pixel is a buffer's.
    factor_ = scale;
    // Scale 4 on an output of scale 2 gives a density of 2, two buffer pixels to a logical one.
    // Scale 3 there leaves a remainder, so the density is 1: an emulated pixel would otherwise be
    // one and a half logical pixels wide.
    density_ = scale % first.scale == 0 ? first.scale : 1;
    // A configured size is taken as emulated pixels. Otherwise an output 1920 logical pixels wide,
    // with density_ 2 and factor_ 4, gives 1920 * 2 / 4 = 960.
    screenWidth_ = config.screenWidth.value_or(std::max(1, first.width() * density_ / factor_));
    screenHeight_ = config.screenHeight.value_or(std::max(1, first.height() * density_ / factor_));
    // Replaces the 1 by 1 translator of the initialiser list, now that the screen's size is known.
    translator_ =
        InputTranslator(Viewport::placed(screenWidth_, screenHeight_, 0, 0, toLogical(screenWidth_),
                                         toLogical(screenHeight_)),
                        ScreenPoint{screenWidth_ / 2, screenHeight_ / 2});
    // Without a data device manager or a seat this stays null, and both clipboard methods fall
    // back on the base class.
    if (display_.dataDevices() != nullptr && display_.seat() != nullptr)
        clipboard_ = std::make_unique<WaylandClipboard>(display_);
    if (display_.activation() != nullptr && display_.seat() != nullptr)
        focusHandover_ = std::make_unique<FocusHandover>(
            display_.activation(), display_.seat(), [this](std::uint32_t id) -> wl_surface* {
                // Looked up by id at each call, because windowsChanged can put another surface
                // under the same id or drop the window; null tells that it is gone.
                ShownWindow* window = find(id);
                return window != nullptr ? window->surface->surface() : nullptr;
            });
    // Comes last, when the members that the session's surface lookup and the input path read are
    // in place.
    session_.followSeat();
}

WaylandDesktopBackend::~WaylandDesktopBackend() {
    // The owned windows first, before their owners.
    while (!shown_.empty()) shown_.pop_back();
    // The clipboard was made for the seat, so it goes before the seat is closed.
    clipboard_.reset();
    session_.closeSeat();
}

ShownWindow* WaylandDesktopBackend::find(std::uint32_t id) {
    for (const auto& w : shown_)
        if (w->view.id == id) return w.get();
    return nullptr;
}

// The session's way from a surface under the pointer or keyboard to the module's window; 0 for a
// surface that no shown window has.
std::uint32_t WaylandDesktopBackend::windowOf(wl_surface* surface) const {
    for (const auto& w : shown_)
        if (w->surface->surface() == surface) return w->view.id;
    return 0;
}

// The emulated screen as the window sees it: its origin where the screen's would be. The
// compositor tells no client where its windows are: the module's place for it stays.
Viewport WaylandDesktopBackend::viewportOf(const WindowView& view) const {
    // A window at emulated left 50, with factor_ 4 and density_ 2, sees the screen begin at -100
    // logical pixels, so its own left edge falls on emulated 50.
    return Viewport::placed(screenWidth_, screenHeight_, -toLogical(view.place.left),
                            -toLogical(view.place.top), toLogical(screenWidth_),
                            toLogical(screenHeight_));
}

// `below` holds the windows already placed in this pass, not shown_, whose entries are being moved
// out meanwhile.
std::unique_ptr<DesktopSurface> WaylandDesktopBackend::open(
    const WindowView& view, const std::vector<std::unique_ptr<ShownWindow>>& below) {
    // An empty place still gets a surface of 1 by 1.
    const int width = std::max(1, toLogical(view.place.width()));
    const int height = std::max(1, toLogical(view.place.height()));
    const ShownWindow* owner = nullptr;
    for (const auto& w : below)
        if (w->view.id == view.owner) owner = w.get();
    if (view.popup) {
        // A popup hangs on a surface: its owner's, else the window below it.
        if (owner == nullptr && !below.empty()) owner = below.back().get();
        // The offset is from the parent's corner: lefts of 120 and 100 with factor_ 4 and density_
        // 2 give 40 logical pixels. A popup with no window to hang on becomes a toplevel below.
        if (owner != nullptr)
            return std::make_unique<DesktopSurface>(
                display_, width, height, density_, *owner->surface,
                toLogical(view.place.left - owner->view.place.left),
                toLogical(view.place.top - owner->view.place.top));
    }
    return std::make_unique<DesktopSurface>(display_, Utf8FromWindows1252(view.title), width,
                                            height, density_,
                                            owner != nullptr ? owner->surface.get() : nullptr);
}

// Works in two passes: first the windows no longer listed are dropped from the top down, then the
// list is walked from the bottom up, and each window takes over its old surface or gets a new one.
void WaylandDesktopBackend::windowsChanged(const std::vector<WindowView>& windows) {
    auto listed = [&](std::uint32_t id) {
        return std::any_of(windows.begin(), windows.end(),
                           [id](const WindowView& v) { return v.id == id; });
    };
    // Hidden or gone in the module, gone from the desktop; the owned ones first.
    for (auto it = shown_.rbegin(); it != shown_.rend();) {
        if (listed((*it)->view.id)) {
            ++it;
            continue;
        }
        translator_.forgetWindow((*it)->view.id);
        // std::next(it).base() is the forward iterator to the element `it` stands on. With A, B, C
        // and `it` on B, erase returns C's place, and the reverse iterator made of it goes on with
        // A.
        it = std::make_reverse_iterator(shown_.erase(std::next(it).base()));
    }
    std::vector<std::unique_ptr<ShownWindow>> ordered;
    for (const WindowView& view : windows) {
        // Entries already moved out or reset are null in shown_, hence the test of w before its
        // view is read.
        auto old = std::find_if(shown_.begin(), shown_.end(),
                                [&](const auto& w) { return w && w->view.id == view.id; });
        // Of another size, or moved beside its owner, a popup is made anew; a toplevel of
        // another size too: the compositor sizes nothing of ours.
        if (old != shown_.end() &&
            ((*old)->view.place.width() != view.place.width() ||
             (*old)->view.place.height() != view.place.height() ||
             (view.popup && (*old)->view.place != view.place) || (*old)->view.popup != view.popup))
            old->reset();
        std::unique_ptr<ShownWindow> window;
        // After a reset above, `old` still points into shown_ but holds null, so a window of
        // another size or kind takes the other branch and is opened anew.
        if (old != shown_.end() && *old) {
            window = std::move(*old);
            window->surface->setTitle(Utf8FromWindows1252(view.title));
        } else {
            window = std::make_unique<ShownWindow>();
            window->surface = open(view, ordered);
        }
        // Stored only now, since the comparison above needs the view the surface was made for.
        window->view = view;
        // Set for kept surfaces too: the module may have moved the window while its surface
        // stayed, and input has to map to the new place.
        translator_.setViewport(view.id, viewportOf(view));
        if (!view.popup) translator_.setFocusWindow(view.id, view.id);
        ordered.push_back(std::move(window));
    }
    shown_ = std::move(ordered);
    for (const auto& w : shown_) w->surface->owe({});
}

// True when the event belongs to a compositor's move and must not reach the translator. It has to
// see each event, motions included, because a press is placed by the last motion recorded here.
bool WaylandDesktopBackend::movesWindow(const HostEvent& event) {
    if (event.kind == HostEvent::Kind::Motion) pointerAt_ = {event.x, event.y};
    // Reading the mark clears it, so one press keeps back one release.
    if (event.kind == HostEvent::Kind::ButtonUp && event.button == HostEvent::LeftButton)
        return std::exchange(releaseIsMove_, false);
    if (event.kind != HostEvent::Kind::ButtonDown || event.button != HostEvent::LeftButton ||
        session_.pointer() == nullptr)
        return false;
    ShownWindow* window = find(event.windowId);
    // A disabled window (a modal dialog's owner) does not move; the press is the module's.
    if (window == nullptr || window->view.popup || !window->view.enabled) return false;
    // Back from logical to emulated pixels, in which the caption is given: 200 logical pixels with
    // density_ 2 and factor_ 4 are 100.
    const int x = pointerAt_.x * density_ / factor_;
    const int y = pointerAt_.y * density_ / factor_;
    if (!window->view.caption.contains(x, y)) return false;
    // The compositor accepts a move only with the serial of the press that began it.
    window->surface->startMove(display_.seat(), session_.pointer()->pressSerial());
    releaseIsMove_ = true;
    return true;
}

// Only hands the focus on; the press itself still goes to the module, as movesWindow refuses
// disabled windows.
void WaylandDesktopBackend::keepFocusOffDisabled(const HostEvent& event) {
    if (event.kind != HostEvent::Kind::ButtonDown || !focusHandover_ ||
        session_.pointer() == nullptr)
        return;
    ShownWindow* pressed = find(event.windowId);
    if (pressed == nullptr || pressed->view.enabled) return;
    // A popup is passed over, as is the pressed window itself; with no other active window the
    // focus stays where it is.
    const auto active = std::find_if(shown_.begin(), shown_.end(), [&](const auto& w) {
        return w->view.active && !w->view.popup && w.get() != pressed;
    });
    if (active == shown_.end()) return;
    focusHandover_->handOver(pressed->surface->surface(), session_.pointer()->pressSerial(),
                             (*active)->view.id);
}

void WaylandDesktopBackend::collectInput(std::uint32_t, InputSink& sink) {
    session_.poll();
    std::vector<HostEvent>& events = session_.events();
    // A close request becomes an input event behind those just polled. The surface stays until the
    // module's next list leaves the window out.
    for (const auto& w : shown_)
        if (w->surface->takeCloseAsked()) {
            HostEvent close;
            close.kind = HostEvent::Kind::WindowClose;
            close.windowId = w->view.id;
            events.push_back(close);
        }
    // The focus is looked after first, for each event; then movesWindow decides whether the
    // translator sees it.
    for (const HostEvent& event : events) {
        keepFocusOffDisabled(event);
        if (!movesWindow(event)) translator_.translate(event, sink);
    }
    events.clear();
    translator_.endOfEvents(sink);
}

void WaylandDesktopBackend::sleepUntil(std::optional<std::uint32_t> wakeAt) {
    session_.wait(SleepMilliseconds(wakeAt, clock().hostNow(), std::nullopt, refreshInterval()));
}

void WaylandDesktopBackend::screenChanged() {
    for (const auto& w : shown_) w->surface->owe({});
}

// One window has to be both stale and ready: a stale surface that is not ready asks for no frame
// yet.
bool WaylandDesktopBackend::wantsFrame(FrameMoment moment) const {
    const bool owed = std::any_of(shown_.begin(), shown_.end(), [](const auto& w) {
        return w->surface->stale() && w->surface->ready();
    });
    return owed && session_.frameDue(moment);
}

void WaylandDesktopBackend::showWindow(std::uint32_t id, const PixelFrame& frame) {
    ShownWindow* window = find(id);
    if (window == nullptr) return;
    const Surface& pixels = *frame.pixels;
    const bool slots = frame.palette != nullptr;
    Rect changed = frame.changed;
    // The colours are converted once per palette version and shared by the windows drawn with that
    // palette.
    if (slots && colourVersion_ != frame.palette->version()) {
        colourVersion_ = frame.palette->version();
        colours_ = ColoursOf(*frame.palette);
    }
    // colourVersion_ holds a value whenever there is a palette: the step above has just set it or
    // found it equal.
    const std::uint64_t colours = slots ? *colourVersion_ : 0;
    if (window->shownPixels != frame.version || window->shownColours != colours) {
        // The first pixels, or other colours: all of it.
        if (window->shownColours != colours || !window->shownPixels)
            changed = {0, 0, pixels.width(), pixels.height()};
        // Noted even when the drawing is put off below: the surface has been told what it owes,
        // and a later call with the same version still draws it once ready.
        window->shownPixels = frame.version;
        window->shownColours = colours;
        window->surface->owe(changed);
    }
    if (!window->surface->stale() || !window->surface->ready()) return;
    const FrameRows rows = RowsOf(pixels, slots);
    window->surface->draw(rows, colours_);
    // draw's requests wait in libwayland's buffer; without the flush they would go out only with
    // the next one.
    wl_display_flush(display_.display());
}

void WaylandDesktopBackend::warpCursor(int x, int y) {
    // Wayland lets no client move the pointer: the emulated cursor moves alone.
    translator_.warped(ScreenPoint{x, y}, std::nullopt, 0);
}

std::string WaylandDesktopBackend::hostClipboardText() const {
    if (!clipboard_) return Backend::hostClipboardText();
    return Windows1252FromUtf8(clipboard_->text());
}

void WaylandDesktopBackend::setHostClipboardText(std::string text) {
    // Taking the selection needs the serial of an input event, here the keyboard's; without a
    // keyboard the text goes to the base class instead.
    if (!clipboard_ || session_.keyboard() == nullptr) {
        Backend::setHostClipboardText(std::move(text));
        return;
    }
    clipboard_->offer(Utf8FromWindows1252(text), session_.keyboard()->serial());
}

}  // namespace

std::unique_ptr<Backend> MakeWaylandDesktopBackend(const PlatformConfig& config,
                                                   std::string& error) {
    // connect has already set `error` when it returns null.
    std::unique_ptr<WaylandDisplay> display = WaylandDisplay::connect(error);
    if (!display) return nullptr;
    return std::make_unique<WaylandDesktopBackend>(config, std::move(display));
}

}  // namespace glimra
