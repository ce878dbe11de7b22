// Runs of the real binary on an X server of their own: Xvfb on a free display number,
// xdotool to play the user, ImageMagick's import for screenshots.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "display/sdl/testing/x_client.h"
#include "png_read.h"
#include "real_screen_run.h"
#include "run_binary.h"
#include "test_platform.h"

namespace glimra::testing {

using namespace std::chrono_literals;

// The tools these tests drive; the test is skipped when one is missing.
struct XTools {
    std::filesystem::path xvfb, xdpyinfo, xdotool, import;
    static std::optional<XTools> find() {
        auto xvfb = FindTool("Xvfb");
        auto xdpyinfo = FindTool("xdpyinfo");
        auto xdotool = FindTool("xdotool");
        auto import = FindTool("import");
        if (!xvfb || !xdpyinfo || !xdotool || !import) return std::nullopt;
        return XTools{*xvfb, *xdpyinfo, *xdotool, *import};
    }
};

// An RGB screenshot of the whole X screen.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    std::uint32_t at(int x, int y) const {
        const std::uint8_t* p = &rgb[3 * (static_cast<std::size_t>(y) * width + x)];
        return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
};

// A part of a screenshot.
struct ShotArea {
    int x, y, width, height;
};

// The distinct colours in `area` of a screenshot.
inline std::set<std::uint32_t> ColoursIn(const Screenshot& shot, ShotArea area) {
    std::set<std::uint32_t> colours;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x) colours.insert(shot.at(x, y));
    return colours;
}

// Xvfb on a display number nobody else uses, with a white root window (so that any part
// of the screen not covered shows as plain white), stopped with the object. It must not
// reset when its last client goes: each xdotool run is a client of its own, and a reset
// puts the pointer back in the middle.
class XvfbSession {
public:
    XvfbSession(const XTools& tools, int width, int height)
        : tools_(tools), width_(width), height_(height) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = std::string(test->test_suite_name()) + "." + test->name();
        const int first = 100 + static_cast<int>(std::hash<std::string>{}(name) % 800);
        for (int attempt = 0; attempt < 50 && !server_; ++attempt) {
            const int number = 100 + (first - 100 + attempt * 7) % 800;
            if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)) ||
                std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock"))
                continue;
            tryStart(number);
        }
        if (!server_) throw std::runtime_error("cannot start Xvfb on any free display");
    }

    ~XvfbSession() {
        if (windowManager_) EndChild(*windowManager_, 3000ms);
        stopServer();
    }

    // Ends the X server, as the end of a session does: its clients lose their connection.
    // Nothing runs on the display after.
    void stopServer() {
        if (!server_) return;
        EndChild(*server_, 3000ms);
        server_.reset();
    }

    XvfbSession(const XvfbSession&) = delete;
    XvfbSession& operator=(const XvfbSession&) = delete;

    std::string display() const { return ":" + std::to_string(number_); }

    // Runs openbox on the display until the session ends; false when it is not installed
    // or does not come up.
    bool startWindowManager() {
        auto openbox = FindTool("openbox");
        auto xprop = FindTool("xprop");
        if (!openbox || !xprop) return false;
        windowManager_ = std::make_unique<ChildProcess>(*openbox, std::vector<std::string>{},
                                                        settings(3600000ms));
        // A window manager that runs announces itself on the root window.
        return Eventually(
            [&] {
                RunResult r =
                    RunBinary(*xprop, {"-root", "_NET_SUPPORTING_WM_CHECK"}, settings(5000ms));
                return r.out.find("window id") != std::string::npos;
            },
            10000ms);
    }
    int width() const { return width_; }
    int height() const { return height_; }

    RunSettings settings(std::chrono::milliseconds timeout = 20000ms) const {
        RunSettings s;
        s.environment["DISPLAY"] = display();
        s.environment["WAYLAND_DISPLAY"] = std::nullopt;
        s.timeout = timeout;
        return s;
    }

    RunResult xdotool(const std::vector<std::string>& args) const {
        RunResult result = RunBinary(tools_.xdotool, args, settings(10000ms));
        // xdotool's events reach the client a moment later.
        std::this_thread::sleep_for(200ms);
        return result;
    }

    // The pointer's place, from xdotool.
    std::pair<int, int> pointer() const {
        RunResult r = RunBinary(tools_.xdotool, {"getmouselocation", "--shell"}, settings(10000ms));
        int x = -1;
        int y = -1;
        std::stringstream lines(r.out);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.rfind("X=", 0) == 0) x = std::stoi(line.substr(2));
            if (line.rfind("Y=", 0) == 0) y = std::stoi(line.substr(2));
        }
        return {x, y};
    }

    // The visible windows whose title is exactly `title`.
    std::vector<std::string> windowsNamed(const std::string& title) const {
        RunResult r =
            RunBinary(tools_.xdotool, {"search", "--onlyvisible", "--name", "^" + title + "$"},
                      settings(10000ms));
        std::vector<std::string> ids;
        std::stringstream lines(r.out);
        std::string line;
        while (std::getline(lines, line))
            if (!line.empty()) ids.push_back(line);
        return ids;
    }

    // x, y, width, height of a window, from xdotool.
    std::vector<int> geometry(const std::string& window) const {
        RunResult r =
            RunBinary(tools_.xdotool, {"getwindowgeometry", "--shell", window}, settings(10000ms));
        std::vector<int> values(4, -1);
        std::stringstream lines(r.out);
        std::string line;
        while (std::getline(lines, line)) {
            const auto equals = line.find('=');
            if (equals == std::string::npos) continue;
            const std::string key = line.substr(0, equals);
            const int value = std::stoi(line.substr(equals + 1));
            if (key == "X") values[0] = value;
            if (key == "Y") values[1] = value;
            if (key == "WIDTH") values[2] = value;
            if (key == "HEIGHT") values[3] = value;
        }
        return values;
    }

    // A property of a window (_NET_WM_STATE, _NET_WM_ICON, ...), as xprop prints it.
    std::string windowProperty(const std::string& window, const std::string& property) const {
        auto xprop = FindTool("xprop");
        if (!xprop) return {};
        return RunBinary(*xprop, {"-id", window, property}, settings(10000ms)).out;
    }

    Screenshot screenshot(const std::filesystem::path& file) const {
        RunResult r =
            RunBinary(tools_.import, {"-window", "root", file.string()}, settings(20000ms));
        if (r.exitCode != 0) throw std::runtime_error("import failed: " + r.err);
        PngImage png = ReadPng(file);
        return {png.width, png.height, std::move(png.rgb)};
    }

