/*
 * Runs test callbacks inside a modal dialog's message loop by giving each a timer on a hidden
 * window. The constructor makes that window and enters it in a shared map, schedule() sets a timer
 * and stores the check under its id, and Proc uses both maps to run it. The destructor reports
 * required checks still stored.
 */
#include "dialog_probes.h"

#include <gtest/gtest.h>

#include <utility>

#include "display/headless/script.h"

namespace glimra::testing {

namespace {

constexpr const char* ProbeClass = "DialogTestProbes";

// The probes behind each probe window, for the window procedure to find.
std::map<HWND, DialogProbes*>& ProbesOfWindows() {
    static std::map<HWND, DialogProbes*> probes;
    return probes;
}

}  // namespace

void ScheduleScript(TestPlatform& tp, std::string_view text) {
    int width = tp.backend().screenWidth();
    int height = tp.backend().screenHeight();
    ScriptScreen screen{width, height, width / 2, height / 2};
    for (const ScriptEvent& e : ParseScript(text, screen)) tp.scheduleAt(e.time, e.event);
}

DialogProbes::DialogProbes(TestPlatform& tp) : tp_(tp) {
    WNDCLASS wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = tp.instance();
    wc.lpszClassName = ProbeClass;
    RegisterClass(&wc);  // a second set of probes finds the class registered
    window_ = CreateWindow(ProbeClass, "", WS_POPUP, 0, 0, 1, 1, 0, 0, tp.instance(), nullptr);
    if (window_ == 0) ADD_FAILURE() << "the probe window could not be created";
    // Messages sent during creation find no entry yet and go to DefWindowProc.
    ProbesOfWindows()[window_] = this;
}

DialogProbes::~DialogProbes() {
    // Proc erases a check before running it, so whatever remains here never ran.
    for (const auto& [id, check] : checks_)
        if (check.mustRun)
            ADD_FAILURE() << "the check scheduled at " << check.offset
                          << " ms never ran: no dialog loop was open to run it";
    ProbesOfWindows().erase(window_);
    DestroyWindow(window_);
}

void DialogProbes::at(std::uint32_t offset, std::function<void()> check) {
    schedule(offset, true, std::move(check));
}

void DialogProbes::atIfStillOpen(std::uint32_t offset, std::function<void()> check) {
    schedule(offset, false, std::move(check));
}

void DialogProbes::schedule(std::uint32_t offset, bool mustRun, std::function<void()> check) {
    UINT id = nextId_++;
    // Unsigned subtraction stays correct when the tick counter wraps. At 200 ms elapsed, offset
    // 500 gives a delay of 300; at 600 it gives 1, where subtracting would wrap to a huge delay.
    std::uint32_t elapsed = tp_.now() - tp_.platform().config().startTick;
    UINT delay = static_cast<UINT>(offset > elapsed ? offset - elapsed : 1);
    ASSERT_NE(SetTimer(window_, id, delay, nullptr), 0u);
    checks_[id] = Check{offset, mustRun, std::move(check)};
}

LRESULT DialogProbes::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto owner = ProbesOfWindows().find(window);
    if (message == WM_TIMER && owner != ProbesOfWindows().end()) {
        // Timers repeat until killed, and a check may pump messages itself, so the timer stops
        // first.
        KillTimer(window, wParam);
        auto& checks = owner->second->checks_;
        auto found = checks.find(static_cast<UINT>(wParam));
        if (found != checks.end()) {
            // The check is moved out and erased before the call, so it can schedule others without
            // disturbing an entry in use.
            auto check = std::move(found->second.run);
            checks.erase(found);
            check();
        }
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace glimra::testing
