#include "test_platform.h"

#include <random>
#include <stdexcept>
#include <string>

#include "module.h"
#include "user/window_manager.h"

namespace glimra::testing {

TempDir::TempDir() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("glimra-test-" + std::to_string(random()));
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

TestPlatform::TestPlatform(TestPlatformOptions options) {
    PlatformConfig config;
    config.display = DisplayKind::Headless;
    config.clock = ClockKind::Virtual;
    config.screenWidth = options.width;
    config.screenHeight = options.height;
    config.colors = options.colors;
    config.startTick = options.startTick;
    config.tick = options.tick;
    config.configDir = configDir_.path();
    int cx = options.cursorX.value_or(options.width / 2);
    int cy = options.cursorY.value_or(options.height / 2);
    config.cursorX = cx;
    config.cursorY = cy;
    auto backend = std::make_unique<HeadlessBackend>(options.width, options.height, cx, cy);
    backend_ = backend.get();
    platform_ = std::make_unique<Platform>(config, std::move(backend));
    instance_ = platform_->loadModule(ModuleResources);
}

TestPlatform::~TestPlatform() = default;

void TestPlatform::queue(const InputEvent& event) { platform_->user().queueInput(event); }

void TestPlatform::queue(const InputEvents& events) {
    for (const InputEvent& e : events) queue(e);
}

void TestPlatform::scheduleAt(std::uint32_t offset, const InputEvent& event) {
    backend_->schedule(platform_->config().startTick + offset, event);
}

void TestPlatform::scheduleAt(std::uint32_t offset, const InputEvents& events) {
    for (const InputEvent& e : events) scheduleAt(offset, e);
}

}  // namespace glimra::testing
