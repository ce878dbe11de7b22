// What starts the saver on X without XScreenSaver, set up as the README tells: xss-lock on
// the X server's own idle timer, xautolock, and xsecurelock, which hands its saver a
// window as XScreenSaver does. The command each runs notes how it was started and how
// glimra ended.
#include <signal.h>

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include "runtime/exit_code.h"
#include "test_xscreensaver_windows.h"

namespace glimra::testing {
namespace {

constexpr int ScreenWidth = 320;
constexpr int ScreenHeight = 240;
constexpr std::uint32_t White = 0xFFFFFF;

class IdleLauncher : public ::testing::Test {
protected:
    void SetUp() override {
        if (!BuiltWithSdl()) GTEST_SKIP() << "built without the SDL backend";
        tools_ = XTools::find();
        if (!tools_)
            return MissingOnThisMachine("needs Xvfb, xdpyinfo, xdotool and ImageMagick's import");
        session_ = std::make_unique<XvfbSession>(*tools_, ScreenWidth, ScreenHeight);
    }

    // The command a launcher runs: glimra with `args` (the launcher's own arguments after
    // them), once; later runs of it do nothing.
    std::filesystem::path writeCommand(const std::string& args) {
        const auto file = dir_.path() / "saver-command";
        std::ofstream(file)
            << "#!/bin/sh\n"
            << "[ -e '" << note("started") << "' ] && exit 0\n"
            << "echo \"$* window=$XSCREENSAVER_WINDOW\" > '" << note("started") << "'\n"
            << "echo $PPID > '" << note("parent")
            << "'\n"
            // A host ends its saver's whole process group: this shell stays to tell.
            << "trap '' TERM INT HUP\n"
            << "'" << GLIMRA_BINARY << "' --config-dir='" << (dir_.path() / "config").string()
            << "' " << args << " \"$@\"\n"
            << "echo $? > '" << note("exit") << "'\n";
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
        return file;
    }
    std::string note(const std::string& name) const { return (dir_.path() / name).string(); }
    std::optional<std::string> read(const std::string& name) const {
        std::ifstream in(note(name));
        std::string line;
        if (!in || !std::getline(in, line) || line.empty()) return std::nullopt;
        return line;
    }

    // Started, and its picture over the whole screen.
    void expectTheSaverShows() {
        ASSERT_TRUE(Eventually([&] { return read("started").has_value(); }, 15000ms))
            << "the saver never started";
        ::testing::AssertionResult shown = ::testing::AssertionFailure() << "no screenshot taken";
        Eventually(
            [&] {
                shown = ShowsTheSaver(session_->screenshot(dir_.path() / "shot.png"),
                                      {0, 0, ScreenWidth, ScreenHeight}, White);
                return static_cast<bool>(shown);
            },
            10000ms);
        ASSERT_TRUE(shown);
        EXPECT_FALSE(read("exit")) << "the saver ended by itself";
    }

    // Ended, with one of the `expected` codes.
    void expectEndedWith(std::initializer_list<int> expected, const char* after) {
        std::optional<std::string> code;
        Eventually([&] { return (code = read("exit")).has_value(); }, 5000ms);
        ASSERT_TRUE(code) << "the saver did not end after " << after;
        EXPECT_TRUE(std::any_of(expected.begin(), expected.end(),
                                [&](int c) { return *code == std::to_string(c); }))
            << "ended with " << *code << " after " << after;
    }
    void expectEndedWithZero(const char* after) { expectEndedWith({0}, after); }

    ChildProcess& launch(const std::string& tool, const std::vector<std::string>& args) {
        RunSettings settings = session_->settings(120000ms);
        settings.environment["XSCREENSAVER_WINDOW"] = std::nullopt;
        launchers_.push_back(std::make_unique<ChildProcess>(*FindTool(tool), args, settings));
        return *launchers_.back();
    }

    void TearDown() override {
        for (auto& launcher : launchers_) EndChild(*launcher, 3000ms);
    }

