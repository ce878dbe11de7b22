/*
 * Owns the window objects in a map by handle and keeps their relations: children listed in their
 * parent, owners named by handle, top-level windows in one z-order with the top first. Callers
 * hold handles, and each lookup goes through find, so a handle that has gone mostly yields 0, null
 * or an empty result. A window's end takes two steps: unlink removes it from its siblings while it
 * can still be found, then erase frees it. Places are stored relative to the parent's client area,
 * and screen coordinates are worked out by walking up the parents. Changes to the top-level order
 * or visibility made here are reported to GDI.
 */
#include "user/window_tree.h"

#include <algorithm>

#include "display/backend.h"
#include "gdi/gdi.h"
#include "platform.h"

namespace glimra {

// The desktop goes into the map alone and not into zOrder_, so lists of top-level windows leave it
// out and relatedWindow has to treat it apart.
WindowTree::WindowTree(Platform& platform, ProcTable& procs, WindowClass& desktopClass)
    : platform_(platform), procs_(procs) {
    Backend& backend = platform_.backend();
    auto desktop = std::make_unique<Window>();
    desktop->handle = desktop_ = allocateHandle();
    desktop->windowClass = &desktopClass;
    desktop->proc = desktopClass.proc;
    desktop->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
    desktop->rect = {0, 0, backend.screenWidth(), backend.screenHeight()};
    // A class must not go while windows point at it, so the desktop is counted like any other live
    // window.
    ++desktopClass.windows;
    windows_.emplace(desktop_, std::move(desktop));
}

// The pointer survives the adding of other windows, since the map holds each object through a
// unique_ptr, but it ends with erase. After a message has been sent, look the window up again.
Window* WindowTree::find(HWND window) {
    if (window == 0) return nullptr;
    auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : it->second.get();
}

const Window* WindowTree::find(HWND window) const {
    if (window == 0) return nullptr;
    auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : it->second.get();
}

// Nothing is reserved beyond moving lastHandle_ on. The range 0x0010 to 0xFFEE holds 32752 even
// values, so 0x8000 attempts go all the way round before 0 reports that none is free.
HWND WindowTree::allocateHandle() {
    // Even values, handed out in turn, so that a handle of a window that went is not
    // soon given to another.
    for (int attempt = 0; attempt < 0x8000; ++attempt) {
        lastHandle_ = static_cast<HWND>(lastHandle_ + 2);
        // Wraps at the end of the range: after 0xFFEE the sum is 0xFFF0, which turns into 0x0010.
        if (lastHandle_ < 0x0010 || lastHandle_ >= 0xFFF0) lastHandle_ = 0x0010;
        if (windows_.find(lastHandle_) == windows_.end()) return lastHandle_;
    }
    return 0;
}

void WindowTree::insert(std::unique_ptr<Window> window) {
    // The handle and parent are read first, because the pointer is empty once it has been moved
    // into the map.
    HWND handle = window->handle;
    HWND parent = window->isChild() ? window->parent : 0;
    windows_.emplace(handle, std::move(window));
    if (parent != 0) {
        // A new child goes to the bottom of its siblings: the first one made is on top.
        if (Window* p = find(parent)) p->children.push_back(handle);
    } else {
        placeOnTop(handle);
    }
}

// Must come before erase: the style and parent that tell which list holds the handle are read from
// the object. After erase this returns early and the handle would stay listed.
void WindowTree::unlink(HWND window) {
    const Window* w = find(window);
    if (w == nullptr) return;
    if (w->isChild()) {
        if (Window* parent = find(w->parent)) std::erase(parent->children, window);
    } else {
        std::erase(zOrder_, window);
    }
}

void WindowTree::erase(HWND window) { windows_.erase(window); }

// The procedure may end the very window it runs for, so w is not touched after the call, and
// callers must not rely on older pointers either.
LRESULT WindowTree::send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const Window* w = find(window);
    if (w == nullptr || w->proc == nullptr) return 0;
    return w->proc(window, message, wParam, lParam);
}

