/*
 * Keeps track of the active window, the focus window and whether the application is active, and
 * sends the messages that go with each change. Activation and focus drive each other: activate()
 * gives the new window the focus, and setFocus() first activates the top-level window around its
 * target. Messages are sent synchronously, so a window procedure may destroy windows or change
 * activation and focus before send() returns. For that reason the code works with handles and
 * looks them up again after sending. The host's own focus changes come in through hostFocusLost()
 * and hostFocusGained().
 */
#include "user/activation.h"

#include <algorithm>

namespace glimra {

bool Activation::activate(HWND target, bool forced, WPARAM state) {
    if (target != 0 && (tree_.find(target) == nullptr || tree_.find(target)->isChild()))
        return false;
    // The active window is activated anew only when the application itself was inactive; the steps
    // for the old window are then skipped.
    if (target == active_ && (target == 0 || appActive_)) return true;

    HWND old = active_;
    if (old != 0 && old != target) {
        LRESULT keep = tree_.send(old, WM_NCACTIVATE, FALSE, 0);
        const Window* w = tree_.find(old);
        // A visible old window can refuse by answering 0 to WM_NCACTIVATE, unless the change is
        // forced or it is being destroyed. Nothing has changed at this point, so the refusal needs
        // no undoing.
        if (keep == 0 && !forced && w != nullptr && !w->destroying && tree_.isVisible(old))
            return false;
        active_ = 0;
        tree_.send(old, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(target, 0));
        if (target == 0 && appActive_) {
            appActive_ = false;
            tree_.send(old, WM_ACTIVATEAPP, FALSE, 0);
        }
    }
    // Either no window was wanted, which succeeds, or the target was destroyed by a handler above,
    // which fails. Both leave nothing active and no focus.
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
        tree_.send(target, WM_ACTIVATEAPP, TRUE, 0);
    }
    tree_.send(target, WM_NCACTIVATE, TRUE, 0);
    tree_.send(target, WM_ACTIVATE, state, MAKELPARAM(old == target ? 0 : old, 0));
    // A window that kept the focus to itself for WM_ACTIVATE still gets the keyboard.
    if (active_ == target && tree_.exists(target) &&
        (focus_ == 0 || !tree_.isDescendant(target, focus_)))
        setFocus(target);
    return true;
}

HWND Activation::nextToActivate(HWND leaving) const {
    auto eligible = [&](HWND h) {
        const Window* w = tree_.find(h);
        return w != nullptr && h != leaving && !w->destroying && w->visibleFlag() &&
               w->enabledFlag();
    };
    // The owner comes first, so closing a dialog returns to the window it belongs to; after that
    // the first visible, enabled window in z-order is taken.
    const Window* l = tree_.find(leaving);
    if (l != nullptr && l->owner != 0 && eligible(l->owner)) return l->owner;
    for (HWND top : tree_.zOrder())
        if (eligible(top)) return top;
    return 0;
}

void Activation::activationLeaves(HWND window) {
    if (active_ != window) return;
    activate(nextToActivate(window), true, WA_ACTIVE);
    // If the call above left the window active, its handle is dropped here, since it is about to
    // stop being a valid choice.
    if (active_ == window) active_ = 0;
}

void Activation::focusLeaves(HWND window) {
    // Focus elsewhere is not touched. Focus on the window or inside it goes to a visible parent,
    // or to none for a top-level window.
    if (focus_ == 0 || !tree_.isDescendant(window, focus_)) return;
    const Window* w = tree_.find(window);
    HWND parent = w != nullptr && w->isChild() ? w->parent : 0;
    const Window* p = tree_.find(parent);
    setFocus(p != nullptr && !p->destroying && tree_.isVisible(parent) ? parent : 0);
}

