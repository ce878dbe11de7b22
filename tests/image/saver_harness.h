// Runs the saver in-process on the headless platform: the saver window made as the shell
// makes it, settings from a control.ini of the test's own, messages handled until a
// chosen moment of the virtual clock, and the screen read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gdi/gdi.h"
#include "image/canvas.h"
#include "image/generator.h"
#include "kernel/kernel.h"
#include "platform.h"
#include "settings/settings.h"
#include "shell/screen_saver_proc.h"
#include "shell/shell.h"
#include "test_platform.h"
#include "user/user_system.h"

namespace glimra::testing {

using Settings = std::vector<std::pair<std::string, int>>;

// Few draws and no palette effects that depend on chance, unless a test asks for them.
inline Settings QuietSettings(Settings more = {}) {
    Settings settings = {{"Effect", 2}, {"Shifted", 0}};
    settings.insert(settings.end(), more.begin(), more.end());
    return settings;
}

inline void WriteSaverSettings(const std::filesystem::path& dir, const Settings& settings) {
    std::ofstream out(dir / "control.ini", std::ios::binary);
    out << "[Screen Saver.Glimra]\n";
    for (const auto& [key, value] : settings) out << key << '=' << value << '\n';
}

inline TestPlatformOptions ScreenSize(int width, int height, std::uint32_t startTick = 0) {
    TestPlatformOptions options;
    options.width = width;
    options.height = height;
    options.startTick = startTick;
    return options;
}

inline TestPlatformOptions ScreenWithCursor(int width, int height, int x, int y) {
    TestPlatformOptions options = ScreenSize(width, height);
    options.cursorX = x;
    options.cursorY = y;
    return options;
}

class SaverRun {
public:
    explicit SaverRun(TestPlatformOptions options = {}, const Settings& settings = QuietSettings())
        : options_(options), test_(options) {
        WriteSaverSettings(test_.configDir(), settings);
    }

    TestPlatform& test() { return test_; }
    Platform& platform() { return test_.platform(); }
    Kernel& kernel() { return platform().kernel(); }

    // The saver window, made as the shell makes it; 0 when it was refused.
    HWND start() {
        ModuleInstance = test_.instance();  // as the module's main routine keeps it
        if (CreateSaverWindow(test_.instance(), 0) == 0) return 0;
        return SaverWindow;
    }

    // A saver window of its own size at the screen's top-left corner, in the saver's
    // class registered as the shell registers it: for canvases smaller than the hot
    // corner, which no cursor position on a screen of their size could leave.
    HWND startSized(int width, int height) {
        ModuleInstance = test_.instance();
        WNDCLASS windowClass{};
        windowClass.style = CS_SAVEBITS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = SCREENSAVERPROC;
        windowClass.hInstance = test_.instance();
        windowClass.hbrBackground = GetStockObject(BLACK_BRUSH);
        windowClass.lpszClassName = "WindowsScreenSaverClass";
        if (RegisterClass(&windowClass) == 0) return 0;
        HWND window =
            CreateWindowEx(WS_EX_TOPMOST, "WindowsScreenSaverClass", "", WS_POPUP | WS_VISIBLE, 0,
                           0, width, height, 0, 0, test_.instance(), nullptr);
        if (window != 0) SaverWindow = window;
        return window;
    }

    std::uint32_t elapsed() const { return test_.now() - options_.startTick; }

    // Handles messages until the counter has reached start + offset and every message of
    // that moment has been handled. False when the module's loop would have ended.
    bool runUntil(std::uint32_t offset) {
        MSG msg;
        while (static_cast<std::int32_t>(elapsed() - offset) < 0) {
            if (!GetMessage(&msg, 0, 0, 0)) return false;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) return false;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        return true;
    }

    // Destroys the saver window and handles messages up to the quit message; true when it
    // came.
    bool end() {
        if (IsWindow(SaverWindow)) DestroyWindow(SaverWindow);
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) return true;
            DispatchMessage(&msg);
        }
        return false;
    }

    // The composed screen's pixels: system-palette indices on the 256-colour display.
    std::vector<Pixel> screen() { return platform().gdi().screen().compose().values(); }

    // The saver window's own pixels, which it keeps also while hidden.
    static std::vector<Pixel> windowPixels(HWND window) {
        std::optional<DrawTarget> target = Platform::current().user().drawTarget(window, false);
        if (!target || target->surface == nullptr) return {};
        return target->surface->values();
    }

    // A copy of the canvas buffer as it stands.
    static std::vector<BYTE> canvas() { return {CanvasBits, CanvasBits + CanvasBytes}; }

private:
    TestPlatformOptions options_;
    TestPlatform test_;
};

// The screen shows the canvas: canvas row y at screen row height - 1 - y, column x at x,
// every value as one screen pixel of its own and no two values alike.
inline ::testing::AssertionResult ScreenShows(const std::vector<Pixel>& screen,
                                              const std::vector<BYTE>& canvas, int width,
                                              int height, int stride) {
    std::map<BYTE, Pixel> shownAs;
    std::map<Pixel, BYTE> valueOf;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            BYTE value = canvas[static_cast<std::size_t>(y) * stride + x];
            Pixel pixel = screen[static_cast<std::size_t>(height - 1 - y) * width + x];
            auto [it, fresh] = shownAs.emplace(value, pixel);
            auto [back, freshBack] = valueOf.emplace(pixel, value);
            if (it->second != pixel || back->second != value) {
                return ::testing::AssertionFailure()
                       << "canvas (" << x << ", " << y << ") = " << int(value)
                       << " is screen pixel " << pixel << ", but value " << int(value)
                       << " shows elsewhere as " << it->second << " and that pixel stands for "
                       << int(back->second);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace glimra::testing
