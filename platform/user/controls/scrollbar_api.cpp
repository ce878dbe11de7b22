// The scroll-bar services. A window's own (non-client) scroll bars are not kept: for
// SB_HORZ and SB_VERT the services answer 0 and change nothing.
#include <algorithm>

#include "user/controls/scrollbar.h"
#include "win31/controls.h"

namespace {

glimra::ScrollBarState* Control(HWND window, int bar) {
    return bar == SB_CTL ? glimra::FindScrollBar(window) : nullptr;
}

void Redraw(HWND window, BOOL redraw) {
    if (redraw) {
        InvalidateRect(window, nullptr, FALSE);
        UpdateWindow(window);
    }
}

}  // namespace

int SetScrollPos(HWND window, int bar, int position, BOOL redraw) {
    glimra::ScrollBarState* s = Control(window, bar);
    if (s == nullptr) return 0;
    int previous = s->position;
    s->position = std::clamp(position, s->minimum, s->maximum);
    if (s->position != previous) Redraw(window, redraw);
    return previous;
}

int GetScrollPos(HWND window, int bar) {
    const glimra::ScrollBarState* s = Control(window, bar);
    return s == nullptr ? 0 : s->position;
}

// A range given the wrong way round is read with its ends swapped.
void SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw) {
    glimra::ScrollBarState* s = Control(window, bar);
    if (s == nullptr) return;
    s->minimum = std::min(minimum, maximum);
    s->maximum = std::max(minimum, maximum);
    s->position = std::clamp(s->position, s->minimum, s->maximum);
    Redraw(window, redraw);
}

void GetScrollRange(HWND window, int bar, int* minimum, int* maximum) {
    const glimra::ScrollBarState* s = Control(window, bar);
    if (minimum != nullptr) *minimum = s == nullptr ? 0 : s->minimum;
    if (maximum != nullptr) *maximum = s == nullptr ? 0 : s->maximum;
}