// Follows parents only, not owners. If a parent can no longer be found, the highest window reached
// is the answer.
HWND WindowTree::topLevelOf(HWND window) const {
    const Window* w = find(window);
    while (w != nullptr && w->isChild()) {
        const Window* parent = find(w->parent);
        if (parent == nullptr) break;
        w = parent;
    }
    return w == nullptr ? 0 : w->handle;
}

// A window counts as its own descendant. The walk stops at the first window that is not a child,
// so owners play no part.
bool WindowTree::isDescendant(HWND ancestor, HWND window) const {
    for (const Window* w = find(window); w != nullptr; w = w->isChild() ? find(w->parent) : nullptr)
        if (w->handle == ancestor) return true;
    return false;
}

// Ownership through several steps counts: if A owns B and B owns C, then C is owned by A.
bool WindowTree::isOwnedBy(HWND owner, HWND window) const {
    for (const Window* w = find(window); w != nullptr; w = find(w->owner))
        if (w->owner == owner) return true;
    return false;
}

// A filter for one window also accepts what is meant for its children at any depth.
bool WindowTree::matches(const MessageFilter& filter, HWND window) const {
    return filter.window == 0 || isDescendant(filter.window, window);
}

bool WindowTree::isVisible(HWND window) const {
    const Window* w = find(window);
    // Needed apart from the loop, which would otherwise fall through to true for an unknown
    // handle.
    if (w == nullptr) return false;
    for (; w != nullptr; w = w->isChild() ? find(w->parent) : nullptr)
        if (!w->visibleFlag()) return false;
    return true;
}

// Looks at the window's own flag only, so a child of a disabled parent still reports itself
// enabled.
bool WindowTree::isEnabled(HWND window) const {
    const Window* w = find(window);
    return w != nullptr && w->enabledFlag();
}

// An owner is reported for WS_POPUP windows only; an overlapped window with an owner gets 0 here,
// while windowWord with GWW_HWNDPARENT does give its owner.
HWND WindowTree::parentOf(HWND window) const {
    const Window* w = find(window);
    if (w == nullptr) return 0;
    if (w->isChild()) return w->parent;
    if ((w->style & WS_POPUP) != 0) return w->owner;
    return 0;
}

LONG WindowTree::windowLong(HWND window, int index) const {
    const Window* w = find(window);
    if (w == nullptr) return 0;
    switch (index) {
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    case GWL_WNDPROC: return procs_.valueOf(w->proc);
    default: break;
    }
    // The sign is tested before the cast, since −4 cast to size_t plus 4 would wrap to 0 and pass
    // the size test. With 8 extra bytes, 4 is the last offset allowed.
    if (index < 0 || static_cast<std::size_t>(index) + 4 > w->extra.size()) return 0;
    DWORD value = 0;
    // The lowest byte is stored first, so the loop runs from the last byte down: 78 56 34 12 reads
    // as 0x12345678.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | w->extra[static_cast<std::size_t>(index + i)];
    return static_cast<LONG>(value);
}

// Returns the value from before the change, so 0 can mean either a refused call or a previous
// value of 0.
LONG WindowTree::setWindowLong(HWND window, int index, LONG value) {
    Window* w = find(window);
    if (w == nullptr) return 0;
    LONG previous = windowLong(window, index);
    switch (index) {
    case GWL_STYLE: {
        // The visible bit moves the window on no screen until it is painted, as on Windows.
        bool wasShown = w->visibleFlag() && !w->isChild();
        w->style = static_cast<DWORD>(value);
        // Compares after the whole style is replaced, so a change of WS_CHILD counts as well as
        // one of WS_VISIBLE. GDI hears nothing when the result is the same.
        if (wasShown != (w->visibleFlag() && !w->isChild())) screenLayoutChanged();
        return previous;
    }
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(value); return previous;
    case GWL_WNDPROC: {
        WNDPROC proc = procs_.procOf(value);
        // A value that stands for no procedure leaves the old one in place, so the window stays
        // able to answer messages.
        if (proc == nullptr) return 0;
        w->proc = proc;
        return previous;
    }
    default: break;
    }
    if (index < 0 || static_cast<std::size_t>(index) + 4 > w->extra.size()) return 0;
    auto v = static_cast<DWORD>(value);
    for (int i = 0; i < 4; ++i)
        w->extra[static_cast<std::size_t>(index + i)] = static_cast<std::uint8_t>(v >> (8 * i));
    return previous;
}

