// Activation of top-level windows and the keyboard focus.
//
// A window losing the activation gets WM_NCACTIVATE(0) (0 back keeps it active, unless it
// is hidden or going), WM_ACTIVATE(WA_INACTIVE) and, when the program loses it,
// WM_ACTIVATEAPP(0); the window gaining it gets WM_ACTIVATEAPP(1) when the program gains
// it, WM_NCACTIVATE(1) and WM_ACTIVATE.
#include "user/window_manager.h"

namespace glimra {

bool WindowManager::activate(HWND target, bool forced, WPARAM state) {
    if (target != 0 && (tree_.find(target) == nullptr || tree_.find(target)->isChild())) return false;
    if (target == active_ && (target == 0 || appActive_)) return true;

    HWND old = active_;
    if (old != 0 && old != target) {
        LRESULT keep = sendMessage(old, WM_NCACTIVATE, FALSE, 0);
        const Window* w = tree_.find(old);
        if (keep == 0 && !forced && w != nullptr && !w->destroying && isVisible(old)) return false;
        active_ = 0;
        sendMessage(old, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(target, 0));
        if (target == 0 && appActive_) {
            appActive_ = false;
            sendMessage(old, WM_ACTIVATEAPP, FALSE, 0);
        }
    }
    if (target == 0 || tree_.find(target) == nullptr) {
        active_ = 0;
        if (focus_ != 0) setFocus(0);
        return target == 0;
    }

    active_ = target;
    lastActive_ = target;
    tree_.placeOnTop(target);
    if (!appActive_) {
        appActive_ = true;
        sendMessage(target, WM_ACTIVATEAPP, TRUE, 0);
    }
    sendMessage(target, WM_NCACTIVATE, TRUE, 0);
    sendMessage(target, WM_ACTIVATE, state, MAKELPARAM(old == target ? 0 : old, 0));
    // A window that kept the focus to itself for WM_ACTIVATE still gets the keyboard.
    if (active_ == target && isWindow(target) && (focus_ == 0 || !tree_.isDescendant(target, focus_)))
        setFocus(target);
    return true;
}

HWND WindowManager::nextToActivate(HWND leaving) const {
    auto eligible = [&](HWND h) {
        const Window* w = tree_.find(h);
        return w != nullptr && h != leaving && !w->destroying && w->visibleFlag() &&
               w->enabledFlag();
    };
    const Window* l = tree_.find(leaving);
    if (l != nullptr && l->owner != 0 && eligible(l->owner)) return l->owner;
    for (HWND top : tree_.zOrder())
        if (eligible(top)) return top;
    return 0;
}

void WindowManager::activationLeaves(HWND window) {
    if (active_ != window) return;
    activate(nextToActivate(window), true, WA_ACTIVE);
    if (active_ == window) active_ = 0;
}

void WindowManager::focusLeaves(HWND window) {
    if (focus_ == 0 || !tree_.isDescendant(window, focus_)) return;
    const Window* w = tree_.find(window);
    HWND parent = w != nullptr && w->isChild() ? w->parent : 0;
    const Window* p = tree_.find(parent);
    setFocus(p != nullptr && !p->destroying && isVisible(parent) ? parent : 0);
}

void WindowManager::hostFocusLost() {
    if (!appActive_) return;
    HWND old = active_;
    appActive_ = false;
    if (old == 0) return;
    LRESULT keep = sendMessage(old, WM_NCACTIVATE, FALSE, 0);
    bool stays = keep == 0 && isWindow(old) && isVisible(old);
    if (!stays) active_ = 0;
    sendMessage(old, WM_ACTIVATE, WA_INACTIVE, 0);
    sendMessage(old, WM_ACTIVATEAPP, FALSE, 0);
    if (stays) return;
    lastActive_ = old;
    if (focus_ != 0) setFocus(0);
}

void WindowManager::hostFocusGained(HWND window) {
    // A click on one of its windows activates it, as a click from another program does;
    // a disabled one (a modal dialog's owner) leaves the activation where it is.
    const Window* w = tree_.find(window);
    if (w != nullptr && !w->isChild() && window != tree_.desktop() && w->visibleFlag() && w->enabledFlag()) {
        if (window != active_ || !appActive_) activate(window, false, WA_ACTIVE);
        return;
    }
    if (appActive_) return;
    HWND target = active_;
    if (target == 0 && isWindow(lastActive_) && isVisible(lastActive_)) target = lastActive_;
    if (target == 0) target = nextToActivate(0);
    if (target != 0) activate(target, false, WA_ACTIVE);
}

HWND WindowManager::setActiveWindow(HWND window) {
    HWND previous = active_;
    HWND top = tree_.topLevelOf(window);
    if (top == 0 || top == tree_.desktop()) return 0;
    activate(top, false, WA_ACTIVE);
    return previous;
}

HWND WindowManager::setFocus(HWND window) {
    HWND previous = focus_;
    if (window != 0) {
        if (tree_.find(window) == nullptr || window == tree_.desktop()) return 0;
        HWND top = tree_.topLevelOf(window);
        if (top != active_ || !appActive_) {
            if (!activate(top, false, WA_ACTIVE)) return 0;
        }
        if (!isWindow(window)) return 0;
    }
    if (focus_ == window) return previous;
    HWND old = focus_;
    focus_ = window;
    if (old != 0) sendMessage(old, WM_KILLFOCUS, window, 0);
    if (window != 0 && focus_ == window && isWindow(window)) sendMessage(window, WM_SETFOCUS, old, 0);
    return previous;
}

}  // namespace glimra
