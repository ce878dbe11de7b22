// What the runs of the real binary on a real display (an X server, a Wayland compositor)
// share: finding the tools, and waiting on children and conditions without busy loops.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include <gtest/gtest.h>

#include "run_binary.h"

namespace glimra::testing {

using namespace std::chrono_literals;

// A program on the PATH, or none.
inline std::optional<std::filesystem::path> FindTool(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (folder.empty()) continue;
        auto candidate = std::filesystem::path(folder) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

// A CI machine (CI=true) is set up with every tool: there a missing one is a fault.
inline bool OnCi() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string_view(ci) == "true";
}

// How a real-screen test gives up for want of a tool, or of a server or compositor that
// did not come up: a skip on a developer's machine, a failure under CI=true, so that a
// broken tool cannot pass as a skip. The caller returns right after it.
inline void MissingOnThisMachine(const std::string& why) {
    if (OnCi()) FAIL() << why << " (CI=true: what is missing fails the test)";
    GTEST_SKIP() << why;
}

// True while the child runs; it stays unreaped, for ChildProcess::finish.
inline bool StillRunning(const ChildProcess& child) {
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(child.pid()), &info, WEXITED | WNOHANG | WNOWAIT) != 0)
        return false;
    return info.si_pid == 0;
}

// Waits up to `limit` for the child to end; true when it did.
inline bool EndsWithin(const ChildProcess& child, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (StillRunning(child)) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// Asks the child to end as a session's end does (SIGTERM), kills it when it has not ended
// within `grace`, and reaps it.
inline void EndChild(ChildProcess& child, std::chrono::milliseconds grace) {
    child.sendSignal(SIGTERM);
    if (!EndsWithin(child, grace)) child.sendSignal(SIGKILL);
    child.finish();
}

// Waits up to `limit` for `ready` to hold.
inline bool Eventually(const std::function<bool()>& ready, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (ready()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(50ms);
    }
}

// These runs need the binary's sdl display.
constexpr bool BuiltWithSdl() {
#ifdef GLIMRA_HAVE_SDL
    return true;
#else
    return false;
#endif
}

// The saver full screen on Wayland goes through the binary's own wayland display.
constexpr bool BuiltWithWayland() {
#ifdef GLIMRA_HAVE_WAYLAND
    return true;
#else
    return false;
#endif
}

}  // namespace glimra::testing
