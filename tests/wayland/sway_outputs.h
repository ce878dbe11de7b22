// A headless sway with outputs side by side, for runs of the real binary on several
// monitors: natively on Wayland, and on sway's Xwayland, an X server with one RandR
// output a sway output. grim takes the screenshots, wtype types.
//
// sway refuses to run as root: as root, it and every client of it run as nobody with a
// clean environment, in a folder of their own that holds a copy of glimra.
#pragma once

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../x11/xvfb_session.h"

namespace glimra::testing {

class SwayOutputs {
public:
    static constexpr int OutputWidth = 640;
    static constexpr int OutputHeight = 480;

    // Null, with `why` set, when the test cannot run here: it is then skipped.
    static std::unique_ptr<SwayOutputs> start(std::string& why) {
        if (!BuiltWithSdl()) {
            why = "built without the SDL backend";
            return nullptr;
        }
        for (const char* tool : {"sway", "swaymsg", "grim", "wtype", "setpriv"})
            if (!FindTool(tool)) {
                why = std::string("needs ") + tool;
                return nullptr;
            }
        if (geteuid() != 0 || getpwnam("nobody") == nullptr) {
            why = "needs root, to run sway as nobody";
            return nullptr;
        }
        std::unique_ptr<SwayOutputs> session(new SwayOutputs());
        if (!session->launch(why)) return nullptr;
        return session;
    }

    ~SwayOutputs() {
        if (sway_) EndChild(*sway_, 3000ms);
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }
    SwayOutputs(const SwayOutputs&) = delete;
    SwayOutputs& operator=(const SwayOutputs&) = delete;

    const std::filesystem::path& home() const { return home_; }
    std::filesystem::path glimra() const { return home_ / "glimra"; }
    // The compositor's socket, for a client of the test's own.
    std::filesystem::path socket() const { return runtime_ / "wayland-1"; }

    // A folder of the session's user.
    std::filesystem::path folder(const std::string& name) const {
        const std::filesystem::path dir = home_ / name;
        std::filesystem::create_directories(dir);
        own(dir, 0755);
        return dir;
    }

    // Adds HEADLESS-N right of the outputs there are; false when sway refused.
    bool addOutput(int width = OutputWidth, int height = OutputHeight) {
        const int index = outputs_ + 1;
        if (run({"swaymsg", "create_output"}).exitCode != 0) return false;
        const std::string name = "HEADLESS-" + std::to_string(index);
        const bool placed = run({"swaymsg", "output", name, "resolution",
                                 std::to_string(width) + "x" + std::to_string(height), "position",
                                 std::to_string(right_), "0"})
                                .exitCode == 0;
        if (placed) {
            ++outputs_;
            right_ += width;
            bottom_ = std::max(bottom_, height);
        }
        return placed;
    }
    // Gives the first output another size, before any other is added.
    bool resizeFirstOutput(int width, int height) {
        if (outputs_ != 1) return false;
        const bool done =
            run({"swaymsg", "output", "HEADLESS-1", "resolution",
                 std::to_string(width) + "x" + std::to_string(height), "position", "0", "0"})
                .exitCode == 0;
        if (done) {
            right_ = width;
            bottom_ = height;
        }
        return done;
    }
    int outputs() const { return outputs_; }
    // Where the outputs end, across and down.
    int layoutWidth() const { return right_; }
    int layoutHeight() const { return bottom_; }

    // Ends the compositor at once, as its crash would.
    void killCompositor() {
        if (!sway_) return;
        sway_->sendSignal(SIGKILL);
        sway_->finish();
        sway_.reset();
    }

    // The command line that runs `command` as the session's user, in its environment.
    std::vector<std::string> asUser(const std::vector<std::string>& command) const {
        std::vector<std::string> line{"--reuid=" + std::to_string(uid_),
                                      "--regid=" + std::to_string(gid_),
                                      "--clear-groups",
                                      "env",
                                      "-i",
                                      "HOME=" + home_.string(),
                                      "XDG_RUNTIME_DIR=" + runtime_.string(),
                                      "PATH=/usr/bin:/bin",
                                      "WAYLAND_DISPLAY=wayland-1"};
        if (!ipcSocket_.empty()) line.push_back("SWAYSOCK=" + ipcSocket_.string());
        line.insert(line.end(), command.begin(), command.end());
        return line;
    }
    std::unique_ptr<ChildProcess> startAsUser(const std::vector<std::string>& command,
                                              std::chrono::milliseconds timeout = 60000ms) const {
        RunSettings settings;
        settings.timeout = timeout;
        return std::make_unique<ChildProcess>(*FindTool("setpriv"), asUser(command), settings);
    }
    RunResult run(const std::vector<std::string>& command) const {
        RunSettings settings;
        settings.timeout = 20000ms;
        return RunBinary(*FindTool("setpriv"), asUser(command), settings);
    }

