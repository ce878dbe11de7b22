// What a framed window keeps of its frame, and where the frame's parts lie.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "user/window.h"
#include "win31/user.h"

namespace glimra {

// One item of a system menu; a separator has no command.
struct MenuItem {
    WPARAM command = 0;
    std::string text;  // "&Close\tAlt+F4": the mnemonic behind '&', the shortcut behind a tab
    UINT flags = 0;    // MF_SEPARATOR, MF_GRAYED, MF_DISABLED
};
using Menu = std::vector<MenuItem>;

class FrameState final : public NonClientState {
public:
    bool modalFrame = false;  // the double frame of a dialog (4 pixels)
    bool border = false;      // a one-pixel line round the window
    bool caption = false;
    bool systemMenu = false;      // WS_SYSMENU: the box at the left of the caption
    bool active = false;          // the caption's look, as WM_NCACTIVATE last set it
    std::optional<Menu> ownMenu;  // the window's copy, made by GetSystemMenu(window, FALSE)
    Menu defaultMenu;             // what the menu is without a copy, and after a revert
};

// The parts of a window's frame, in window coordinates (0,0 is its top-left corner).
struct FrameLayout {
    NonClientInsets insets;
    int outer = 0;     // width of the frame line(s) round the window
    Rect captionBand;  // the coloured band with the title; empty without a caption
    Rect systemBox;    // the system-menu box inside the band; empty without one
};

// A caption's band is 18 pixels high with a line under it; the system-menu box is as wide.
constexpr int CaptionBandHeight = 18;
constexpr int SystemBoxWidth = 18;
constexpr int ModalFrameWidth = 4;

FrameLayout LayoutFrame(const FrameState& state, int width, int height);
FrameState* FrameOf(HWND window);

// The menu a window of these styles starts with.
Menu DefaultSystemMenu(DWORD style);
// The menu the window shows now: its copy, else its default.
const Menu* CurrentSystemMenu(HWND window);

}  // namespace glimra
