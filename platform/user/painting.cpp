/*
 * Gathers what must be redrawn into one rectangle per window and hands it out when the window
 * paints. Invalidation grows the window's update area and may mark an erase as owed; windowToPaint
 * then finds a window with such an area, and beginPaint passes the area on and clears both. This
 * state lives in the windows of the tree, not here. A message sent on the way may destroy windows,
 * so a pointer from before a send must be looked up again by handle.
 */
#include "user/painting.h"

#include <algorithm>

#include "user/internal_dc.h"

namespace glimra {

void Painting::invalidateArea(HWND handle, std::optional<Rect> area, bool erase) {
    Window* w = tree_.find(handle);
    if (w == nullptr || handle == tree_.desktop() || !tree_.isVisible(handle)) return;
    Rect client{0, 0, std::max(0, w->clientWidth()), std::max(0, w->clientHeight())};
    Rect part = area ? area->intersect(client) : client;
    if (part.empty()) return;
    // The areas become one bounding rectangle: 0,0,10,10 joined with 20,20,30,30 gives 0,0,30,30,
    // including pixels nobody named.
    w->update = w->update ? w->update->unite(part) : part;
    // Only ever set here; a call without erase leaves an erase owed from before in place.
    if (erase) w->erasePending = true;
    // Children draw into the same pixels: whatever is painted under them, they paint again.
    for (HWND c : w->children) {
        const Window* child = tree_.find(c);
        if (child == nullptr || !child->visibleFlag()) continue;
        // From the parent's client coordinates to the child's: with the child at 30 and a left
        // frame of 1, x 50 becomes 19. The call clips the result to the child's client area and
        // stops there if nothing is left.
        invalidateArea(c,
                       part.offset(-(child->rect.left + child->frame.left),
                                   -(child->rect.top + child->frame.top)),
                       erase);
    }
}

void Painting::invalidateRect(HWND window, const RECT* rect, bool erase) {
    if (window == 0) {
        for (HWND top : tree_.zOrder()) invalidateArea(top, std::nullopt, erase);
        return;
    }
    invalidateArea(window, rect ? std::optional<Rect>(Rect::from(*rect)) : std::nullopt, erase);
}

void Painting::validateRect(HWND window, const RECT* rect) {
    Window* w = tree_.find(window);
    if (w == nullptr || !w->update) return;
    if (rect == nullptr) {
        w->update.reset();
        w->erasePending = false;
        return;
    }
    // The bounding rectangle of what stays: it shrinks only where a whole side is cut off.
    Rect u = *w->update;
    Rect v = Rect::from(*rect);
    // With an update area of 0,0,100,100, validating 0,0,100,40 leaves 0,40,100,100. Validating
    // 0,0,50,40 changes nothing, since the rest would not be a rectangle.
    if (v.left <= u.left && v.right >= u.right) {
        if (v.top <= u.top && v.bottom > u.top) u.top = v.bottom;
        if (v.bottom >= u.bottom && v.top < u.bottom) u.bottom = v.top;
    }
    if (v.top <= u.top && v.bottom >= u.bottom) {
        if (v.left <= u.left && v.right > u.left) u.left = v.right;
        if (v.right >= u.right && v.left < u.right) u.right = v.left;
    }
    if (u.empty()) {
        w->update.reset();
        w->erasePending = false;
    } else {
        w->update = u;
    }
}

LRESULT Painting::sendErase(HWND window) {
    HDC dc = AcquireInternalDC(window);
    LRESULT result = tree_.send(window, WM_ERASEBKGND, dc, 0);
    ReleaseInternalDC(window, dc);
    // An answer of 0 means the background was not erased, so the debt stays and beginPaint asks
    // again.
    if (Window* w = tree_.find(window); w != nullptr && result != 0) w->erasePending = false;
    return result;
}

void Painting::eraseNow(HWND window) {
    Window* w = tree_.find(window);
    if (w == nullptr || !tree_.isVisible(window)) return;
    if (w->erasePending) sendErase(window);
    w = tree_.find(window);
    if (w == nullptr) return;
    // A copy, because an erase handler may create or destroy children while the loop runs.
    std::vector<HWND> children = w->children;
    for (HWND c : children) eraseNow(c);
}

HDC Painting::beginPaint(HWND window, PAINTSTRUCT* paint) {
    Window* w = tree_.find(window);
    if (w == nullptr || paint == nullptr) return 0;
    HDC dc = AcquireInternalDC(window);
    bool erase = false;
    if (w->erasePending) {
        LRESULT answer = tree_.send(window, WM_ERASEBKGND, dc, 0);
        // An unanswered erase is passed to the program through fErase, which is why erasePending
        // can be cleared below either way.
        erase = answer == 0;
    }
    *paint = PAINTSTRUCT{};
    paint->hdc = dc;
    paint->fErase = erase ? TRUE : FALSE;
    // The update area is read after the erase message, so whatever its handler invalidated is in
    // rcPaint too. If the window is gone, rcPaint stays empty and the caller still gets the DC.
    w = tree_.find(window);
    if (w != nullptr) {
        paint->rcPaint = w->update.value_or(Rect{}).toRect();
        w->update.reset();
        w->erasePending = false;
    }
    return dc;
}

void Painting::endPaint(HWND window, const PAINTSTRUCT* paint) {
    if (paint != nullptr) ReleaseInternalDC(window, paint->hdc);
}

void Painting::updateWindow(HWND window) {
    const Window* w = tree_.find(window);
    if (w == nullptr || !tree_.isVisible(window)) return;
    // Sent straight to the window, without waiting for the queue, and only when there is something
    // to paint.
    if (w->update) tree_.send(window, WM_PAINT, 0, 0);
    w = tree_.find(window);
    if (w == nullptr) return;
    std::vector<HWND> children = w->children;
    for (HWND c : children) updateWindow(c);
}

HWND Painting::windowToPaintIn(HWND window, const MessageFilter& filter) const {
    const Window* w = tree_.find(window);
    // A hidden window ends the search for its whole subtree; a window that merely fails the filter
    // does not, and its children are still tried.
    if (w == nullptr || !w->visibleFlag()) return 0;
    // A parent paints before the children over it.
    if (w->update && tree_.matches(filter, window)) return window;
    for (HWND c : w->children)
        if (HWND found = windowToPaintIn(c, filter)) return found;
    return 0;
}

HWND Painting::windowToPaint(const MessageFilter& filter) const {
    if (!filter.acceptsMessage(WM_PAINT)) return 0;
    for (HWND top : tree_.zOrder())
        if (HWND found = windowToPaintIn(top, filter)) return found;
    return 0;
}

}  // namespace glimra
