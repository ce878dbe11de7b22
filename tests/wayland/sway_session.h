// Runs of the real binary under a Wayland compositor of their own: a headless sway with
// no graphics processor and no input devices, wtype to type, grim for screenshots.
//
// sway refuses to run as root: as root, it and every client of it run as nobody, in a
// home of their own that holds a copy of glimra. Every program starts with a clean
// environment, so that an X display of the test's own cannot draw SDL to X.
#pragma once

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "real_screen_run.h"
#include "test_platform.h"

namespace glimra::testing {

// The first line of a file, when it has one.
inline std::optional<std::string> FirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line) || line.empty()) return std::nullopt;
    return line;
}

class SwaySession {
public:
    // Null, with `why` set, when a tool is missing: the test is then skipped.
    static std::unique_ptr<SwaySession> start(int width, int height, std::string& why) {
        if (!BuiltWithSdl()) {
            why = "built without the SDL backend";
            return nullptr;
        }
        for (const char* tool : {"sway", "env"})
            if (!FindTool(tool)) {
                why = std::string("needs ") + tool;
                return nullptr;
            }
        const bool root = geteuid() == 0;
        if (root && (!FindTool("setpriv") || getpwnam("nobody") == nullptr)) {
            why = "needs setpriv and the user nobody to run sway as someone else than root";
            return nullptr;
        }
        std::unique_ptr<SwaySession> session(new SwaySession(root));
        session->begin(width, height);
        return session;
    }

    ~SwaySession() {
        // The compositor's end ends its clients; what is left is ended here.
        stop();
        for (auto& child : children_) {
            if (StillRunning(*child)) child->sendSignal(SIGKILL);
            child->finish();
        }
    }
    SwaySession(const SwaySession&) = delete;
    SwaySession& operator=(const SwaySession&) = delete;

    const std::filesystem::path& home() const { return home_; }
    // The copy of glimra that the session's user can run.
    std::filesystem::path glimra() const { return home_ / "glimra"; }

    // Starts `program` with `args` as a client of the compositor, its environment only
    // HOME, XDG_RUNTIME_DIR, PATH, WAYLAND_DISPLAY and `environment`. Its pid is the
    // program's own.
    ChildProcess& run(const std::string& program, const std::vector<std::string>& args,
                      const std::map<std::string, std::string>& environment = {}) {
        std::map<std::string, std::string> all = environment;
        all["WAYLAND_DISPLAY"] = display_;
        children_.push_back(launch(program, args, all));
        return *children_.back();
    }

    // A client that runs to its end, such as wtype or grim.
    RunResult runToEnd(const std::string& program, const std::vector<std::string>& args) {
        ChildProcess& child = run(program, args);
        return child.finish();
    }

    // Writes a file into the session's home that its user may read and run.
    void writeScript(const std::string& name, const std::string& text) {
        const auto file = home_ / name;
        std::ofstream(file) << text;
        std::filesystem::permissions(
            file, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                      std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                      std::filesystem::perms::others_exec);
        own(file);
    }

    // Ends the compositor, as the end of a session does.
    void stop() {
        if (!compositor_) return;
        EndChild(*compositor_, 5000ms);
        compositor_.reset();
    }

private:
    explicit SwaySession(bool root) : root_(root) {}

    void begin(int width, int height) {
        home_ = dir_.path() / "home";
        runtime_ = home_ / "runtime";
        std::filesystem::create_directories(runtime_);
        std::filesystem::permissions(runtime_, std::filesystem::perms::owner_all);
        std::filesystem::copy_file(GLIMRA_BINARY, glimra());
        std::ofstream(home_ / "sway.config")
            << "output HEADLESS-1 resolution " << width << "x" << height << " position 0 0\n"
            << "xwayland disable\n";
        if (root_) {
            chmod(dir_.path().c_str(), 0755);
            own(home_);
            for (const auto& entry : std::filesystem::recursive_directory_iterator(home_))
                own(entry.path());
        }
        compositor_ = launch("sway", {"-c", (home_ / "sway.config").string()},
                             {{"WLR_BACKENDS", "headless"},
                              {"WLR_LIBINPUT_NO_DEVICES", "1"},
                              {"WLR_RENDERER", "pixman"}});
        const bool up = Eventually(
            [&] {
                if (!StillRunning(*compositor_)) return true;
                for (const auto& entry : std::filesystem::directory_iterator(runtime_)) {
                    const std::string name = entry.path().filename().string();
                    if (name.rfind("wayland-", 0) == 0 && entry.path().extension() != ".lock")
                        display_ = name;
                }
                return !display_.empty();
            },
            15000ms);
        if (!up || !StillRunning(*compositor_))
            throw std::runtime_error("sway did not come up: " + compositor_->finish().err);
    }

    void own(const std::filesystem::path& path) const {
        if (!root_) return;
        const passwd* nobody = getpwnam("nobody");
        if (lchown(path.c_str(), nobody->pw_uid, nobody->pw_gid) != 0)
            throw std::runtime_error("cannot give " + path.string() + " to nobody");
    }

    std::unique_ptr<ChildProcess> launch(
        const std::string& program, const std::vector<std::string>& args,
        const std::map<std::string, std::string>& environment) const {
        std::vector<std::string> all;
        if (root_) {
            const passwd* nobody = getpwnam("nobody");
            all = {"--reuid=" + std::to_string(nobody->pw_uid),
                   "--regid=" + std::to_string(nobody->pw_gid), "--clear-groups", "env"};
        }
        all.insert(all.end(),
                   {"-i", "HOME=" + home_.string(), "XDG_RUNTIME_DIR=" + runtime_.string(),
                    "PATH=/usr/local/bin:/usr/bin:/bin"});
        for (const auto& [name, value] : environment) all.push_back(name + "=" + value);
        all.push_back(program);
        all.insert(all.end(), args.begin(), args.end());
        RunSettings settings;
        settings.timeout = 120000ms;
        return std::make_unique<ChildProcess>(root_ ? *FindTool("setpriv") : *FindTool("env"), all,
                                              settings);
    }

    bool root_;
    TempDir dir_;
    std::filesystem::path home_;
    std::filesystem::path runtime_;
    std::string display_;
    std::unique_ptr<ChildProcess> compositor_;
    std::vector<std::unique_ptr<ChildProcess>> children_;
};

}  // namespace glimra::testing
