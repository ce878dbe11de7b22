// DefWindowProc: what a window does with a message its procedure leaves alone.
#include <algorithm>
#include <cstring>

#include "user/activation.h"
#include "user/cursor.h"
#include "user/input_routing.h"
#include "user/internal_dc.h"
#include "user/nonclient/nonclient.h"
#include "user/painting.h"
#include "user/user_system.h"
#include "user/window_lifecycle.h"
#include "user/window_text.h"
#include "user/window_tree.h"
#include "win31/gdi.h"

namespace glimra {

LRESULT UserSystem::defWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = tree_->find(window);
    if (w == nullptr) return 0;
    switch (message) {
    case WM_NCCREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        if (cs != nullptr && cs->lpszName != nullptr) w->text = cs->lpszName;
        return TRUE;
    }
    case WM_SETTEXT:
        w->text = lParam == 0 ? std::string() : std::string(reinterpret_cast<LPCSTR>(lParam));
        PaintFrame(window);  // the caption shows the new title
        return TRUE;
    case WM_GETTEXT: return CopyTextOut({w->text.data(), w->text.size()}, wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_NCHITTEST: {
        POINT at{static_cast<INT16>(LOWORD(static_cast<DWORD>(lParam))),
                 static_cast<INT16>(HIWORD(static_cast<DWORD>(lParam)))};
        if (auto framed = FrameHitTest(window, at)) return *framed;
        POINT inside = tree_->toClient(window, at);
        if (inside.x >= 0 && inside.y >= 0 && inside.x < w->clientWidth() &&
            inside.y < w->clientHeight())
            return HTCLIENT;
        auto box = tree_->windowRect(window);
        if (box && Rect::from(*box).contains(at.x, at.y)) return HTBORDER;
        return HTNOWHERE;
    }
    case WM_SETCURSOR: return defSetCursor(window, wParam, lParam);
    // A child that does not scroll hands the wheel to its parent.
    case WM_MOUSEWHEEL: return w->isChild() ? tree_->send(w->parent, message, wParam, lParam) : 0;
    case WM_MOUSEACTIVATE:
        if (w->isChild()) {
            LRESULT parent = tree_->send(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
            if (parent != 0) return parent;
        }
        return MA_ACTIVATE;
    case WM_NCACTIVATE: SetFrameActive(window, wParam != 0); return TRUE;
    case WM_NCPAINT: PaintFrame(window); return 0;
    case WM_NCLBUTTONDOWN:
        if (wParam == HTSYSMENU) tree_->send(window, WM_SYSCOMMAND, SC_MOUSEMENU, lParam);
        // A press on the caption moves the window: SC_MOVE with the hit-test code in the
        // low bits tells the drag from the menu's Move.
        if (wParam == HTCAPTION) tree_->send(window, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
        return 0;
    case WM_ACTIVATE:
        if (wParam != WA_INACTIVE) activation_->setFocus(window);
        return 0;
    case WM_ERASEBKGND: return defEraseBackground(window, wParam);
    case WM_PAINT: {
        PAINTSTRUCT ps;
        painting_->beginPaint(window, &ps);
        painting_->endPaint(window, &ps);
        return 0;
    }
    case WM_CLOSE: lifecycle_->destroyWindow(window); return 0;
    case WM_SYSCOMMAND:
        // Alt+Space: the system menu from the keyboard.
        if ((wParam & 0xFFF0) == SC_KEYMENU && lParam == ' ') {
            TrackSystemMenu(tree_->topLevelOf(window), true);
            return 0;
        }
        return defSysCommand(window, wParam);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: return defKeyDown(window, message, wParam, lParam);
    default: return 0;
    }
}

LRESULT UserSystem::defSetCursor(HWND window, WPARAM wParam, LPARAM lParam) {
    const Window* w = tree_->find(window);
    // A parent may choose the cursor for its children.
    if (w->isChild() && tree_->send(w->parent, WM_SETCURSOR, wParam, lParam) != 0) return TRUE;
    w = tree_->find(window);
    if (w == nullptr) return FALSE;
    auto code = static_cast<INT16>(LOWORD(static_cast<DWORD>(lParam)));
    if (code == HTCLIENT) {
        // A class without a cursor leaves the shape to the window itself.
        if (w->windowClass->cursor == 0) return FALSE;
        cursor_->setShape(w->windowClass->cursor);
        return TRUE;
    }
    if (code == HTERROR) {
        // A press on a window that a modal popup disabled brings that popup forward.
        UINT mouse = HIWORD(static_cast<DWORD>(lParam));
        bool press = mouse == WM_LBUTTONDOWN || mouse == WM_RBUTTONDOWN || mouse == WM_MBUTTONDOWN;
        if (press) {
            HWND top = tree_->topLevelOf(window);
            for (HWND h : tree_->zOrder()) {
                const Window* o = tree_->find(h);
                if (o != nullptr && o->owner != 0 && tree_->isOwnedBy(top, h) && o->visibleFlag() &&
                    o->enabledFlag()) {
                    activation_->activate(h, false, WA_ACTIVE);
                    break;
                }
            }
        }
        return FALSE;
    }
    cursor_->setShape(Cursor::load(0, IDC_ARROW()));
    return FALSE;
}

LRESULT UserSystem::defEraseBackground(HWND window, HDC dc) {
    const Window* w = tree_->find(window);
    HBRUSH brush = w->windowClass->background;
    if (brush == 0) return 0;
    // The erase covers what is to be painted, not the children drawn outside it.
    Rect area{0, 0, std::max(0, w->clientWidth()), std::max(0, w->clientHeight())};
    if (w->update) area = w->update->intersect(area);
    RECT rect = area.toRect();
    HDC own = dc == 0 ? AcquireInternalDC(window) : 0;
    FillRect(dc == 0 ? own : dc, &rect, brush);
    ReleaseInternalDC(window, own);
    return 1;
}

LRESULT UserSystem::defSysCommand(HWND window, WPARAM command) {
    switch (command & 0xFFF0) {
    case SC_CLOSE:
        // Alt+F4 and the host's close request do nothing while Close is greyed.
        if (SystemCommandEnabled(window, SC_CLOSE)) tree_->send(window, WM_CLOSE, 0, 0);
        return 0;
    case SC_MOUSEMENU: TrackSystemMenu(window, false); return 0;
    case SC_MOVE:
        if (SystemCommandEnabled(window, SC_MOVE))
            TrackMove(tree_->topLevelOf(window), (command & 0x000F) != HTCAPTION);
        return 0;
    case SC_NEXTWINDOW: activation_->activateNeighbour(window, false); return 0;
    case SC_PREVWINDOW: activation_->activateNeighbour(window, true); return 0;
    default: return 0;  // no task list, menus, icons or sizing here
    }
}

LRESULT UserSystem::defKeyDown(HWND window, UINT message, WPARAM vk, LPARAM lParam) {
    bool alt = (static_cast<DWORD>(lParam) & (1u << 29)) != 0;
    bool ctrl = router_->keys().isDown(VK_CONTROL);
    bool shift = router_->keys().isDown(VK_SHIFT);
    HWND top = tree_->topLevelOf(window);
    if (message == WM_SYSKEYDOWN && alt && vk == VK_F4) {
        tree_->send(top, WM_SYSCOMMAND, SC_CLOSE, 0);
    } else if (message == WM_SYSKEYDOWN && alt && vk == VK_SPACE) {
        tree_->send(top, WM_SYSCOMMAND, SC_KEYMENU, ' ');
    } else if (vk == VK_ESCAPE && alt) {
        tree_->send(top, WM_SYSCOMMAND, shift ? SC_PREVWINDOW : SC_NEXTWINDOW, 0);
    } else if (vk == VK_ESCAPE && ctrl && !alt) {
        tree_->send(top, WM_SYSCOMMAND, SC_TASKLIST, 0);
    }
    return 0;
}

}  // namespace glimra
