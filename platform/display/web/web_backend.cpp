/*
 * Connects the platform to the page: queued page input goes to the sink, waits hand control to the
 * browser, and frames go to the canvas. A screen change only marks a frame as owed; wantsFrame
 * then asks for it just before a sleep, and showScreen clears the mark. A palette frame is sent as
 * slots when the page can draw them, and any other frame is first converted by CanvasFrame.
 */
#include "display/web/web_backend.h"

#include <algorithm>
#include <array>
#include <optional>

#include "display/web/canvas_frame.h"
#include "display/web/page_bridge.h"
#include "display/web/page_input.h"
#include "kernel/tick_clock.h"
#include "kernel/windows_1252.h"

namespace glimra {

namespace {

class WebBackend final : public Backend {
public:
    WebBackend(int width, int height) : width_(width), height_(height) {}

    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }

    void collectInput(std::uint32_t, InputSink& sink) override {
        for (page::PageInput input = page::TakeInput(); input.kind != page::PageInput::None;
             input = page::TakeInput()) {
            // Input that maps to no event is dropped here without ending the loop; only kind None,
            // an empty queue, does that.
            if (auto event = InputEventOf(input)) sink.queueInput(*event);
        }
    }

    // The wait ends at its time or at input, once a refresh at most: the platform then
    // hands out every timer that fell due since, each at its own millisecond.
    void sleepUntil(std::optional<std::uint32_t> wakeAt) override {
        int milliseconds = -1;
        // The signed 32-bit difference stays right when the clock wraps: waking at 5 when it is
        // 0xFFFFFFFB gives 10 ms. A time already past would be negative, which page::Wait takes as
        // no time limit, so it is raised to 0.
        if (wakeAt)
            milliseconds = std::max(0, static_cast<std::int32_t>(*wakeAt - clock().hostNow()));
        page::Wait(milliseconds);
    }

    void screenChanged() override { frameOwed_ = true; }
    bool wantsFrame(FrameMoment moment) const override {
        // Asking only before a sleep merges all changes made since the last frame into one.
        return frameOwed_ && moment == FrameMoment::BeforeSleep;
    }
    void showScreen(const PixelFrame& frame) override {
        frameOwed_ = false;
        // Read before any conversion, so that the frame's start time covers that work too.
        const double startedAt = page::Now();
        // The optional is empty until the first frame; after that the page's answer is kept.
        if (!drawsSlots_) drawsSlots_ = page::DrawsSlots();
        if (frame.palette != nullptr && *drawsSlots_) {
            showSlots(frame, startedAt);
            return;
        }
        const Rect changed = canvas_.update(frame);
        if (changed.empty()) return;
        page::ShowPixels(canvas_.rgba(), canvas_.width(), canvas_.height(), changed.left,
                         changed.top, changed.width(), changed.height(), startedAt);
    }

    void setCursorVisible(bool visible) override { page::SetCursorVisible(visible); }

    std::string hostClipboardText() const override {
        std::string text = Windows1252FromUtf8(page::ClipboardText());
        // Every carriage return goes, so a CR LF line end reaches the platform as LF alone.
        std::erase(text, '\r');
        return text;
    }
    void setHostClipboardText(std::string text) override {
        page::SetClipboardText(Utf8FromWindows1252(text));
    }

private:
    // The page looks the slots up in the palette itself: a palette step sends 256 colours,
    // and only slots that changed are sent.
    void showSlots(const PixelFrame& frame, double startedAt) {
        const Surface& pixels = *frame.pixels;
        const Rect whole{0, 0, pixels.width(), pixels.height()};
        Rect changed = frame.changed.intersect(whole);
        // The sizes start at 0, so the first frame comes through here as well. Forgetting the sent
        // version makes the palette go out again along with the whole picture.
        if (pixels.width() != slotsWidth_ || pixels.height() != slotsHeight_) {
            slotsWidth_ = pixels.width();
            slotsHeight_ = pixels.height();
            sentColours_.reset();
            changed = whole;
        }
        // An empty optional differs from every version, so nothing sent yet counts as a changed
        // palette.
        const bool paletteChanged = sentColours_ != frame.palette->version();
        // A palette step with no changed slots still has to be sent, with an empty rectangle,
        // since it recolours what is already on the canvas.
        if (changed.empty() && !paletteChanged) return;
        std::array<std::uint8_t, 4 * SystemPalette::Size> palette{};
        if (paletteChanged) {
            sentColours_ = frame.palette->version();
            for (int slot = 0; slot < SystemPalette::Size; ++slot) {
                const Rgb c = frame.palette->colour(slot);
                const auto at = static_cast<std::size_t>(slot) * 4;
                palette[at] = c.r;
                palette[at + 1] = c.g;
                palette[at + 2] = c.b;
                palette[at + 3] = 255;
            }
        }
        // The pointer is to row 0 of the whole surface, not to the changed part, and no pitch goes
        // with it. `palette` lives on this stack frame, so its bytes must be taken during the
        // call.
        page::ShowSlots(pixels.row<std::uint8_t>(0), slotsWidth_, slotsHeight_, changed.left,
                        changed.top, changed.width(), changed.height(),
                        paletteChanged ? palette.data() : nullptr, startedAt);
    }

    int width_;
    int height_;
    CanvasFrame canvas_;
    std::optional<bool> drawsSlots_;
    int slotsWidth_ = 0;
    int slotsHeight_ = 0;
    std::optional<std::uint64_t> sentColours_;  // the version of the palette the page has
    // Starts true so that the first frame is shown without waiting for a screenChanged call.
    bool frameOwed_ = true;
};

}  // namespace

std::unique_ptr<Backend> MakeWebBackend(const PlatformConfig& config, std::string& error) {
    // sleepUntil measures its waits on the host's clock, so any other clock is refused here,
    // before a backend exists.
    if (config.clock != ClockKind::Real) {
        error = "the page shows a run on the real clock; a virtual one runs headless";
        return nullptr;
    }
    return std::make_unique<WebBackend>(config.screenWidth.value_or(640),
                                        config.screenHeight.value_or(480));
}

}  // namespace glimra
