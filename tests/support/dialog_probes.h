// Scripted input and timed checks for tests that run a modal dialog in-process on the
// virtual clock: the dialog's own loop waits, so the checks ride on timers it dispatches.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string_view>

#include <win31.h>

#include "test_platform.h"

namespace glimra::testing {

// Script lines ("T type secret", "T key Return") read as a --script file is, with the
// cursor starting at the centre of the screen, and scheduled on the test platform.
void ScheduleScript(TestPlatform& tp, std::string_view text);

// Runs checks at times after the start tick from a hidden window's timers, which every
// modal loop dispatches, so that a check sees the dialog open at that moment.
class DialogProbes {
public:
    explicit DialogProbes(TestPlatform& tp);
    ~DialogProbes();
    DialogProbes(const DialogProbes&) = delete;
    DialogProbes& operator=(const DialogProbes&) = delete;

    // `check` runs once, when the counter reaches start tick + offset, or at the next
    // timer delivery if that time has passed. A check that has not run by the time the
    // probes go fails the test: no loop reached it, so what it looks at went unseen.
    void at(std::uint32_t offset, std::function<void()> check);
    // As `at`, for a check that should never be reached (a deadline that ends a dialog
    // left open): it may stay unrun.
    void atIfStillOpen(std::uint32_t offset, std::function<void()> check);

private:
    struct Check {
        std::uint32_t offset;
        bool mustRun;
        std::function<void()> run;
    };
    void schedule(std::uint32_t offset, bool mustRun, std::function<void()> check);
    static LRESULT Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    TestPlatform& tp_;
    HWND window_ = 0;
    UINT nextId_ = 1;
    std::map<UINT, Check> checks_;
};

}  // namespace glimra::testing
