// Which windows get a frame, and the frame's geometry.
#include "user/nonclient/frame_state.h"

#include <memory>

#include "platform.h"
#include "user/nonclient/nonclient.h"
#include "user/user_system.h"
#include "user/window_tree.h"
#include "win31/dialogs.h"

namespace glimra {

namespace {

// The standard dialog class; its DS_MODALFRAME style asks for the double frame.
constexpr const char* DialogClassName = "#32770";

}  // namespace

void AttachFrame(Window& window) {
    if (window.isChild()) return;
    DWORD style = window.style;
    auto state = std::make_unique<FrameState>();
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so both bits must be set; WS_DLGFRAME
    // without WS_BORDER asks for a dialog frame and no caption.
    state->caption = (style & WS_CAPTION) == WS_CAPTION;
    bool dialogFrame = (style & WS_CAPTION) == WS_DLGFRAME;
    // The low style bits mean different things to different classes, so DS_MODALFRAME counts only
    // for the dialog class.
    bool dialogClass = window.windowClass != nullptr && window.windowClass->name == DialogClassName;
    state->modalFrame = dialogFrame || (window.exStyle & WS_EX_DLGMODALFRAME) != 0 ||
                        (dialogClass && (style & DS_MODALFRAME) != 0);
    state->border = !state->modalFrame && (style & WS_BORDER) != 0;
    state->systemMenu = state->caption && (style & WS_SYSMENU) != 0;
    if (!state->modalFrame && !state->border && !state->caption) return;
    state->defaultMenu = DefaultSystemMenu(style);
    // The insets are worked out before the state is moved into the window, which leaves `state`
    // empty.
    window.frame = LayoutFrame(*state, window.rect.width(), window.rect.height()).insets;
    window.nonClient = std::move(state);
}

FrameLayout LayoutFrame(const FrameState& state, int width, int height) {
    FrameLayout layout;
    layout.outer = state.modalFrame ? ModalFrameWidth : (state.border || state.caption) ? 1 : 0;
    int o = layout.outer;
    // For a modal frame with a caption on a window 200 wide, the outer width is 4, the band runs
    // from (4, 4) to (196, 22), and the top inset is 4 + 18 + 1 = 23.
    layout.insets = {o, o, o, o};
    if (state.caption) {
        layout.captionBand = {o, o, width - o, o + CaptionBandHeight};
        layout.insets.top = o + CaptionBandHeight + 1;  // the line under the band
        if (state.systemMenu) layout.systemBox = {o, o, o + SystemBoxWidth, o + CaptionBandHeight};
    }
    (void)height;
    return layout;
}

FrameState* FrameOf(HWND window) {
    if (!Platform::exists()) return nullptr;
    // Null for a window without a frame of this kind, so callers must check.
    return dynamic_cast<FrameState*>(User().tree().nonClientState(window));
}

Menu DefaultSystemMenu(DWORD style) {
    auto grey = [](bool enabled) { return enabled ? MF_ENABLED : MF_GRAYED; };
    bool sizable = (style & WS_THICKFRAME) != 0;
    bool minimizable = (style & WS_MINIMIZEBOX) != 0;
    bool maximizable = (style & WS_MAXIMIZEBOX) != 0;
    // A minimized or maximized window can be restored but not sized; otherwise it is the reverse,
    // given WS_THICKFRAME.
    bool restorable = (style & (WS_MINIMIZE | WS_MAXIMIZE)) != 0;
    return {
        {SC_RESTORE, "&Restore", grey(restorable)},
        {SC_MOVE, "&Move", MF_ENABLED},
        {SC_SIZE, "&Size", grey(sizable && !restorable)},
        {SC_MINIMIZE, "Mi&nimize", grey(minimizable)},
        {SC_MAXIMIZE, "Ma&ximize", grey(maximizable)},
        {0, "", MF_SEPARATOR},
        {SC_CLOSE, "&Close\tAlt+F4", MF_ENABLED},
        {0, "", MF_SEPARATOR},
        {SC_TASKLIST, "S&witch To...\tCtrl+Esc", MF_ENABLED},
    };
}

const Menu* CurrentSystemMenu(HWND window) {
    const FrameState* state = FrameOf(window);
    if (state == nullptr || !state->systemMenu) return nullptr;
    // The pointer leads into the window's own state, so it must not outlive that state or a change
    // of the copy.
    return state->ownMenu ? &*state->ownMenu : &state->defaultMenu;
}

bool SystemCommandEnabled(HWND window, WPARAM command) {
    const Menu* menu = CurrentSystemMenu(window);
    if (menu == nullptr) return true;
    // The low four bits of a system command are not part of its identity: 0xF012 is masked to
    // 0xF010, SC_MOVE.
    for (const MenuItem& item : *menu)
        if ((item.flags & MF_SEPARATOR) == 0 && item.command == (command & 0xFFF0))
            return (item.flags & (MF_GRAYED | MF_DISABLED)) == 0;
    // A command the menu does not list counts as enabled, as it does without a system menu.
    return true;
}

}  // namespace glimra
