// The common set-up of the frame tests: the USER fixture with key and click helpers.
#pragma once

#include "../user/user_fixture.h"

namespace glimra::testing {

class FrameTest : public UserTest {
protected:
    static InputEvent keyDown(WPARAM vk, unsigned char character = 0) {
        InputEvent e;
        e.kind = InputEvent::Kind::KeyDown;
        e.vk = static_cast<std::uint16_t>(vk);
        e.character = character;
        return e;
    }
    static InputEvent keyUp(WPARAM vk) {
        InputEvent e;
        e.kind = InputEvent::Kind::KeyUp;
        e.vk = static_cast<std::uint16_t>(vk);
        return e;
    }
    void press(WPARAM vk, unsigned char character = 0) {
        queue(keyDown(vk, character));
        queue(keyUp(vk));
    }
    void pressWithAlt(WPARAM vk) {
        queue(keyDown(VK_MENU));
        press(vk);
        queue(keyUp(VK_MENU));
    }
    void clickAt(int x, int y) {
        InputEvent move;
        move.kind = InputEvent::Kind::MouseMove;
        move.x = x;
        move.y = y;
        queue(move);
        InputEvent down;
        down.kind = InputEvent::Kind::ButtonDown;
        queue(down);
        InputEvent up = down;
        up.kind = InputEvent::Kind::ButtonUp;
        queue(up);
    }

    // A captioned top-level window with a system menu, shown and active.
    HWND framed(DWORD extraStyle = 0, DWORD exStyle = 0) {
        return CreateWindowEx(exStyle, "Logged", "Frame test",
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | extraStyle, 100,
                              80, 240, 160, 0, 0, instance(), nullptr);
    }
};

}  // namespace glimra::testing
