// The z-order of top-level windows, and what GDI needs to draw into windows and to
// compose the screen from them.
#include <algorithm>

#include "gdi/gdi.h"
#include "platform.h"
#include "user/nonclient/frame_state.h"
#include "user/window_manager.h"

namespace glimra {

bool WindowManager::inTopmostBand(HWND window) const {
    // An owned window stays above its owner, so the owner's band is its band too.
    for (const Window* w = find(window); w != nullptr; w = find(w->owner))
        if ((w->exStyle & WS_EX_TOPMOST) != 0) return true;
    return false;
}

void WindowManager::placeOnTop(HWND window) {
    const Window* w = find(window);
    if (w == nullptr || w->isChild() || window == desktop_) return;
    std::vector<HWND> before = zOrder_;
    std::erase(zOrder_, window);
    auto at = zOrder_.begin();
    if (!inTopmostBand(window))
        at = std::find_if(zOrder_.begin(), zOrder_.end(),
                          [&](HWND other) { return !inTopmostBand(other); });
    zOrder_.insert(at, window);
    // Its owned windows come along, above it, in the order they had.
    std::vector<HWND> owned;
    for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
        const Window* o = find(*it);
        if (o != nullptr && o->owner == window) owned.push_back(*it);
    }
    for (HWND o : owned) placeOnTop(o);
    if (zOrder_ != before && isVisible(window)) screenLayoutChanged();
}

void WindowManager::screenLayoutChanged() { platform_.gdi().invalidateScreen(); }

std::vector<ScreenLayer> WindowManager::screenLayers() const {
    std::vector<ScreenLayer> layers;
    for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
        const Window* w = find(*it);
        if (w == nullptr || !w->visibleFlag() || !w->pixels) continue;
        layers.push_back({*it, w->pixels.get(), w->rect.left, w->rect.top});
    }
    return layers;
}

std::vector<WindowView> WindowManager::windowViews() const {
    std::vector<WindowView> views;
    for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
        const Window* w = find(*it);
        if (w == nullptr || !w->visibleFlag() || !w->pixels) continue;
        WindowView view;
        view.id = *it;
        view.owner = w->owner;
        view.title = w->text;
        view.place = w->rect;
        view.enabled = w->enabledFlag();
        view.active = *it == active_;
        view.topmost = inTopmostBand(*it);
        view.popup = (w->style & WS_CAPTION) != WS_CAPTION;
        if (const FrameState* frame = FrameOf(*it); frame != nullptr && frame->caption) {
            const FrameLayout layout = LayoutFrame(*frame, w->rect.width(), w->rect.height());
            view.caption = layout.captionBand;
            if (!layout.systemBox.empty()) view.caption.left = layout.systemBox.right;
        }
        views.push_back(std::move(view));
    }
    return views;
}

std::optional<DrawTarget> WindowManager::drawTarget(HWND window, bool wholeWindow) {
    Window* w = find(window);
    if (w == nullptr || window == desktop_) return std::nullopt;
    Window* top = find(topLevelOf(window));
    if (top == nullptr || !top->pixels) return std::nullopt;

    // The window's own area in its top-level window's coordinates, clipped by every
    // client area it lies in.
    Rect own = wholeWindow ? Rect{0, 0, w->rect.width(), w->rect.height()} : w->clientInWindow();
    int x = 0;
    int y = 0;
    Rect clip = own;
    bool shown = true;
    for (const Window* c = w; c->isChild();) {
        const Window* parent = find(c->parent);
        if (parent == nullptr) break;
        shown = shown && c->visibleFlag();
        int dx = c->rect.left + parent->frame.left;
        int dy = c->rect.top + parent->frame.top;
        x += dx;
        y += dy;
        clip = clip.offset(dx, dy).intersect(parent->clientInWindow());
        c = parent;
    }
    own = own.offset(x, y);
    clip = clip.intersect({0, 0, top->pixels->width(), top->pixels->height()});
    // A hidden child shows nothing of what is drawn into it.
    if (!shown) clip = {};

    DrawTarget target;
    target.surface = top->pixels.get();
    target.originX = own.left;
    target.originY = own.top;
    target.clip = clip.toRect();
    return target;
}

}  // namespace glimra
