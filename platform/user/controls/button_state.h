// What a button keeps, and the parts of the button that paint it.
#pragma once

#include "user/window.h"
#include "win31/types.h"

namespace glimra::controls {

struct ButtonState final : ControlState {
    UINT check = 0;       // 0, 1, or 2 for the three-state boxes
    bool pushed = false;  // drawn pressed in
    bool focused = false;
    bool tracking = false;   // the mouse went down on it and holds the capture
    bool spaceDown = false;  // the space bar went down on it
    HFONT font = 0;
};

// The button kind: the low four bits of the style.
inline DWORD ButtonKind(DWORD style) { return style & 0x0F; }

void PaintButton(HWND button, const ButtonState& state);

}  // namespace glimra::controls
