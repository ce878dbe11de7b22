/*
 * Stands between the screen, the backend and the recordings' sinks, copying window views but
 * handing pixels on by pointer. offer() tells the windows first, so a backend that declines the
 * frame has still heard of them; it then sends either one composed surface or one surface per
 * layer. The screen holds a pointer to this object from the constructor to the destructor.
 */
#include "display/compositor.h"

namespace glimra {

Compositor::Compositor(Screen& screen, Backend& backend) : screen_(screen), backend_(backend) {
    screen_.watch(this);
}

Compositor::~Compositor() { screen_.watch(nullptr); }

void Compositor::screenChanged() { backend_.screenChanged(); }

void Compositor::tellWindows(const std::vector<WindowView>& views) {
    // An empty first list equals the empty views_, so viewsTold_ is what lets that first telling
    // through.
    if (viewsTold_ && views == views_) return;
    views_ = views;
    viewsTold_ = true;
    backend_.windowsChanged(views_);
    screen_.forgetHiddenWindows();
}

void Compositor::feed(FrameSink& sink) {
    const SystemPalette* palette = screen_.paletteDevice() ? &screen_.systemPalette() : nullptr;
    const Surface& pixels = screen_.compose();
    sink.takeFrame(
        {&pixels, {0, 0, pixels.width(), pixels.height()}, screen_.pixelVersion(), palette});
}

void Compositor::offer(FrameMoment moment, const std::vector<WindowView>& views) {
    tellWindows(views);
    if (!backend_.wantsFrame(moment)) return;
    const SystemPalette* palette = screen_.paletteDevice() ? &screen_.systemPalette() : nullptr;
    if (!backend_.showsWindowsApart()) {
        const Rect changed = screen_.screenDamage();
        const Surface& pixels = screen_.compose();
        screen_.screenFrameTaken();
        backend_.showScreen({&pixels, changed, screen_.pixelVersion(), palette});
        return;
    }
    for (const ScreenLayer& layer : screen_.layers()) {
        // A layer without a surface has no pixels to show.
        if (layer.surface == nullptr) continue;
        const Screen::Damage d = screen_.windowDamage(layer.surface);
        backend_.showWindow(
            layer.window, {layer.surface,
                           d.box.intersect({0, 0, layer.surface->width(), layer.surface->height()}),
                           d.version, palette});
    }
    screen_.windowFramesTaken();
}

}  // namespace glimra
