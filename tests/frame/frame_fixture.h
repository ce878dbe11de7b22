// The common set-up of the frame tests: the USER fixture with key and click helpers.
#pragma once

#include "../user/user_fixture.h"

namespace glimra::testing {

class FrameTest : public UserTest {
protected:
    void press(WPARAM vk, unsigned char character = 0) { queue(KeyStroke(vk, character)); }
    void pressWithAlt(WPARAM vk) { queue(KeyStrokeWith(VK_MENU, vk)); }
    void clickAt(int x, int y) { queue(ClickAt(x, y)); }

    // A captioned top-level window with a system menu, shown and active.
    HWND framed(DWORD extraStyle = 0, DWORD exStyle = 0) {
        return CreateWindowEx(exStyle, "Logged", "Frame test",
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | extraStyle, 100,
                              80, 240, 160, 0, 0, instance(), nullptr);
    }
};

}  // namespace glimra::testing
