// What GDI needs to draw into windows and to compose the screen from them.
#include <algorithm>

#include "display/backend.h"
#include "gdi/gdi.h"
#include "user/activation.h"
#include "user/nonclient/frame_state.h"
#include "user/user_system.h"
#include "user/window_tree.h"

namespace glimra {

// Walks the z-order from its end to its start and leaves out windows that are hidden or have no
// pixels. The layers point into pixels the windows own, so the list must not outlive them.
std::vector<ScreenLayer> UserSystem::screenLayers() const {
    std::vector<ScreenLayer> layers;
    for (auto it = tree_->zOrder().rbegin(); it != tree_->zOrder().rend(); ++it) {
        const Window* w = tree_->find(*it);
        if (w == nullptr || !w->visibleFlag() || !w->pixels) continue;
        layers.push_back({*it, w->pixels.get(), w->rect.left, w->rect.top});
    }
    return layers;
}

std::vector<WindowView> UserSystem::windowViews() const {
    std::vector<WindowView> views;
    for (auto it = tree_->zOrder().rbegin(); it != tree_->zOrder().rend(); ++it) {
        const Window* w = tree_->find(*it);
        // The same test and order as in screenLayers, so both lists name the same windows in the
        // same sequence.
        if (w == nullptr || !w->visibleFlag() || !w->pixels) continue;
        WindowView view;
        view.id = *it;
        view.owner = w->owner;
        view.title = w->text;
        view.place = w->rect;
        view.enabled = w->enabledFlag();
        view.active = *it == activation_->active();
        view.topmost = tree_->inTopmostBand(*it);
        // WS_CAPTION is made of two style bits, so the whole mask is compared; a window with only
        // a border counts as a popup.
        view.popup = (w->style & WS_CAPTION) != WS_CAPTION;
        if (const FrameState* frame = FrameOf(*it); frame != nullptr && frame->caption) {
            const FrameLayout layout = LayoutFrame(*frame, w->rect.width(), w->rect.height());
            view.caption = layout.captionBand;
            // The caption reported starts right of the system-menu box, which leaves the box out
            // of it.
            if (!layout.systemBox.empty()) view.caption.left = layout.systemBox.right;
        }
        views.push_back(std::move(view));
    }
    return views;
}

std::optional<DrawTarget> UserSystem::drawTarget(HWND window, bool wholeWindow) {
    Window* w = tree_->find(window);
    if (w == nullptr || window == tree_->desktop()) return std::nullopt;
    Window* top = tree_->find(tree_->topLevelOf(window));
    if (top == nullptr || !top->pixels) return std::nullopt;

    // The window's own area in its top-level window's coordinates, clipped by every
    // client area it lies in.
    Rect own = wholeWindow ? Rect{0, 0, w->rect.width(), w->rect.height()} : w->clientInWindow();
    int x = 0;
    int y = 0;
    Rect clip = own;
    bool shown = true;
    // Climbs to the top-level window, adding each child's place and its parent's frame inset. A
    // child at 10 in a parent with an inset of 4 adds 14. The clip moves along and is cut by each
    // parent's client area; one hidden child on the way empties it. A top-level window skips the
    // loop.
    for (const Window* c = w; c->isChild();) {
        const Window* parent = tree_->find(c->parent);
        if (parent == nullptr) break;
        shown = shown && c->visibleFlag();
        int dx = c->rect.left + parent->frame.left;
        int dy = c->rect.top + parent->frame.top;
        x += dx;
        y += dy;
        clip = clip.offset(dx, dy).intersect(parent->clientInWindow());
        c = parent;
    }
    // The origin moves by the full sum and is not clipped, so it may lie outside the clip when a
    // child sticks out of its parent.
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
