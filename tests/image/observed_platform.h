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
    void collectInput(std::uint32_t now, InputSink& sink) override {
        inner_.collectInput(now, sink);
    }
    void sleepUntil(std::optional<std::uint32_t> wakeAt) override { inner_.sleepUntil(wakeAt); }
    void screenChanged() override {
        if (observer) observer();
    }

    // Called at every change; it must look at the screen (compose it) to hear of the next.
    std::function<void()> observer;

private:
    HeadlessBackend inner_;
};

class ObservedPlatform : public TestPlatform {
public:
    ObservedPlatform(int width, int height)
        : TestPlatform(std::make_unique<ObservingBackend>(width, height)) {}

    ObservingBackend& backend() { return TestPlatform::backend<ObservingBackend>(); }
};

}  // namespace glimra::testing
