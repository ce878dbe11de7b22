/*
 * Carries a window from creation to its end by changing its record in the tree, telling its
 * procedure, and then having painting, activation and input routing catch up. Any message sent may
 * run program code that destroys the window, so a Window pointer held across a send is stale: the
 * methods look the handle up again, or ask whether it exists, before going on. Destruction runs
 * from destroyWindow through destroyTree, which recurses over the children, to freeWindow, where
 * the record is erased. Top-level windows own a pixel surface, while a child's pixels are its
 * parent's, so hiding, moving or freeing a child invalidates the parent.
 */
#include "user/window_lifecycle.h"

#include <algorithm>

#include "gdi/gdi.h"
#include "gdi/screen.h"
#include "platform.h"
#include "user/monitor_placement.h"
#include "user/nonclient/nonclient.h"

namespace glimra {

// Only references are kept, so every part passed in must outlive this object.
WindowLifecycle::WindowLifecycle(Platform& platform, ClassRegistry& classes, WindowTree& tree,
                                 Painting& painting, Activation& activation, InputRouter& router,
                                 MessageQueue& queue, TimerTable& timers, Clipboard& clipboard)
    : platform_(platform),
      classes_(classes),
      tree_(tree),
      painting_(painting),
      activation_(activation),
      router_(router),
      queue_(queue),
      timers_(timers),
      clipboard_(clipboard) {}

HWND WindowLifecycle::createWindow(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                                   int x, int y, int width, int height, HWND parent, HMENU menu,
                                   HINSTANCE instance, void* param) {
    if (platform_.failures().shouldFail(Service::CreateWindow)) return 0;
    WindowClass* cls = classes_.find(className, instance);
    if (cls == nullptr) return 0;
    // Naming the desktop as parent is the same as naming none. A child style is then refused two
    // lines on, since a child needs a real parent.
    HWND parentWindow = parent == tree_.desktop() ? 0 : parent;
    if (parentWindow != 0 && tree_.find(parentWindow) == nullptr) return 0;
    bool child = (style & WS_CHILD) != 0;
    if (child && parentWindow == 0) return 0;
    HWND handle = tree_.allocateHandle();
    if (handle == 0) return 0;

    // The horizontal value decides for its pair: a default x replaces y too, and a default width
    // replaces height, whatever was passed. On a 640 by 480 screen a top-level window gets 80,60
    // and a size of 480 by 360.
    if (x == CW_USEDEFAULT || width == CW_USEDEFAULT) {
        // Top-level windows of no stated place get one in from the corner; children get 0.
        Backend& backend = platform_.backend();
        if (x == CW_USEDEFAULT) {
            x = child ? 0 : backend.screenWidth() / 8;
            y = child ? 0 : backend.screenHeight() / 8;
        }
        if (width == CW_USEDEFAULT) {
            width = child ? 0 : backend.screenWidth() * 3 / 4;
            height = child ? 0 : backend.screenHeight() * 3 / 4;
        }
    }
    width = std::max(width, 0);
    height = std::max(height, 0);

    auto w = std::make_unique<Window>();
    w->handle = handle;
    w->windowClass = cls;
    // The window takes its own copy of the class's procedure, so setWindowLong can replace it for
    // this window alone.
    w->proc = cls->proc;
    w->style = style & ~WS_VISIBLE;  // shown below, once it exists
    w->exStyle = exStyle;
    w->instance = instance;
    w->rect = {x, y, x + width, y + height};
    w->extra.assign(static_cast<std::size_t>(cls->windowExtra), 0);
    AttachFrame(*w);
    if (child) {
        w->parent = parentWindow;
        // For a child the menu argument is its control id, which windowWord returns for GWW_ID.
        w->id = menu;
    } else {
        // A child given as parent of a top-level window is not made the owner itself: the
        // top-level window it lies in is.
        w->owner = parentWindow == 0 ? 0 : tree_.topLevelOf(parentWindow);
        w->pixels =
            std::make_unique<Surface>(platform_.gdi().screen().pixelFormat(), width, height, 0);
    }
    // Counts the windows made from this class; freeWindow takes it down again, so each path that
    // ends a window must go through there.
    ++cls->windows;
    tree_.insert(std::move(w));

    // The structure lives on this stack frame, so the pointer in lParam holds only while the two
    // creation messages are handled. It carries the position and size after defaults and clamping,
    // but the style as the caller gave it, WS_VISIBLE included.
    CREATESTRUCT cs{};
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.cy = static_cast<INT16>(height);
    cs.cx = static_cast<INT16>(width);
    cs.y = static_cast<INT16>(y);
    cs.x = static_cast<INT16>(x);
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    LPARAM csParam = reinterpret_cast<LPARAM>(&cs);

    // A zero answer frees the window at once, with WM_NCDESTROY but no WM_DESTROY. A failed
    // WM_CREATE takes the full destroyWindow path instead.
    if (tree_.send(handle, WM_NCCREATE, 0, csParam) == 0) {
        if (tree_.exists(handle)) freeWindow(handle);
        return 0;
    }
    if (!tree_.exists(handle)) return 0;
    if (tree_.send(handle, WM_CREATE, 0, csParam) == -1) {
        destroyWindow(handle);
        return 0;
    }
    Window* made = tree_.find(handle);
    if (made == nullptr) return 0;
    POINT origin = *tree_.clientOrigin(handle);
    // WM_MOVE gives the client corner in the parent's client coordinates for a child, and in
    // screen coordinates for a top-level window.
    if (made->isChild()) origin = tree_.toClient(made->parent, origin);
    WORD cw = static_cast<WORD>(std::max(0, made->clientWidth()));
    WORD ch = static_cast<WORD>(std::max(0, made->clientHeight()));
    tree_.send(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(cw, ch));
    tree_.send(handle, WM_MOVE, 0,
               MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
    // Tests the style argument, because the window's own visible bit was cleared above. The
    // handlers of the messages before may have ended the window.
    if ((style & WS_VISIBLE) != 0 && tree_.exists(handle)) showWindow(handle, SW_SHOW);
    return tree_.exists(handle) ? handle : 0;
}

bool WindowLifecycle::destroyWindow(HWND handle) {
    Window* w = tree_.find(handle);
    if (w == nullptr || handle == tree_.desktop() || w->destroying) return false;
    // Set before anything is sent, so that a handler calling destroyWindow on the same window gets
    // false instead of starting a second teardown.
    w->destroying = true;
    bool topLevel = !w->isChild();

    // Owned windows go before their owner.
    if (topLevel) {
        // The owned handles are gathered first, because destroying a window changes the z-order
        // being walked. Each goes through destroyWindow, so windows owned by those go earlier
        // still.
        std::vector<HWND> owned;
        for (HWND other : tree_.zOrder()) {
            const Window* o = tree_.find(other);
            if (o != nullptr && o->owner == handle) owned.push_back(other);
        }
        for (HWND o : owned) destroyWindow(o);
    }

    // The activation, the focus and the capture leave before WM_DESTROY. The window stays
    // on the screen until it is gone, so that what it draws while it ends is seen.
    if (activation_.active() == handle) activation_.activationLeaves(handle);
    activation_.focusLeaves(handle);
    router_.windowGoing(handle);

    destroyTree(handle);
    router_.checkCursorWindow();
    return true;
}

void WindowLifecycle::destroyTree(HWND handle) {
    Window* w = tree_.find(handle);
    if (w == nullptr) return;
    w->destroying = true;
    tree_.send(handle, WM_DESTROY, 0, 0);
    w = tree_.find(handle);
    if (w == nullptr) return;
    // A copy, as each child unlinks itself from this list while it is freed. The children are read
    // after WM_DESTROY, so one that the handler already destroyed is not visited.
    std::vector<HWND> children = w->children;
    for (HWND c : children) destroyTree(c);
    if (tree_.find(handle) != nullptr) freeWindow(handle);
}

void WindowLifecycle::freeWindow(HWND handle) {
    // Sent while the handle is still in the tree, so that the procedure can still use its window.
    // The lookup follows because the handler may have ended it.
    tree_.send(handle, WM_NCDESTROY, 0, 0);
    Window* w = tree_.find(handle);
    if (w == nullptr) return;
    timers_.killAll(handle);
    queue_.purge(handle);
    clipboard_.windowDestroyed(handle);
    activation_.windowFreed(handle);
    router_.windowFreed(handle);
    bool shown = !w->isChild() && w->visibleFlag();
    // Unlinking takes the window out of its place but leaves the record usable until erase. The
    // parent is invalidated in between, when the child is no longer among its windows.
    tree_.unlink(handle);
    if (w->isChild()) {
        // What the child covered of its parent's pixels is the parent's to paint again.
        if (const Window* parent = tree_.find(w->parent);
            parent != nullptr && w->visibleFlag() && !parent->destroying)
            painting_.invalidateArea(w->parent, w->rect, true);
    }
    // Children left (a parent freed before WM_CREATE ended) go with it.
    std::vector<HWND> children = w->children;
    for (HWND c : children)
        if (tree_.find(c) != nullptr) freeWindow(c);
    --w->windowClass->windows;
    tree_.erase(handle);
    if (shown) tree_.screenLayoutChanged();
}

// ---- showing and hiding ----

bool WindowLifecycle::showWindow(HWND handle, int command) {
    Window* w = tree_.find(handle);
    if (w == nullptr || handle == tree_.desktop()) return false;
    bool wasVisible = w->visibleFlag();
    bool topLevel = !w->isChild();
    if (command == SW_HIDE) {
        if (!wasVisible) return false;
        tree_.send(handle, WM_SHOWWINDOW, FALSE, 0);
        // The handler of WM_SHOWWINDOW may have hidden or destroyed the window itself, so both are
        // checked before hiding.
        if (tree_.find(handle) != nullptr && tree_.find(handle)->visibleFlag()) hideWindow(handle);
        return true;
    }
    bool activates = topLevel && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
                     command != SW_MINIMIZE && command != SW_SHOWMINNOACTIVE;
    if (!wasVisible) {
        // As later Windows does for a window that would straddle two monitors.
        if (topLevel) {
            // The move comes while the window is still hidden, so it reports no layout change, but
            // it can send WM_MOVE and WM_SIZE. That is why the window is looked up again.
            const Rect placed = PlaceOnOneMonitor(w->rect, platform_.backend().monitors());
            if (placed.left != w->rect.left || placed.top != w->rect.top)
                moveWindow(handle, placed.left, placed.top, placed.width(), placed.height(), false);
            w = tree_.find(handle);
            if (w == nullptr) return false;
        }
        tree_.send(handle, WM_SHOWWINDOW, TRUE, 0);
        w = tree_.find(handle);
        if (w == nullptr) return false;
        // The handler may already have shown the window by a nested call; then the bit is set and
        // the area invalidated there.
        if (!w->visibleFlag()) {
            w->style |= WS_VISIBLE;
            if (topLevel) {
                tree_.screenLayoutChanged();
            }
            painting_.invalidateArea(handle, std::nullopt, true);
        }
    }
    // A window appearing is drawn (frame, then background) before it is activated, so
    // that what it paints on gaining the activation or the focus lands on its background.
    if (!wasVisible) {
        if (tree_.isVisible(handle) && tree_.find(handle)->nonClient)
            tree_.send(handle, WM_NCPAINT, 0, 0);
        if (!tree_.exists(handle)) return false;
        painting_.eraseNow(handle);
    }
    // An already visible window is activated too, unless the command is one of the four excluded
    // above. Children are not activated here.
    if (activates && tree_.exists(handle)) activation_.activate(handle, false, WA_ACTIVE);
    if (!wasVisible) router_.checkCursorWindow();
    return wasVisible;
}

void WindowLifecycle::hideWindow(HWND handle) {
    Window* w = tree_.find(handle);
    if (w == nullptr) return;
    if (w->isChild()) {
        // The child's pixels are its parent's: what it covered is the parent's to paint.
        HWND parent = w->parent;
        Rect covered = w->rect;
        // The visible bit goes before the parent is invalidated, so that the area is worked out
        // with the child already hidden.
        w->style &= ~WS_VISIBLE;
        painting_.invalidateArea(parent, covered, true);
    } else {
        w->style &= ~WS_VISIBLE;
        tree_.screenLayoutChanged();
        if (activation_.active() == handle) activation_.activationLeaves(handle);
    }
    if (HWND focus = activation_.focus(); focus != 0 && tree_.isDescendant(handle, focus))
        activation_.focusLeaves(handle);
    router_.checkCursorWindow();
}

bool WindowLifecycle::enableWindow(HWND handle, bool enable) {
    Window* w = tree_.find(handle);
    if (w == nullptr) return false;
    bool wasDisabled = !w->enabledFlag();
    // Nothing is sent when the state already fits: disabling a disabled window compares true with
    // true and returns true.
    if (wasDisabled == !enable) return wasDisabled;
    if (enable) {
        w->style &= ~WS_DISABLED;
    } else {
        w->style |= WS_DISABLED;
        // A disabled window takes no keys.
        if (HWND focus = activation_.focus(); focus != 0 && tree_.isDescendant(handle, focus))
            activation_.setFocus(0);
    }
    tree_.send(handle, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

void WindowLifecycle::moveWindow(HWND handle, int x, int y, int width, int height, bool repaint) {
    Window* w = tree_.find(handle);
    if (w == nullptr || handle == tree_.desktop()) return;
    Rect before = w->rect;
    // A negative size becomes zero: x = 10 with width -5 gives left 10 and right 10.
    Rect after{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    if (before.left == after.left && before.top == after.top && before.right == after.right &&
        before.bottom == after.bottom)
        return;
    bool moved = before.left != after.left || before.top != after.top;
    bool sized = before.width() != after.width() || before.height() != after.height();
    w->rect = after;
    if (w->pixels && sized) w->pixels->resize(after.width(), after.height(), 0);
    if (w->isChild()) {
        // Only the old place is the parent's to repaint here; the new one is covered by
        // invalidating the window itself below.
        if (repaint && w->visibleFlag()) painting_.invalidateArea(w->parent, before, true);
    } else if (w->visibleFlag()) {
        tree_.screenLayoutChanged();
    }
    if (repaint) painting_.invalidateArea(handle, std::nullopt, true);
    POINT origin = *tree_.clientOrigin(handle);
    if (w->isChild()) origin = tree_.toClient(w->parent, origin);
    if (moved)
        tree_.send(handle, WM_MOVE, 0,
                   MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
    if (sized && tree_.exists(handle)) {
        // The size is read afresh, since the WM_MOVE handler may have changed it by a nested move.
        const Window* now = tree_.find(handle);
        tree_.send(handle, WM_SIZE, SIZE_RESTORED,
                   MAKELPARAM(static_cast<WORD>(std::max(0, now->clientWidth())),
                              static_cast<WORD>(std::max(0, now->clientHeight()))));
    }
    if (sized && tree_.isVisible(handle) && tree_.find(handle)->nonClient)
        tree_.send(handle, WM_NCPAINT, 0, 0);
    if (repaint && tree_.exists(handle)) {
        const Window* now = tree_.find(handle);
        // The parent goes first: both draw into the same pixels, and its background would
        // otherwise land on the child's.
        if (now->isChild()) painting_.eraseNow(now->parent);
        painting_.eraseNow(handle);
    }
    router_.checkCursorWindow();
}

void WindowLifecycle::movedByHost(HWND window, int x, int y) {
    const Window* w = tree_.find(window);
    // A window being destroyed is left out, so that it gets no move messages while it ends.
    if (w == nullptr || w->isChild() || window == tree_.desktop() || w->destroying) return;
    // A window keeps its own pixels: nothing under it needs painting where it was.
    moveWindow(window, x, y, w->rect.width(), w->rect.height(), false);
}

}  // namespace glimra
