// What the start-up decides before the platform exists.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace glimra {

enum class DisplayKind { Sdl, Headless };
enum class ClockKind { Real, Virtual };
// How the full-screen saver uses several monitors: the screen on each, one screen across
// all of them, or the screen on the primary one and black on the rest.
enum class MonitorMode { Mirror, Span, Primary };

struct PlatformConfig {
    DisplayKind display = DisplayKind::Headless;
    ClockKind clock = ClockKind::Virtual;
    bool window = false;  // sdl: a window instead of full screen
    // --display=sdl given: SDL's own drivers even where the Wayland backend would serve
    bool sdlChosen = false;
    // sdl, setup: each top-level window a window of the desktop, and no emulated desktop
    bool desktopWindows = false;
    MonitorMode monitors = MonitorMode::Mirror;  // sdl full screen
    std::optional<int> screenWidth;              // unset: the backend's default
    std::optional<int> screenHeight;
    // sdl: each emulated pixel is scale x scale host pixels, 1 to 4; unset: the
    // desktop's own (display/desktop_scale.h), settled by the backend.
    std::optional<int> scale;
    int colors = 256;  // 256, 16, 65536 or 16777216
    std::uint32_t startTick = 0;
    std::uint32_t tick = 1;      // the counter's step and shortest timer period, ms
    std::optional<int> cursorX;  // headless: the resting cursor
    std::optional<int> cursorY;
    std::filesystem::path configDir;
    std::optional<std::filesystem::path> recordDir;
    std::vector<std::uint32_t> atTimes;              // sorted, without repeats
    std::optional<std::filesystem::path> videoFile;  // headless: .webm, .mp4 or .webp
    int videoFps = 30;
    std::optional<std::filesystem::path> scriptFile;
    bool hostedByScreenSaver = false;  // --root / --window-id: no instance lock
    std::optional<unsigned long> hostWindowId;
};

}  // namespace glimra
