// GetSystemMenu, EnableMenuItem and GetMenuState. A window's own copy of its system menu
// is named by the window's handle plus one: window handles are even, so a menu handle is
// never taken for a window's.
#include <optional>

#include "platform.h"
#include "user/nonclient/frame_state.h"
#include "user/user_system.h"
#include "win31/dialogs.h"

namespace glimra {

namespace {

HMENU MenuHandleOf(HWND window) { return static_cast<HMENU>(window + 1); }

// Undoes MenuHandleOf: 0x0101 leads to the window 0x0100. Even handles are refused, and a handle
// goes dead once its window's copy has been dropped, until GetSystemMenu makes a new one.
Menu* OwnMenuOf(HMENU menu) {
    if (menu == 0 || (menu & 1) == 0 || !Platform::exists()) return nullptr;
    FrameState* state = FrameOf(static_cast<HWND>(menu - 1));
    if (state == nullptr || !state->ownMenu) return nullptr;
    return &*state->ownMenu;
}

// Positions count separators, commands skip them. If two items share a command, the first is
// found.
std::optional<std::size_t> ItemIndex(const Menu& menu, UINT item, UINT flags) {
    if ((flags & MF_BYPOSITION) != 0) {
        if (item < menu.size()) return item;
        return std::nullopt;
    }
    for (std::size_t i = 0; i < menu.size(); ++i)
        if ((menu[i].flags & MF_SEPARATOR) == 0 && menu[i].command == item) return i;
    return std::nullopt;
}

}  // namespace

}  // namespace glimra

HMENU GetSystemMenu(HWND window, BOOL revert) {
    using namespace glimra;
    FrameState* state = FrameOf(window);
    if (state == nullptr || !state->systemMenu) return 0;
    if (revert) {
        // Dropping the copy loses every change made to it.
        state->ownMenu.reset();
        return 0;
    }
    // The copy is made on the first call only; later calls return the same handle and keep earlier
    // changes.
    if (!state->ownMenu) state->ownMenu = state->defaultMenu;
    return MenuHandleOf(window);
}

int EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    glimra::Menu* items = glimra::OwnMenuOf(menu);
    if (items == nullptr) return -1;
    auto index = glimra::ItemIndex(*items, item, flags);
    if (!index) return -1;
    glimra::MenuItem& entry = (*items)[*index];
    constexpr UINT StateBits = MF_GRAYED | MF_DISABLED;
    // Returns the state before the change, or -1 when there is no such menu or item. A separator
    // is left as it is.
    int previous = entry.flags & StateBits;
    if ((entry.flags & MF_SEPARATOR) == 0)
        entry.flags = (entry.flags & ~StateBits) | (flags & StateBits);
    return previous;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    const glimra::Menu* items = glimra::OwnMenuOf(menu);
    // Failure is -1 cast to unsigned, thus all bits set; test for it before testing single flags.
    if (items == nullptr) return static_cast<UINT>(-1);
    auto index = glimra::ItemIndex(*items, item, flags);
    if (!index) return static_cast<UINT>(-1);
    return (*items)[*index].flags;
}
