// The common set-up of the frame tests: the USER fixture with key and click helpers.
#pragma once

#include <vector>

#include "../user/user_fixture.h"

namespace glimra::testing {

class FrameTest : public UserTest {
protected:
    void TearDown() override {
        if (watchingFilter_) UnhookWindowsHook(WH_MSGFILTER, NoteFilterCode);
    }

    // From now on the message-filter hook notes the code of every call, in filterCodes().
    void watchFilter() {
        filterCodes().clear();
        SetWindowsHook(WH_MSGFILTER, NoteFilterCode);
        watchingFilter_ = true;
    }
    static std::vector<int>& filterCodes() {
        static std::vector<int> codes;
        return codes;
    }

    // The wParam of each WM_SYSCOMMAND the window got, in order.
    std::vector<WPARAM> commands(HWND w) const {
        std::vector<WPARAM> out;
        for (const auto& m : log_.of(w, WM_SYSCOMMAND)) out.push_back(m.wParam);
        return out;
    }

    void press(WPARAM vk, unsigned char character = 0) { queue(KeyStroke(vk, character)); }
    void pressWithAlt(WPARAM vk) { queue(KeyStrokeWith(VK_MENU, vk)); }
    void clickAt(int x, int y) { queue(ClickAt(x, y)); }

    // A captioned top-level window with a system menu, shown and active.
    HWND framed(DWORD extraStyle = 0, DWORD exStyle = 0) {
        return CreateWindowEx(exStyle, "Logged", "Frame test",
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | extraStyle, 100, 80,
                              240, 160, 0, 0, instance(), nullptr);
    }

private:
    static LRESULT NoteFilterCode(int code, WPARAM, LPARAM) {
        filterCodes().push_back(code);
        return 0;
    }

    bool watchingFilter_ = false;
};

}  // namespace glimra::testing
