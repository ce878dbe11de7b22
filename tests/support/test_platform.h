// A headless platform on the virtual clock with a temporary config folder of its own,
// for tests that drive the platform or the module in-process.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "display/headless/headless_backend.h"
#include "input_events.h"
#include "platform.h"

namespace glimra::testing {

struct TestPlatformOptions {
    int width = 640;
    int height = 480;
    int colors = 256;
    std::uint32_t startTick = 0;
    std::uint32_t tick = 1;
    std::optional<int> cursorX;  // default: the centre
    std::optional<int> cursorY;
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
    ~TestPlatform();

    Platform& platform() { return *platform_; }
    HeadlessBackend& backend() { return *backend_; }
    const std::filesystem::path& configDir() const { return configDir_.path(); }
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
    HeadlessBackend* backend_ = nullptr;
    std::unique_ptr<Platform> platform_;
    HINSTANCE instance_ = 0;
};

}  // namespace glimra::testing