WORD WindowTree::windowWord(HWND window, int index) const {
    const Window* w = find(window);
    if (w == nullptr) return 0;
    switch (index) {
    case GWW_HWNDPARENT: return w->isChild() ? w->parent : w->owner;
    case GWW_HINSTANCE: return w->instance;
    case GWW_ID: return w->id;
    default: break;
    }
    if (index < 0 || static_cast<std::size_t>(index) + 2 > w->extra.size()) return 0;
    auto i = static_cast<std::size_t>(index);
    // Low byte first, as setWindowWord stores it: 34 12 reads as 0x1234.
    return static_cast<WORD>(w->extra[i] | (w->extra[i + 1] << 8));
}

WORD WindowTree::setWindowWord(HWND window, int index, WORD value) {
    Window* w = find(window);
    if (w == nullptr) return 0;
    WORD previous = windowWord(window, index);
    switch (index) {
    case GWW_ID: w->id = value; return previous;
    case GWW_HINSTANCE: w->instance = value; return previous;
    case GWW_HWNDPARENT: return 0;  // a parent is changed by SetParent, which this USER lacks
    default: break;
    }
    if (index < 0 || static_cast<std::size_t>(index) + 2 > w->extra.size()) return 0;
    auto i = static_cast<std::size_t>(index);
    w->extra[i] = static_cast<std::uint8_t>(value & 0xFF);
    w->extra[i + 1] = static_cast<std::uint8_t>(value >> 8);
    return previous;
}

// Siblings come from the parent's list for a child and from zOrder_ for a top-level window. Both
// run from top to bottom, so GW_HWNDNEXT goes down and GW_HWNDPREV goes up.
HWND WindowTree::relatedWindow(HWND window, UINT relation) const {
    const Window* w = find(window);
    if (w == nullptr) return 0;
    const std::vector<HWND>* siblings = &zOrder_;
    if (w->isChild()) {
        const Window* parent = find(w->parent);
        if (parent == nullptr) return 0;
        siblings = &parent->children;
    } else if (window == desktop_) {
        siblings = nullptr;
    }
    switch (relation) {
    case GW_CHILD:
        // Top-level windows are not in the desktop's own children list, so the top of the z-order
        // stands in for its first child.
        if (window == desktop_) return zOrder_.empty() ? 0 : zOrder_.front();
        return w->children.empty() ? 0 : w->children.front();
    case GW_OWNER: return w->isChild() ? 0 : w->owner;
    default: break;
    }
    if (siblings == nullptr || siblings->empty()) return 0;
    // The search finds nothing for a window already unlinked but not yet erased. Next and previous
    // then give 0, while first and last still answer.
    auto at = std::find(siblings->begin(), siblings->end(), window);
    switch (relation) {
    case GW_HWNDFIRST: return siblings->front();
    case GW_HWNDLAST: return siblings->back();
    case GW_HWNDNEXT: return at == siblings->end() || at + 1 == siblings->end() ? 0 : *(at + 1);
    case GW_HWNDPREV: return at == siblings->end() || at == siblings->begin() ? 0 : *(at - 1);
    default: return 0;
    }
}

bool WindowTree::isChild(HWND parent, HWND window) const {
    const Window* w = find(window);
    if (w == nullptr || !w->isChild() || find(parent) == nullptr) return false;
    // Starts at the window's parent, so a window is not its own child, although isDescendant would
    // say so.
    return isDescendant(parent, w->parent);
}

