// A headless platform whose backend hands every screen change to the test as it happens,
// so that a test can see the order in which things reach the screen.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "display/headless/headless_backend.h"
#include "module.h"
#include "platform.h"
#include "test_platform.h"

namespace glimra::testing {

class ObservingBackend final : public Backend {
public:
    ObservingBackend(int width, int height) : inner_(width, height, width / 2, height / 2) {}

    int screenWidth() const override { return inner_.screenWidth(); }
    int screenHeight() const override { return inner_.screenHeight(); }
    int initialCursorX() const override { return inner_.initialCursorX(); }
    int initialCursorY() const override { return inner_.initialCursorY(); }
    std::optional<std::uint32_t> nextEventTime() const override { return inner_.nextEventTime(); }
    std::optional<std::uint32_t> lastEventTime() const override { return inner_.lastEventTime(); }
    void collectInput(std::uint32_t now, InputSink& sink) override { inner_.collectInput(now, sink); }
    void sleepUntil(std::optional<std::uint32_t> wakeAt) override { inner_.sleepUntil(wakeAt); }
    void screenChanged() override {
        if (observer) observer();
    }

    // Called at every change; it must look at the screen (compose it) to hear of the next.
    std::function<void()> observer;

private:
    HeadlessBackend inner_;
};

class ObservedPlatform {
public:
    ObservedPlatform(int width, int height) {
        PlatformConfig config;
        config.display = DisplayKind::Headless;
        config.clock = ClockKind::Virtual;
        config.screenWidth = width;
        config.screenHeight = height;
        config.configDir = configDir_.path();
        config.cursorX = width / 2;
        config.cursorY = height / 2;
        auto backend = std::make_unique<ObservingBackend>(width, height);
        backend_ = backend.get();
        platform_ = std::make_unique<Platform>(config, std::move(backend));
        instance_ = platform_->loadModule(ModuleResources);
    }

    Platform& platform() { return *platform_; }
    ObservingBackend& backend() { return *backend_; }
    const std::filesystem::path& configDir() const { return configDir_.path(); }
    HINSTANCE instance() const { return instance_; }

private:
    TempDir configDir_;
    ObservingBackend* backend_ = nullptr;
    std::unique_ptr<Platform> platform_;
    HINSTANCE instance_ = 0;
};

}  // namespace glimra::testing
