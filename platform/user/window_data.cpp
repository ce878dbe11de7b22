// What a window's handle tells: its longs and words, its relatives, its rectangles.
#include <algorithm>

#include "user/window_manager.h"

namespace glimra {

// A popup answers with its owner, but an overlapped window gets 0 even when it has one. windowWord
// with GWW_HWNDPARENT differs there: it gives the owner.
HWND WindowManager::parentOf(HWND window) const {
    const Window* w = find(window);
    if (w == nullptr) return 0;
    if (w->isChild()) return w->parent;
    if ((w->style & WS_POPUP) != 0) return w->owner;
    return 0;
}

LONG WindowManager::windowLong(HWND window, int index) const {
    const Window* w = find(window);
    if (w == nullptr) return 0;
    switch (index) {
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    case GWL_WNDPROC: return procs_.valueOf(w->proc);
    default: break;
    }
    // Other indexes are byte offsets into the window's extra bytes, and all four bytes must lie
    // inside. With 6 extra bytes, index 2 passes (2 + 4 = 6) and index 3 gives 0. The sign is
    // tested before the cast, which would make a negative index huge.
    if (index < 0 || static_cast<std::size_t>(index) + 4 > w->extra.size()) return 0;
    DWORD value = 0;
    // The bytes are kept low one first, whatever the host's own order: 78 56 34 12 (hex) reads
    // from the top byte down as 0x12345678.
    for (int i = 3; i >= 0; --i) value = (value << 8) | w->extra[static_cast<std::size_t>(index + i)];
    return static_cast<LONG>(value);
}

LONG WindowManager::setWindowLong(HWND window, int index, LONG value) {
    Window* w = find(window);
    if (w == nullptr) return 0;
    LONG previous = windowLong(window, index);
    switch (index) {
    case GWL_STYLE: {
        // The visible bit moves the window on no screen until it is painted, as on Windows.
        bool wasShown = w->visibleFlag() && !w->isChild();
        w->style = static_cast<DWORD>(value);
        // The layout is reported as changed only when "visible and top-level" flips. Adding the
        // visible bit to a child reports nothing; turning a visible top-level window into a child
        // does.
        if (wasShown != (w->visibleFlag() && !w->isChild())) screenLayoutChanged();
        return previous;
    }
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(value); return previous;
    case GWL_WNDPROC: {
        // A LONG stands for a procedure through procs_, the same table windowLong answers from. A
        // value it has no procedure for leaves the old one in place and gives 0.
        WNDPROC proc = procs_.procOf(value);
        if (proc == nullptr) return 0;
        w->proc = proc;
        return previous;
    }
    default: break;
    }
    if (index < 0 || static_cast<std::size_t>(index) + 4 > w->extra.size()) return 0;
    auto v = static_cast<DWORD>(value);
    for (int i = 0; i < 4; ++i) w->extra[static_cast<std::size_t>(index + i)] = static_cast<std::uint8_t>(v >> (8 * i));
    return previous;
}

WORD WindowManager::windowWord(HWND window, int index) const {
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
    return static_cast<WORD>(w->extra[i] | (w->extra[i + 1] << 8));
}

WORD WindowManager::setWindowWord(HWND window, int index, WORD value) {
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
    // Low byte first, to match windowWord: 0x1234 at index 2 puts 0x34 in byte 2 and 0x12 in byte
    // 3.
    w->extra[i] = static_cast<std::uint8_t>(value & 0xFF);
    w->extra[i + 1] = static_cast<std::uint8_t>(value >> 8);
    return previous;
}

HWND WindowManager::relatedWindow(HWND window, UINT relation) const {
    const Window* w = find(window);
    if (w == nullptr) return 0;
    // Siblings are the top-level z-order, or for a child its parent's list; the desktop has none.
    // A child whose parent can't be found gets 0 for every relation.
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
        if (window == desktop_) return zOrder_.empty() ? 0 : zOrder_.front();
        return w->children.empty() ? 0 : w->children.front();
    case GW_OWNER: return w->isChild() ? 0 : w->owner;
    default: break;
    }
    if (siblings == nullptr || siblings->empty()) return 0;
    auto at = std::find(siblings->begin(), siblings->end(), window);
    switch (relation) {
    case GW_HWNDFIRST: return siblings->front();
    case GW_HWNDLAST: return siblings->back();
    // The test for the end comes first, so that at + 1 is not formed from end(). A window missing
    // from the list gives 0 here, though first and last still answer.
    case GW_HWNDNEXT: return at == siblings->end() || at + 1 == siblings->end() ? 0 : *(at + 1);
    case GW_HWNDPREV: return at == siblings->end() || at == siblings->begin() ? 0 : *(at - 1);
    default: return 0;
    }
}

bool WindowManager::isChild(HWND parent, HWND window) const {
    const Window* w = find(window);
    if (w == nullptr || !w->isChild() || find(parent) == nullptr) return false;
    return isDescendant(parent, w->parent);
}

void WindowManager::setFrame(HWND window, const NonClientInsets& frame) {
    Window* w = find(window);
    if (w == nullptr || window == desktop_) return;
    w->frame = frame;
    invalidateArea(window, std::nullopt, true);
}

std::optional<POINT> WindowManager::clientOrigin(HWND window) const {
    const Window* w = find(window);
    if (w == nullptr) return std::nullopt;
    int x = 0;
    int y = 0;
    // A child's rect is relative to its parent's client area, so each step adds a corner and a
    // frame. A child at 10 with no frame, in a top-level window at 100 with a frame of 4, starts
    // at 10 + 104 = 114.
    for (const Window* c = w; c != nullptr; c = c->isChild() ? find(c->parent) : nullptr) {
        x += c->rect.left + c->frame.left;
        y += c->rect.top + c->frame.top;
    }
    return POINT{static_cast<INT16>(x), static_cast<INT16>(y)};
}

std::optional<RECT> WindowManager::clientRect(HWND window) const {
    const Window* w = find(window);
    if (w == nullptr) return std::nullopt;
    return Rect{0, 0, std::max(0, w->clientWidth()), std::max(0, w->clientHeight())}.toRect();
}

std::optional<RECT> WindowManager::windowRect(HWND window) const {
    const Window* w = find(window);
    auto origin = clientOrigin(window);
    if (w == nullptr || !origin) return std::nullopt;
    // Works back from the client corner by the window's own frame: with a client left of 104 and a
    // frame of 4, the window's left is 100.
    int left = origin->x - w->frame.left;
    int top = origin->y - w->frame.top;
    return Rect{left, top, left + w->rect.width(), top + w->rect.height()}.toRect();
}

POINT WindowManager::toClient(HWND window, POINT screen) const {
    // For a window that is gone the origin is 0,0, so the point comes back unchanged.
    POINT origin = clientOrigin(window).value_or(POINT{0, 0});
    return {static_cast<INT16>(screen.x - origin.x), static_cast<INT16>(screen.y - origin.y)};
}

}  // namespace glimra