void Activation::hostFocusLost() {
    if (!appActive_) return;
    HWND old = active_;
    appActive_ = false;
    if (old == 0) return;
    LRESULT keep = tree_.send(old, WM_NCACTIVATE, FALSE, 0);
    // A window that answered 0 stays active_ and keeps the focus while the application is
    // inactive. Otherwise both are cleared, and lastActive_ remembers the window for
    // hostFocusGained().
    bool stays = keep == 0 && tree_.exists(old) && tree_.isVisible(old);
    if (!stays) active_ = 0;
    tree_.send(old, WM_ACTIVATE, WA_INACTIVE, 0);
    tree_.send(old, WM_ACTIVATEAPP, FALSE, 0);
    if (stays) return;
    lastActive_ = old;
    if (focus_ != 0) setFocus(0);
}

void Activation::hostFocusGained(HWND window) {
    // A click on one of its windows activates it, as a click from another program does;
    // a disabled one (a modal dialog's owner) leaves the activation where it is.
    const Window* w = tree_.find(window);
    if (w != nullptr && !w->isChild() && window != tree_.desktop() && w->visibleFlag() &&
        w->enabledFlag()) {
        if (window != active_ || !appActive_) activate(window, false, WA_ACTIVE);
        return;
    }
    if (appActive_) return;
    // The choice goes from the window that stayed active to the last active one if still visible,
    // and then to the first eligible one.
    HWND target = active_;
    if (target == 0 && tree_.exists(lastActive_) && tree_.isVisible(lastActive_))
        target = lastActive_;
    if (target == 0) target = nextToActivate(0);
    if (target != 0) activate(target, false, WA_ACTIVE);
}

HWND Activation::setActiveWindow(HWND window) {
    HWND previous = active_;
    HWND top = tree_.topLevelOf(window);
    if (top == 0 || top == tree_.desktop()) return 0;
    activate(top, false, WA_ACTIVE);
    return previous;
}

HWND Activation::setFocus(HWND window) {
    HWND previous = focus_;
    if (window != 0) {
        if (tree_.find(window) == nullptr || window == tree_.desktop()) return 0;
        HWND top = tree_.topLevelOf(window);
        // activate() may call back into setFocus() for the top-level window; that inner call finds
        // it already active and goes no deeper.
        if (top != active_ || !appActive_) {
            if (!activate(top, false, WA_ACTIVE)) return 0;
        }
        if (!tree_.exists(window)) return 0;
    }
    if (focus_ == window) return previous;
    // Read again, because the activation above may have moved the focus since `previous` was
    // taken.
    HWND old = focus_;
    focus_ = window;
    if (old != 0) tree_.send(old, WM_KILLFOCUS, window, 0);
    // The WM_KILLFOCUS handler may have moved the focus or destroyed the window, and then
    // WM_SETFOCUS would be out of date.
    if (window != 0 && focus_ == window && tree_.exists(window))
        tree_.send(window, WM_SETFOCUS, old, 0);
    return previous;
}

// Alt+Esc sends the window to the bottom and activates the next; Alt+Shift+Esc brings
// up the bottom one.
void Activation::activateNeighbour(HWND window, bool previous) {
    HWND top = tree_.topLevelOf(window);
    std::vector<HWND> candidates;
    for (HWND h : tree_.zOrder())
        if (tree_.isVisible(h) && tree_.isEnabled(h)) candidates.push_back(h);
    if (candidates.size() < 2) return;
    if (previous) {
        activate(candidates.back(), false, WA_ACTIVE);
        return;
    }
    auto at = std::find(candidates.begin(), candidates.end(), top);
    // With A, B, C from top to bottom and A given, B is activated and A goes to the bottom: B, C,
    // A. The last candidate, or a window not among them, leads to the front one.
    HWND next =
        (at == candidates.end() || at + 1 == candidates.end()) ? candidates.front() : *(at + 1);
    if (activate(next, false, WA_ACTIVE) && (tree_.find(top)->exStyle & WS_EX_TOPMOST) == 0) {
        tree_.placeAtBottom(top);
    }
}

void Activation::windowFreed(HWND window) {
    // Sends no messages, as the window is gone. A handle kept here could later match a new window
    // that was given the same value.
    if (focus_ == window) focus_ = 0;
    if (active_ == window) active_ = 0;
    if (lastActive_ == window) lastActive_ = 0;
}

}  // namespace glimra
