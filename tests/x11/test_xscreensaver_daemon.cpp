// The whole way a desktop user meets glimra: a real xscreensaver daemon, with a
// ~/.xscreensaver that runs it, blanks the screen with it and takes it away again.
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "runtime/exit_code.h"
#include "test_xscreensaver_windows.h"

namespace glimra::testing {
namespace {

// The server is started at this size, and the picture check covers the same rectangle, so the two
// cannot drift apart.
constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 400;
constexpr std::uint32_t White = 0xFFFFFF;

// Gives the first line, or nothing when the file is absent or its first line is empty. A shell
// redirection creates its file before echo fills it, so a poll that lands in between reads "not
// yet" instead of an empty number.
std::optional<std::string> ReadLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line) || line.empty()) return std::nullopt;
    return line;
}

// The home of the user that runs the daemon: glimra, a wrapper that XScreenSaver starts,
// which notes glimra's pid and becomes glimra, so that the daemon's signal reaches glimra
// itself before the daemon's window goes, as without a wrapper; and the daemon's settings.
void MakeHome(const std::filesystem::path& home) {
    namespace fs = std::filesystem;
    fs::copy_file(GLIMRA_BINARY, home / "glimra");
    std::ofstream(home / "glimra-hack") << R"(#!/bin/sh
echo "$$" > "$HOME/glimra.pid"
exec "$HOME/glimra" --config-dir="$HOME/config" "$@"
)";
    fs::permissions(home / "glimra-hack", fs::perms::owner_all | fs::perms::group_read |
                                              fs::perms::group_exec | fs::perms::others_read |
                                              fs::perms::others_exec);
    std::ofstream(home / ".xscreensaver") << "mode:\t\tone\n"
                                             "selected:\t0\n"
                                             "timeout:\t1:00:00\n"
                                             "lock:\t\tFalse\n"
                                             "splash:\t\tFalse\n"
                                             "fade:\t\tFalse\n"
                                             "unfade:\t\tFalse\n"
                                             "dpmsEnabled:\tFalse\n"
                                             "programs:\t\\\n"
                                             "  \"KT Glimra\"  "
                                          << (home / "glimra-hack").string() << " --root \\n\\\n\n";
}

TEST(XScreenSaverDaemon, BlanksTheScreenWithGlimraWhichItsSigtermEnds) {
    if (!BuiltWithSdl()) GTEST_SKIP() << "built without the sdl display";
    auto tools = XTools::find();
    auto daemon = FindTool("xscreensaver");
    auto command = FindTool("xscreensaver-command");
    if (!tools || !daemon || !command)
        return MissingOnThisMachine("needs Xvfb, xdotool, import and xscreensaver");
    // The daemon runs no hacks as root: then it runs as nobody.
    const bool root = geteuid() == 0;
    auto setpriv = FindTool("setpriv");
    const passwd* nobody = getpwnam("nobody");
    if (root && (!setpriv || nobody == nullptr))
        return MissingOnThisMachine("needs setpriv and the user nobody");

    // The daemon's part that runs glimra leaves it behind as it exits: glimra is then this
    // test's child, whose exit code it reads.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    TempDir dir;
    const std::filesystem::path home = dir.path() / "home";
    std::filesystem::create_directories(home);
    MakeHome(home);
    if (root) {
        for (const auto& path : {dir.path(), home}) ASSERT_EQ(chmod(path.c_str(), 0755), 0);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home))
            ASSERT_EQ(lchown(entry.path().c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        ASSERT_EQ(chown(home.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    }

    XvfbSession session(*tools, ScreenWidth, ScreenHeight);
    RunSettings settings = session.settings(60000ms);
    settings.environment["HOME"] = home.string();
    settings.environment["XSCREENSAVER_WINDOW"] = std::nullopt;
    std::vector<std::string> args{daemon->string(), "-no-splash"};
    std::filesystem::path program = *daemon;
    if (root) {
        program = *setpriv;
        args.insert(args.begin(), {"--reuid=nobody", "--regid=" + std::to_string(nobody->pw_gid),
                                   "--clear-groups"});
    } else {
        args.erase(args.begin());
    }
    ChildProcess host(program, args, settings);
    // Whatever happens, nothing this test started outlives it.
    struct Cleanup {
        ChildProcess& host;
        std::filesystem::path pidFile;
        ~Cleanup() {
            if (auto pid = ReadLine(pidFile)) kill(static_cast<pid_t>(std::stol(*pid)), SIGKILL);
            EndChild(host, 3000ms);
        }
    } cleanup{host, home / "glimra.pid"};

    auto xscreensaverCommand = [&](const std::string& what) {
        return RunBinary(*command, {what}, session.settings(10000ms));
    };
    ASSERT_TRUE(Eventually(
        [&] { return !StillRunning(host) || xscreensaverCommand("-time").exitCode == 0; },
        15000ms));
    ASSERT_TRUE(StillRunning(host)) << host.finish().err;
    ASSERT_EQ(xscreensaverCommand("-activate").exitCode, 0);

    // The saver's picture over the whole screen, where the white root window stood.
    ::testing::AssertionResult shown = ::testing::AssertionFailure() << "no screenshot taken";
    Eventually(
        [&] {
            shown = ShowsTheSaver(session.screenshot(dir.path() / "shot.png"),
                                  {0, 0, ScreenWidth, ScreenHeight}, White);
            return static_cast<bool>(shown);
        },
        15000ms);
    ASSERT_TRUE(shown);
    const std::optional<std::string> pidText = ReadLine(home / "glimra.pid");
    ASSERT_TRUE(pidText);
    const auto pid = static_cast<pid_t>(std::stol(*pidText));
    // A process that ended and is not yet reaped is a zombie ("Z" after its name).
    auto running = [pid] {
        const std::optional<std::string> stat = ReadLine("/proc/" + std::to_string(pid) + "/stat");
        return stat && stat->find(") Z") == std::string::npos;
    };
    EXPECT_TRUE(running()) << "glimra ended while the screen was blanked";

    ASSERT_EQ(xscreensaverCommand("-deactivate").exitCode, 0);
    int status = 0;
    const bool ended = Eventually([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 10000ms);
    ASSERT_TRUE(ended) << "glimra did not end after the deactivation";
    // XScreenSaver ends its hack with SIGTERM: the hack ends with that signal's code.
    ASSERT_TRUE(WIFEXITED(status)) << "glimra did not exit by itself: status " << status;
    EXPECT_EQ(WEXITSTATUS(status), ExitStatus(ExitCodeOfSignal(SIGTERM)));
}

}  // namespace
}  // namespace glimra::testing
