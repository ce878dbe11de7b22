// The common set-up of the USER tests: a headless platform, a message log and a logged
// window class, with helpers that make windows of it.
#pragma once

#include <gtest/gtest.h>

#include <win31.h>

#include "message_log.h"
#include "platform.h"
#include "rect_point.h"
#include "test_platform.h"
#include "user/user_system.h"

namespace glimra::testing {

class UserTest : public ::testing::Test {
protected:
    explicit UserTest(TestPlatformOptions options = {}) : platform_(options) {}

    void SetUp() override {
        ASSERT_NE(MessageLog::RegisterLoggedClass("Logged", instance()), 0);
        ASSERT_NE(MessageLog::RegisterLoggedClass("LoggedDbl", instance(), CS_DBLCLKS), 0);
    }

    HINSTANCE instance() const { return platform_.instance(); }

    // A top-level popup; it is shown (and activated) when `style` has WS_VISIBLE.
    HWND popup(int x, int y, int width, int height, DWORD style = WS_POPUP | WS_VISIBLE,
               DWORD exStyle = 0, HWND owner = 0, LPCSTR className = "Logged") {
        return CreateWindowEx(exStyle, className, "", style, x, y, width, height, owner, 0,
                              instance(), nullptr);
    }

    HWND child(HWND parent, int x, int y, int width, int height, WORD id = 1,
               DWORD style = WS_CHILD | WS_VISIBLE) {
        return CreateWindowEx(0, "Logged", "", style, x, y, width, height, parent, id, instance(),
                              nullptr);
    }

    // A shown 100 x 100 popup at the screen's corner, clear of the resting cursor, that
    // answers its erase itself; what its showing sent is dispatched and off the log.
    void openQuietWindow() {
        log_.answer(WM_ERASEBKGND, 1);
        window_ = popup(0, 0, 100, 100);
        ASSERT_NE(window_, 0);
        drain();
        log_.clear();
    }

    // Input as the backend hands it over at this moment.
    void queue(const InputEvent& event) { platform_.queue(event); }
    void queue(const InputEvents& events) { platform_.queue(events); }

    // Gets and dispatches what the queue hands out without waiting.
    void drain() {
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }

    TestPlatform platform_;
    MessageLog log_;
    HWND window_ = 0;  // openQuietWindow's
};

}  // namespace glimra::testing
