// WM_NCPAINT and WM_NCACTIVATE: the Windows 3.1 frame, drawn with the shared look: a modal
// frame or a one-pixel border round the window, and the caption band with its title, the
// line under it and the system-menu box at its left.
#include <string>

#include "user/internal_dc.h"
#include "user/look/look.h"
#include "user/nonclient/frame_state.h"
#include "user/nonclient/nonclient.h"
#include "win31/dialogs.h"
#include "win31/gdi.h"

namespace glimra {

void PaintFrame(HWND window) {
    const FrameState* state = FrameOf(window);
    if (state == nullptr || !IsWindowVisible(window)) return;
    RECT box;
    GetWindowRect(window, &box);
    Rect whole{0, 0, box.right - box.left, box.bottom - box.top};
    FrameLayout layout = LayoutFrame(*state, whole.width(), whole.height());
    HDC dc = AcquireInternalDC(window, true);
    if (dc == 0) return;
    if (state->modalFrame) look::DrawModalFrame(dc, whole.toRect(), state->active);
    else look::DrawFrame(dc, whole.toRect(), GetSysColor(COLOR_WINDOWFRAME), 1);
    if (state->caption) {
        std::string title(static_cast<std::size_t>(GetWindowTextLength(window)) + 1, '\0');
        GetWindowText(window, title.data(), static_cast<int>(title.size()));
        Rect bar = layout.captionBand;
        bar.bottom += 1;  // the line under the band
        look::DrawCaptionBar(dc, bar.toRect(), title.c_str(), state->active, state->systemMenu);
    }
    ReleaseInternalDC(window, dc);
}

void SetFrameActive(HWND window, bool active) {
    FrameState* state = FrameOf(window);
    if (state == nullptr) return;
    state->active = active;
    PaintFrame(window);
}

std::optional<int> FrameHitTest(HWND window, POINT screen) {
    const FrameState* state = FrameOf(window);
    if (state == nullptr) return std::nullopt;
    RECT box;
    GetWindowRect(window, &box);
    Rect whole{0, 0, box.right - box.left, box.bottom - box.top};
    int x = screen.x - box.left;
    int y = screen.y - box.top;
    if (!whole.contains(x, y)) return HTNOWHERE;
    FrameLayout layout = LayoutFrame(*state, whole.width(), whole.height());
    Rect client{layout.insets.left, layout.insets.top, whole.right - layout.insets.right,
                whole.bottom - layout.insets.bottom};
    if (client.contains(x, y)) return HTCLIENT;
    if (layout.systemBox.contains(x, y)) return HTSYSMENU;
    if (layout.captionBand.contains(x, y)) return HTCAPTION;
    return HTBORDER;
}

}  // namespace glimra
