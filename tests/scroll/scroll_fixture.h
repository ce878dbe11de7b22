// A logged top-level window at the screen's corner (so its client points are screen
// points) holding the control under test, with input scheduled on the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <win31.h>

#include "message_log.h"
#include "message_pump.h"
#include "test_platform.h"

namespace glimra::testing {

class ScrollTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(MessageLog::RegisterLoggedClass("Logged", platform_.instance()), 0);
        parent_ = CreateWindowEx(0, "Logged", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, 0, 0,
                                 platform_.instance(), nullptr);
        ASSERT_NE(parent_, 0);
    }

    HWND make(LPCSTR cls, DWORD style, int x, int y, int w, int h, WORD id = 7) {
        return CreateWindow(cls, "", WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent_, id,
                            platform_.instance(), nullptr);
    }

    void moveAt(std::uint32_t t, int x, int y) { platform_.scheduleAt(t, MouseMove(x, y)); }
    void button(std::uint32_t t, bool down) {
        platform_.scheduleAt(t, down ? ButtonDown() : ButtonUp());
    }
    void clickAt(std::uint32_t t, int x, int y) { platform_.scheduleAt(t, ClickAt(x, y)); }
    void keyAt(std::uint32_t t, WPARAM vk, bool alt = false) {
        platform_.scheduleAt(t, alt ? KeyStrokeWith(VK_MENU, vk) : KeyStroke(vk));
    }
    void run(std::uint32_t ms) { PumpMessagesFor(parent_, static_cast<std::uint16_t>(ms)); }

    TestPlatform platform_;
    MessageLog log_;
    HWND parent_ = 0;
};

}  // namespace glimra::testing