private:
    void tryStart(int number) {
        auto server = std::make_unique<ChildProcess>(
            tools_.xvfb,
            std::vector<std::string>{":" + std::to_string(number), "-screen", "0",
                                     std::to_string(width_) + "x" + std::to_string(height_) + "x24",
                                     "-nolisten", "tcp", "-noreset", "-wr"},
            RunSettings{{}, std::chrono::milliseconds(3600000)});
        RunSettings probe;
        probe.timeout = 5000ms;
        const bool answers = Eventually(
            [&] {
                if (!StillRunning(*server)) return true;
                return RunBinary(tools_.xdpyinfo, {"-display", ":" + std::to_string(number)}, probe)
                           .exitCode == 0;
            },
            10000ms);
        // Another server may hold the number, and xdpyinfo may have answered that one:
        // the lock file names the server that owns the display.
        if (!answers || !StillRunning(*server) || lockOwner(number) != server->pid()) {
            server->sendSignal(SIGKILL);
            server->finish();
            return;
        }
        number_ = number;
        server_ = std::move(server);
    }

    static pid_t lockOwner(int number) {
        std::ifstream lock("/tmp/.X" + std::to_string(number) + "-lock");
        long pid = -1;
        lock >> pid;
        return static_cast<pid_t>(pid);
    }

    XTools tools_;
    int width_;
    int height_;
    int number_ = -1;
    std::unique_ptr<ChildProcess> server_;
    std::unique_ptr<ChildProcess> windowManager_;
};

// An X server bare, or with a window manager (openbox) on it.
enum class Desktop { BareX, WindowManager };
inline void PrintTo(Desktop desktop, std::ostream* out) {
    *out << (desktop == Desktop::BareX ? "bare X" : "openbox");
}
// Both desktops, for INSTANTIATE_TEST_SUITE_P, and the test names they give.
inline auto EveryDesktop() { return ::testing::Values(Desktop::BareX, Desktop::WindowManager); }
inline std::string DesktopName(const ::testing::TestParamInfo<Desktop>& param) {
    return param.param == Desktop::BareX ? "BareX" : "Openbox";
}

// The built glimra on a session's display, with a config folder of its own.
class GlimraOnX {
public:
    GlimraOnX(const XvfbSession& session, const std::filesystem::path& configDir,
              std::vector<std::string> args,
              std::map<std::string, std::optional<std::string>> environment = {})
        : session_(session) {
        RunSettings settings = session.settings(60000ms);
        for (auto& [name, value] : environment) settings.environment[name] = value;
        std::vector<std::string> all{"--config-dir=" + configDir.string()};
        all.insert(all.end(), args.begin(), args.end());
        child_ = std::make_unique<ChildProcess>(GLIMRA_BINARY, all, settings);
    }

    ChildProcess& child() { return *child_; }
    bool running() const { return StillRunning(*child_); }

    // The window titled with the saver's name (or `title`), once it is up; empty if it
    // never comes.
    std::string waitForWindow(const std::string& title = "KT Glimra") {
        std::string id;
        Eventually(
            [&] {
                if (!running()) return true;
                auto ids = session_.windowsNamed(title);
                if (ids.empty()) return false;
                id = ids.front();
                return true;
            },
            15000ms);
        // The window is shown at the first idle wait: the saver is running by then.
        std::this_thread::sleep_for(300ms);
        return id;
    }

    RunResult finish() { return child_->finish(); }

private:
    const XvfbSession& session_;
    std::unique_ptr<ChildProcess> child_;
};

}  // namespace glimra::testing