// Adds place and frame at each level. A top-level window at 100,50 with a frame of 4 left and 20
// top, holding a frameless child at 10,10, gives the child the origin 114,80.
std::optional<POINT> WindowTree::clientOrigin(HWND window) const {
    const Window* w = find(window);
    if (w == nullptr) return std::nullopt;
    int x = 0;
    int y = 0;
    for (const Window* c = w; c != nullptr; c = c->isChild() ? find(c->parent) : nullptr) {
        x += c->rect.left + c->frame.left;
        y += c->rect.top + c->frame.top;
    }
    return POINT{static_cast<INT16>(x), static_cast<INT16>(y)};
}

std::optional<RECT> WindowTree::clientRect(HWND window) const {
    const Window* w = find(window);
    if (w == nullptr) return std::nullopt;
    // A frame wider than its window would make a negative size: width 6 with 4 on both sides gives
    // −2, which is reported as 0.
    return Rect{0, 0, std::max(0, w->clientWidth()), std::max(0, w->clientHeight())}.toRect();
}

std::optional<RECT> WindowTree::windowRect(HWND window) const {
    const Window* w = find(window);
    auto origin = clientOrigin(window);
    if (w == nullptr || !origin) return std::nullopt;
    int left = origin->x - w->frame.left;
    int top = origin->y - w->frame.top;
    return Rect{left, top, left + w->rect.width(), top + w->rect.height()}.toRect();
}

// An unknown window counts as having its origin at 0,0, so the point comes back unchanged.
POINT WindowTree::toClient(HWND window, POINT screen) const {
    POINT origin = clientOrigin(window).value_or(POINT{0, 0});
    return {static_cast<INT16>(screen.x - origin.x), static_cast<INT16>(screen.y - origin.y)};
}

// ---- z-order ----

bool WindowTree::inTopmostBand(HWND window) const {
    // An owned window stays above its owner, so the owner's band is its band too.
    for (const Window* w = find(window); w != nullptr; w = find(w->owner))
        if ((w->exStyle & WS_EX_TOPMOST) != 0) return true;
    return false;
}

// Topmost windows fill the front of the list. A window outside that band goes just behind it:
// raising B in T, A, B with T topmost gives T, B, A. Owner links must not form a loop, since this
// and inTopmostBand follow them to the end.
void WindowTree::placeOnTop(HWND window) {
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
    // Collected from the bottom up, because each one is then raised in turn: with X above Y, Y is
    // raised first and X ends above it again. A separate list is needed, as raising changes
    // zOrder_ and would spoil the iterators.
    for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
        const Window* o = find(*it);
        if (o != nullptr && o->owner == window) owned.push_back(*it);
    }
    for (HWND o : owned) placeOnTop(o);
    // GDI is told only when the order really differs and the window shows; raising a hidden window
    // changes nothing on the screen.
    if (zOrder_ != before && isVisible(window)) screenLayoutChanged();
}

// The handle is removed before it is added, so that it is listed once. Owned windows are left
// where they are.
void WindowTree::placeAtBottom(HWND window) {
    std::erase(zOrder_, window);
    zOrder_.push_back(window);
    screenLayoutChanged();
}

// unlink does not call this, so taking a window out of the order tells GDI nothing by itself.
void WindowTree::screenLayoutChanged() { platform_.gdi().invalidateScreen(); }

// ---- the state of controls and frames ----

ControlState* WindowTree::controlState(HWND window) {
    Window* w = find(window);
    return w == nullptr ? nullptr : w->control.get();
}

// The old state is destroyed on replacement, which ends pointers handed out by controlState. For
// an unknown window the new state is destroyed instead of kept.
void WindowTree::setControlState(HWND window, std::unique_ptr<ControlState> state) {
    if (Window* w = find(window)) w->control = std::move(state);
}

NonClientState* WindowTree::nonClientState(HWND window) {
    Window* w = find(window);
    return w == nullptr ? nullptr : w->nonClient.get();
}

// Held apart from the control's state, so a framed control can have both, under the same rule of
// ownership.
void WindowTree::setNonClientState(HWND window, std::unique_ptr<NonClientState> state) {
    if (Window* w = find(window)) w->nonClient = std::move(state);
}

}  // namespace glimra
