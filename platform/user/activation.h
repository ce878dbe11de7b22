// Activation of top-level windows and the keyboard focus, and whether this program as a
// whole is active on the host.
//
// A window losing the activation gets WM_NCACTIVATE(0) (0 back keeps it active, unless it
// is hidden or going), WM_ACTIVATE(WA_INACTIVE) and, when the program loses it,
// WM_ACTIVATEAPP(0); the window gaining it gets WM_ACTIVATEAPP(1) when the program gains
// it, WM_NCACTIVATE(1) and WM_ACTIVATE, and comes to the top of its band. The focus is
// always in the active window or nowhere.
#pragma once

#include "user/window_tree.h"

namespace glimra {

class Activation {
public:
    explicit Activation(WindowTree& tree) : tree_(tree) {}

    HWND focus() const { return focus_; }
    HWND active() const { return active_; }

    // `forced`: the old window cannot keep the activation by answering WM_NCACTIVATE with 0.
    // `state` is WM_ACTIVATE's: WA_ACTIVE or WA_CLICKACTIVE. False when it stayed put.
    bool activate(HWND target, bool forced, WPARAM state);
    HWND setActiveWindow(HWND window);
    HWND setFocus(HWND window);
    // The window that takes over when `leaving` gives up the activation: its owner, else
    // the topmost shown and enabled window; 0 when none.
    HWND nextToActivate(HWND leaving) const;
    // `window` is going or hiding: the activation goes on to the next one.
    void activationLeaves(HWND window);
    // `window` is going or hiding: a focus inside it goes to its parent, or nowhere.
    void focusLeaves(HWND window);
    // Alt+Esc: the next window is activated and `window` goes to the bottom; Alt+Shift+Esc
    // (`previous`): the bottom one comes up.
    void activateNeighbour(HWND window, bool previous);

    void hostFocusLost();
    // `window`: the top-level window whose desktop window took the focus; 0 when the
    // host does not say.
    void hostFocusGained(HWND window);

    // `window` is gone: nothing here names it any more.
    void windowFreed(HWND window);

private:
    WindowTree& tree_;
    HWND focus_ = 0;
    HWND active_ = 0;
    HWND lastActive_ = 0;     // what the host's focus coming back reactivates
    bool appActive_ = false;  // this program has the activation, as WM_ACTIVATEAPP told it
};

}  // namespace glimra