    std::optional<XTools> tools_;
    TempDir dir_;
    std::unique_ptr<XvfbSession> session_;
    std::vector<std::unique_ptr<ChildProcess>> launchers_;
};

// The X server's screen saver timer, which `xset s` sets, starts the command.
TEST_F(IdleLauncher, XssLockStartsTheSaverWhenTheServerSaysIdleAndAKeyEndsIt) {
    if (!FindTool("xss-lock") || !FindTool("xset"))
        return MissingOnThisMachine("needs xss-lock and xset");
    ASSERT_EQ(RunBinary(*FindTool("xset"), {"s", "1", "1"}, session_->settings()).exitCode, 0);
    launch("xss-lock", {"--", writeCommand("/s").string()});
    expectTheSaverShows();
    session_->xdotool({"key", "a"});
    expectEndedWithZero("a key");
}

// Its shortest idle time is a minute: the test asks it to start the command now, as its
// own corner or hot key would.
TEST_F(IdleLauncher, XautolockStartsTheSaverAndAKeyEndsIt) {
    if (!FindTool("xautolock")) return MissingOnThisMachine("needs xautolock");
    launch("xautolock", {"-time", "1", "-locker", writeCommand("/s").string()});
    // A message that reaches it while it is still starting is lost: ask again until the
    // command has started.
    ASSERT_TRUE(Eventually(
        [&] {
            RunBinary(*FindTool("xautolock"), {"-locknow"}, session_->settings());
            return Eventually([&] { return read("started").has_value(); }, 1500ms);
        },
        15000ms))
        << "xautolock never started the saver";
    expectTheSaverShows();
    session_->xdotool({"key", "a"});
    expectEndedWithZero("a key");
}

// The parent of a process, from /proc.
std::optional<pid_t> ParentOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    // pid (name) state ppid ...: the name may hold blanks, but not a ") ".
    const auto after = text.rfind(") ");
    if (after == std::string::npos) return std::nullopt;
    std::istringstream rest(text.substr(after + 2));
    char state = 0;
    long parent = 0;
    if (!(rest >> state >> parent)) return std::nullopt;
    return static_cast<pid_t>(parent);
}

// xsecurelock runs the saver named by XSECURELOCK_SAVER with -root, on the window it names
// in XSCREENSAVER_WINDOW, below its own password dialog: glimra needs nothing more. The
// lock keeps the keyboard; when it ends (a password, or SIGTERM) it ends its saver.
TEST_F(IdleLauncher, XsecurelockRunsItAsAHackOnItsWindow) {
    if (!FindTool("xsecurelock")) return MissingOnThisMachine("needs xsecurelock");
    const auto command = writeCommand("");
    RunSettings settings = session_->settings(120000ms);
    settings.environment["XSCREENSAVER_WINDOW"] = std::nullopt;
    settings.environment["XSECURELOCK_SAVER"] = command.string();
    launchers_.push_back(std::make_unique<ChildProcess>(*FindTool("xsecurelock"),
                                                        std::vector<std::string>{}, settings));
    expectTheSaverShows();
    const std::string started = read("started").value_or("");
    EXPECT_EQ(started.rfind("-root window=", 0), 0u) << started;
    EXPECT_NE(started, "-root window=") << "no window named";
    session_->xdotool({"key", "a"});
    std::this_thread::sleep_for(500ms);
    EXPECT_FALSE(read("exit")) << "a key ended the saver under the lock";

    // The saver's parent is xsecurelock's multiplexer, whose parent is the lock itself;
    // the lock ended by SIGTERM cleans up all it started.
    const std::optional<std::string> multiplexer = read("parent");
    ASSERT_TRUE(multiplexer);
    const std::optional<pid_t> lock = ParentOf(static_cast<pid_t>(std::stol(*multiplexer)));
    ASSERT_TRUE(lock && *lock > 1);
    ASSERT_EQ(kill(*lock, SIGTERM), 0);
    // The lock passes its SIGTERM on to the saver, which ends with the signal's code, and
    // its multiplexer's windows go as it ends: under load the saver may see its window gone
    // before the signal comes, and then ends with 0 as any hack whose window went does.
    expectEndedWith({ExitStatus(ExitCodeOfSignal(SIGTERM)), 0}, "the lock's end");
}

}  // namespace
}  // namespace glimra::testing
