// The common set-up of the control tests: a headless platform, a shown parent window of
// a logged class, controls made on it, input as the keyboard and mouse give it, and the
// pixels a control shows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <win31.h>

#include "message_log.h"
#include "platform.h"
#include "rect_point.h"
#include "test_platform.h"
#include "user/user_system.h"
#include "user/window_text.h"

namespace glimra::testing {

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(MessageLog::RegisterLoggedClass("ControlParent", platform_.instance(), 0,
                                                  static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))),
                  0);
        parent_ = CreateWindowEx(0, "ControlParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, 0,
                                 0, platform_.instance(), nullptr);
        ASSERT_NE(parent_, 0);
        log_.label(parent_, "parent");
        drain();
    }

    HWND make(LPCSTR className, LPCSTR text, DWORD style, int x, int y, int width, int height,
              WORD id) {
        HWND control = CreateWindowEx(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y,
                                      width, height, parent_, id, platform_.instance(), nullptr);
        drain();
        return control;
    }

    // The notification codes of the WM_COMMANDs the parent got from control `id`.
    std::vector<WORD> notifications(WORD id) const {
        std::vector<WORD> codes;
        for (const LoggedMessage& m : log_.of(parent_, WM_COMMAND))
            if (m.wParam == id) codes.push_back(HIWORD(static_cast<DWORD>(m.lParam)));
        return codes;
    }

    void queue(const InputEvent& event) { platform_.queue(event); }
    // Each event handed over and its messages dispatched before the next.
    void send(const InputEvents& events) {
        for (const InputEvent& e : events) {
            queue(e);
            drain();
        }
    }
    void drain() {
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }

    void keyDown(WPARAM vk, unsigned char character = 0) { send({KeyDown(vk, character)}); }
    void keyUp(WPARAM vk) { send({KeyUp(vk)}); }
    // A key as the keyboard gives it, with the character the key types, if any.
    void press(WPARAM vk, bool shift = false) {
        unsigned char character = 0;
        if (vk == VK_BACK || vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_SPACE)
            character = static_cast<unsigned char>(vk);
        if (shift) keyDown(VK_SHIFT);
        keyDown(vk, character);
        keyUp(vk);
        if (shift) keyUp(VK_SHIFT);
    }
    // Each character as a keyboard types it: its key, the character, the key's release.
    void type(const std::string& text) { send(Typing(text)); }

    void moveTo(int x, int y) { send({MouseMove(x, y)}); }
    void button(bool down) { send({down ? ButtonDown() : ButtonUp()}); }
    // A press and a release at a point of the parent's client area.
    void clickAt(int x, int y) { send(ClickAt(x, y)); }

    // The control's client pixels, row by row.
    std::vector<COLORREF> pixels(HWND control) const {
        RECT r;
        GetClientRect(control, &r);
        HDC dc = GetDC(control);
        std::vector<COLORREF> out;
        for (int y = 0; y < r.bottom; ++y)
            for (int x = 0; x < r.right; ++x) out.push_back(GetPixel(dc, x, y));
        ReleaseDC(control, dc);
        return out;
    }
    // How many pixels of `colour` lie in `area` of the control's client area.
    int count(HWND control, const RECT& area, COLORREF colour) const {
        HDC dc = GetDC(control);
        int n = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (GetPixel(dc, x, y) == colour) ++n;
        ReleaseDC(control, dc);
        return n;
    }
    int count(HWND control, COLORREF colour) const {
        RECT r;
        GetClientRect(control, &r);
        return count(control, r, colour);
    }

    TestPlatform platform_;
    MessageLog log_;
    HWND parent_ = 0;
};

}  // namespace glimra::testing
