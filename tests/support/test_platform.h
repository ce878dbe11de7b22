// A platform with a temporary config folder of its own, for tests that drive the platform
// or the module in-process: headless on the virtual clock unless a test brings a backend,
// a clock or a display kind of its own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "display/headless/headless_backend.h"
#include "input_events.h"
#include "platform.h"

namespace glimra::testing {

struct TestPlatformOptions {
    // The headless backend's screen and cursor; a backend of the test's own has its own.
    int width = 640;
    int height = 480;
    std::optional<int> cursorX{};  // default: the centre
    std::optional<int> cursorY{};
    int colors = 256;
    std::uint32_t startTick = 0;
    std::uint32_t tick = 1;
    ClockKind clock = ClockKind::Virtual;
    // Sdl: a run with no end of its own, as on a real display.
    DisplayKind display = DisplayKind::Headless;
    std::vector<std::uint32_t> atTimes{};  // snapshot times, as --at gives them
    std::optional<std::filesystem::path> recordDir{};
    // A folder that outlives the platform, for what the platform writes as it goes; none:
    // a temporary one of the platform's own.
    std::optional<std::filesystem::path> configDir{};
    // Each top-level window a window of the user's desktop, as setup on a real display.
    bool desktopWindows = false;
};

// A fresh folder under the system's temporary folder, removed with its contents.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class TestPlatform {
public:
    explicit TestPlatform(TestPlatformOptions options = {});
    // On `backend`; on the real clock `host` tells the host's time (none: the monotonic clock).
    explicit TestPlatform(std::unique_ptr<Backend> backend, TestPlatformOptions options = {},
                          std::unique_ptr<HostClock> host = nullptr);
    ~TestPlatform();
    TestPlatform(const TestPlatform&) = delete;
    TestPlatform& operator=(const TestPlatform&) = delete;

    Platform& platform() { return *platform_; }
    // The backend as the class the test gave it (throws std::bad_cast for another).
    template <typename B = HeadlessBackend>
    B& backend() {
        return dynamic_cast<B&>(platform_->backend());
    }
    const std::filesystem::path& configDir() const { return platform_->config().configDir; }
    FailureSwitches& failures() { return platform_->failures(); }
    std::uint32_t now() const { return platform_->now(); }
    HINSTANCE instance() const { return instance_; }

    // Input as the backend hands it over at this moment.
    void queue(const InputEvent& event);
    void queue(const InputEvents& events);
    // Input at a counter time relative to the start tick.
    void scheduleAt(std::uint32_t offset, const InputEvent& event);
    void scheduleAt(std::uint32_t offset, const InputEvents& events);

private:
    TempDir configDir_;
    std::unique_ptr<Platform> platform_;
    HINSTANCE instance_ = 0;
};

}  // namespace glimra::testing
