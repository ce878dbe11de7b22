// A fixture for runs of glimra under a headless sway: the compositor, a config folder of
// the run's own, and glimra started there as sway's user. Skipped when the build has no
// Wayland backend or sway cannot start.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "sway_outputs.h"

namespace glimra::testing {

class GlimraOnSway : public ::testing::Test {
protected:
    // A fixture that adds to this returns at once when it is skipped or failed here.
    void SetUp() override {
        if (!BuiltWithWayland()) GTEST_SKIP() << "built without the wayland backend";
        std::string why;
        sway_ = SwayOutputs::start(why);
        if (!sway_) return MissingOnThisMachine(why);
        config_ = sway_->folder("config");
    }

    // A fixture that adds to this ends its own children first.
    void TearDown() override { sway_.reset(); }

    // glimra with the run's config folder and `options`.
    std::unique_ptr<ChildProcess> startGlimra(const std::vector<std::string>& options) const {
        std::vector<std::string> command{sway_->glimra().string(),
                                         "--config-dir=" + config_.string()};
        command.insert(command.end(), options.begin(), options.end());
        return sway_->startAsUser(command);
    }

    // Ends `child` if it still runs, and lets it go.
    static void end(std::unique_ptr<ChildProcess>& child) {
        if (child && StillRunning(*child)) EndChild(*child, 2000ms);
        child.reset();
    }

    std::unique_ptr<SwayOutputs> sway_;
    std::filesystem::path config_;
};

}  // namespace glimra::testing
