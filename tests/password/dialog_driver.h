// Drives the module's password dialogs in-process: scripted input on the virtual clock,
// checks that run at set times inside the dialogs' modal loops, and views of the windows
// and the screen while they are open.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <win31.h>

#include "dialog_probes.h"
#include "gdi/gdi.h"
#include "password/password.h"
#include "plain_class.h"
#include "settings/settings.h"
#include "shell/shell_state.h"
#include "test_platform.h"
#include "user/user_system.h"
#include "user/window_text.h"
#include "user/window_tree.h"

namespace glimra::testing {

// Probes with a deadline: a check left over at the deadline fails the test and ends every
// open dialog, so that a dialog that does not close cannot hang the test.
class Probes : public DialogProbes {
public:
    explicit Probes(TestPlatform& tp, std::uint32_t deadline = 60000) : DialogProbes(tp) {
        atIfStillOpen(deadline, [] {
            ADD_FAILURE() << "a dialog was still open at the deadline";
            PostQuitMessage(0);
        });
    }
};

// Starts the module as far as its strings and opens, with the focus, the visible window that
// owns the dialogs under test: in the saver's place or in setup's.
inline HWND OpenOwner(TestPlatform& tp, LPCSTR title, DWORD exStyle, int width, int height) {
    ModuleInstance = tp.instance();
    LoadStrings();
    HWND owner = CreateWindowEx(exStyle, PlainClass(tp.instance()), title, WS_POPUP | WS_VISIBLE, 0,
                                0, width, height, 0, 0, tp.instance(), nullptr);
    SetFocus(owner);
    return owner;
}

inline RECT WindowRect(HWND window);

// A left click at the centre of a window, `at` milliseconds after the start tick.
inline void ScheduleClick(TestPlatform& tp, std::uint32_t at, HWND window) {
    RECT r = WindowRect(window);
    std::string t = std::to_string(at);
    ScheduleScript(tp, t + " move " + std::to_string((r.left + r.right) / 2) + " " +
                           std::to_string((r.top + r.bottom) / 2) + "\n" + t + " click left\n");
}

inline RECT WindowRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

// The texts of a window's children, in their order.
inline std::vector<std::string> ChildTexts(HWND window) {
    std::vector<std::string> texts;
    for (HWND child = GetWindow(window, GW_CHILD); child != 0;
         child = GetWindow(child, GW_HWNDNEXT)) {
        texts.push_back(TextOf(child));
    }
    return texts;
}

inline bool HasChildText(HWND window, const std::string& text) {
    for (const std::string& t : ChildTexts(window)) {
        if (t == text) return true;
    }
    return false;
}

// The top-level window with this caption, or 0.
inline HWND TopLevelWithCaption(const std::string& caption) {
    for (HWND top : Platform::current().user().tree().zOrder()) {
        if (IsWindowVisible(top) && TextOf(top) == caption) return top;
    }
    return 0;
}

// The screen's RGB pixels inside a rectangle, as they are composed now.
inline std::vector<std::uint8_t> ScreenPixels(const RECT& r) {
    Screen& screen = Platform::current().gdi().screen();
    std::vector<std::uint8_t> rgb;
    screen.toRgb(rgb);
    std::vector<std::uint8_t> part;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            if (x < 0 || y < 0 || x >= screen.width() || y >= screen.height()) continue;
            auto at = (static_cast<size_t>(y) * screen.width() + x) * 3;
            part.insert(part.end(), rgb.begin() + at, rgb.begin() + at + 3);
        }
    }
    return part;
}

// The password and the protection switch as control.ini would hold them.
inline void WriteControlIni(TestPlatform& tp, const std::string& text) {
    std::ofstream(tp.configDir() / "control.ini", std::ios::binary) << text;
}

inline std::string ReadControlIni(TestPlatform& tp) {
    std::ifstream in(tp.configDir() / "control.ini", std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    return text.str();
}

// The stored form of a password, as the module makes it.
inline std::string StoredForm(std::string typed) {
    typed.resize(PasswordBufferSize + typed.size());
    EncodePassword(typed.data());
    return typed.c_str();
}

}  // namespace glimra::testing
