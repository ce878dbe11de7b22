// The common set-up of the clipboard tests: two top-level windows to open it as.
#pragma once

#include "user_fixture.h"

namespace glimra::testing {

class ClipboardWindows : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        a_ = popup(0, 0, 50, 50, WS_POPUP);
        b_ = popup(60, 0, 50, 50, WS_POPUP);
        ASSERT_NE(a_, 0);
        ASSERT_NE(b_, 0);
        log_.label(a_, "a");
        log_.label(b_, "b");
    }

    HWND a_ = 0;
    HWND b_ = 0;
};

}  // namespace glimra::testing
