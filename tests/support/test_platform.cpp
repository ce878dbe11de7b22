/*
 * Builds a platform for a test and feeds it input. The constructor without a backend makes a
 * headless one and hands over to the other, which fills the configuration, creates the platform
 * and loads the module into it. Input then goes to the platform at once, or to the headless
 * backend for a later tick.
 */
#include "test_platform.h"

#include <random>
#include <stdexcept>
#include <string>

#include "module.h"
#include "user/user_system.h"

namespace glimra::testing {

TempDir::TempDir() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("glimra-test-" + std::to_string(random()));
        // False means the name is taken, so another random one is tried; other errors throw.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

TempDir::~TempDir() {
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

namespace {

std::unique_ptr<Backend> HeadlessFor(const TestPlatformOptions& options) {
    // A screen of 640 by 480 puts the cursor at 320, 240 by default.
    return std::make_unique<HeadlessBackend>(options.width, options.height,
                                             options.cursorX.value_or(options.width / 2),
                                             options.cursorY.value_or(options.height / 2));
}

}  // namespace

TestPlatform::TestPlatform(TestPlatformOptions options)
    : TestPlatform(HeadlessFor(options), options) {}

TestPlatform::TestPlatform(std::unique_ptr<Backend> backend, TestPlatformOptions options,
                           std::unique_ptr<HostClock> host) {
    PlatformConfig config;
    config.display = options.display;
    config.clock = options.clock;
    // Size and cursor come from the backend, not the options, so that the two agree; they are read
    // before the move below empties the pointer.
    config.screenWidth = backend->screenWidth();
    config.screenHeight = backend->screenHeight();
    config.cursorX = backend->initialCursorX();
    config.cursorY = backend->initialCursorY();
    config.colors = options.colors;
    config.startTick = options.startTick;
    config.tick = options.tick;
    config.configDir = options.configDir.value_or(configDir_.path());
    config.atTimes = options.atTimes;
    config.recordDir = options.recordDir;
    config.desktopWindows = options.desktopWindows;
    platform_ = std::make_unique<Platform>(config, std::move(backend), std::move(host));
    instance_ = platform_->loadModule(ModuleResources);
}

TestPlatform::~TestPlatform() = default;

void TestPlatform::queue(const InputEvent& event) { platform_->user().queueInput(event); }

void TestPlatform::queue(const InputEvents& events) {
    for (const InputEvent& e : events) queue(e);
}

void TestPlatform::scheduleAt(std::uint32_t offset, const InputEvent& event) {
    // With a start tick of 1000, offset 50 falls at 1050. backend() throws std::bad_cast unless
    // the backend is headless.
    backend().schedule(platform_->config().startTick + offset, event);
}

void TestPlatform::scheduleAt(std::uint32_t offset, const InputEvents& events) {
    for (const InputEvent& e : events) scheduleAt(offset, e);
}

}  // namespace glimra::testing