    // Starts a shell command (no single quotes in it) as an X client of sway's Xwayland;
    // its exit code goes to `exitFile`.
    bool startOnXwayland(const std::string& command, const std::filesystem::path& exitFile) const {
        // Quoted, as sway's own ';' would end the exec.
        const std::string line = "'env SDL_VIDEODRIVER=x11 " + command + " 2> " +
                                 exitFile.string() + ".err; echo $? > " + exitFile.string() + "'";
        return run({"swaymsg", "exec", line}).exitCode == 0;
    }

    // Waits until sway's X server is as wide as all outputs: it learns of a new output a
    // moment after sway, and a client started before then sees one monitor fewer.
    bool xServerCoversTheOutputs() const {
        const std::filesystem::path file = home_ / "xdpyinfo.txt";
        const std::string wanted =
            std::to_string(right_) + "x" + std::to_string(bottom_) + " pixels";
        return Eventually(
            [&] {
                std::filesystem::remove(file);
                if (!startOnXwayland("xdpyinfo > " + file.string(), home_ / "xdpyinfo.exit"))
                    return false;
                if (!Eventually([&] { return std::filesystem::exists(home_ / "xdpyinfo.exit"); },
                                3000ms))
                    return false;
                std::filesystem::remove(home_ / "xdpyinfo.exit");
                std::ifstream in(file);
                std::stringstream text;
                text << in.rdbuf();
                return text.str().find(wanted) != std::string::npos;
            },
            15000ms);
    }

    // Every output as one picture, left to right.
    Screenshot screenshot() const {
        const std::filesystem::path file = home_ / "shot.png";
        std::filesystem::remove(file);
        RunResult r = run({"grim", file.string()});
        if (r.exitCode != 0) throw std::runtime_error("grim failed: " + r.err);
        PngImage png = ReadPng(file);
        return {png.width, png.height, std::move(png.rgb)};
    }

    // The part of a screenshot that output `index` (from 0) shows.
    static ShotArea output(int index) {
        return {index * OutputWidth, 0, OutputWidth, OutputHeight};
    }

    // Each wtype run loads a keymap of its own; a key that follows it at once may be lost
    // on the way to an X client: the key waits a moment, and callers repeat it until it
    // has worked.
    void key(const std::string& name) const { run({"wtype", "-s", "250", "-k", name}); }

private:
    SwayOutputs() = default;

    void own(const std::filesystem::path& path, mode_t mode) const {
        if (chown(path.c_str(), uid_, gid_) != 0 || chmod(path.c_str(), mode) != 0)
            throw std::runtime_error("cannot hand " + path.string() + " to nobody");
    }

    bool launch(std::string& why) {
        const passwd* user = getpwnam("nobody");
        uid_ = user->pw_uid;
        gid_ = user->pw_gid;
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = test->name();
        std::replace(name.begin(), name.end(), '/', '_');  // a parameterised test's
        home_ = std::filesystem::temp_directory_path() /
                ("glimra-sway-" + std::to_string(getpid()) + "-" + name);
        std::filesystem::remove_all(home_);
        std::filesystem::create_directories(home_);
        own(home_, 0755);
        runtime_ = home_ / "rt";
        std::filesystem::create_directories(runtime_);
        own(runtime_, 0700);
        std::filesystem::copy_file(GLIMRA_BINARY, glimra());
        own(glimra(), 0755);
        const std::filesystem::path config = home_ / "sway.config";
        std::ofstream(config) << "output HEADLESS-1 resolution " << OutputWidth << "x"
                              << OutputHeight << " position 0 0\n";
        own(config, 0644);

        std::vector<std::string> command = asUser({"sway", "-c", config.string()});
        const auto env = std::find(command.begin(), command.end(), "-i");
        command.insert(
            env + 1, {"WLR_BACKENDS=headless", "WLR_LIBINPUT_NO_DEVICES=1", "WLR_RENDERER=pixman"});
        RunSettings settings;
        settings.timeout = 3600000ms;
        sway_ = std::make_unique<ChildProcess>(*FindTool("setpriv"), command, settings);
        const bool up = Eventually(
            [&] {
                if (!StillRunning(*sway_)) return true;
                if (!std::filesystem::exists(runtime_ / "wayland-1")) return false;
                for (const auto& entry : std::filesystem::directory_iterator(runtime_))
                    if (entry.path().filename().string().rfind("sway-ipc.", 0) == 0)
                        ipcSocket_ = entry.path();
                return !ipcSocket_.empty();
            },
            15000ms);
        if (!up || !StillRunning(*sway_)) {
            why = "sway did not come up: " + sway_->finish().err;
            sway_.reset();
            return false;
        }
        outputs_ = 1;
        right_ = OutputWidth;
        bottom_ = OutputHeight;
        return true;
    }

    uid_t uid_ = 0;
    gid_t gid_ = 0;
    std::filesystem::path home_;
    std::filesystem::path runtime_;
    std::filesystem::path ipcSocket_;
    std::unique_ptr<ChildProcess> sway_;
    int outputs_ = 0;
    int right_ = 0;   // where the outputs end, across
    int bottom_ = 0;  // and down
};

}  // namespace glimra::testing
