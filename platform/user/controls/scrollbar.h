// The "SCROLLBAR" control class. The bar never moves itself: it asks its parent with
// WM_HSCROLL or WM_VSCROLL, and the parent answers with SetScrollPos.
#pragma once

#include "user/controls/scrollbar_layout.h"
#include "user/window.h"
#include "win31/types.h"

namespace glimra {

class UserSystem;

struct ScrollBarState final : ControlState {
    bool vertical = false;
    int minimum = 0;
    int maximum = 100;
    int position = 0;
    bool takesFocusOnClick = true;  // a list box's own bar leaves the focus to the list

    // While the mouse holds a part of the bar.
    ScrollPart held = ScrollPart::None;
    bool heldUnderCursor = false;
    int grabOffset = 0;    // where in the thumb it was taken
    int dragPosition = 0;  // the position the dragged thumb shows
    bool focused = false;
};

void RegisterScrollBarClass(UserSystem& user);
// The state of a SCROLLBAR control; null for any other window.
ScrollBarState* FindScrollBar(HWND window);

}  // namespace glimra
