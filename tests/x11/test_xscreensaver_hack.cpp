// glimra as an XScreenSaver hack: on a window the host made, with the host's options,
// ended by the host's SIGTERM.
#include <signal.h>

#include "test_xscreensaver_windows.h"

namespace glimra::testing {
namespace {

// The areas below are chosen to fit this screen without touching: Preview covers x 40 to 359 and y
// 30 to 269, the decoy x 380 to 459 and y 290 to 339. Moving or enlarging one means checking the
// other and the plain strips around Preview.
constexpr int ScreenWidth = 480;
constexpr int ScreenHeight = 360;
constexpr std::uint32_t White = 0xFFFFFF;       // Xvfb's root window here
constexpr std::uint32_t HostColour = 0x123456;  // the host's window before glimra draws
constexpr std::uint32_t DecoyColour = 0x654321;
constexpr ShotArea Preview{40, 30, 320, 240};  // the settings dialog's preview, as small

class HackTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!BuiltWithSdl()) GTEST_SKIP() << "built without the sdl display";
        auto found = XTools::find();
        if (!found)
            return MissingOnThisMachine("needs Xvfb, xdpyinfo, xdotool and ImageMagick's import");
        tools_ = *found;
        session_ = std::make_unique<XvfbSession>(tools_, ScreenWidth, ScreenHeight);
        host_ = std::make_unique<HostDisplay>(session_->display());
    }

    // Each call overwrites the same file, but the pixels are read into memory, so an earlier
    // Screenshot stays valid.
    Screenshot shot() { return session_->screenshot(dir_.path() / "shot.png"); }

    // Waits for the saver's picture in `area`.
    ::testing::AssertionResult waitForSaver(GlimraOnX& glimra, ShotArea area,
                                            std::uint32_t background) {
        ::testing::AssertionResult shown = ::testing::AssertionFailure() << "no screenshot taken";
        // The verdict is kept in `shown`, not in what Eventually returns. A glimra that has ended
        // stops the wait at once, leaving the last failure, or the initial one if no picture was
        // taken.
        Eventually(
            [&] {
                if (!glimra.running()) return true;
                shown = ShowsTheSaver(shot(), area, background);
                return static_cast<bool>(shown);
            },
            10000ms);
        return shown;
    }

    std::unique_ptr<GlimraOnX> start(
        const std::vector<std::string>& args,
        std::map<std::string, std::optional<std::string>> environment) {
        return std::make_unique<GlimraOnX>(*session_, dir_.path() / "config", args, environment);
    }

    XTools tools_;
    TempDir dir_;
    std::unique_ptr<XvfbSession> session_;
    // Members are destroyed in reverse order: the host goes first, then the X server it is
    // connected to, then the folder. A GlimraOnX refers to *session_, so it must not outlive the
    // fixture; the tests keep it in a local.
    std::unique_ptr<HostDisplay> host_;
};

// How the host names its window: the option wins over the variable, which names a decoy.
struct NamingCase {
    const char* name;
    // A function, because the cases are built when the tests are registered, before any window has
    // an id.
    std::function<std::vector<std::string>(XWindowId)> args;
    // False puts the real window in the variable, which a case without --window-id needs.
    bool decoyInVariable;
};

void PrintTo(const NamingCase& c, std::ostream* os) { *os << c.name; }

class HackNamingTest : public HackTest, public ::testing::WithParamInterface<NamingCase> {};

TEST_P(HackNamingTest, DrawsOnlyIntoTheNamedWindowAtItsSizeAndEndsOnSigterm) {
    const XWindowId window =
        host_->makeWindow(Preview.x, Preview.y, Preview.width, Preview.height, HostColour);
    const XWindowId decoy = host_->makeWindow(380, 290, 80, 50, DecoyColour);
    const XWindowId inVariable = GetParam().decoyInVariable ? decoy : window;
    auto glimra = start(GetParam().args(window), {{"XSCREENSAVER_WINDOW", HexId(inVariable)}});
    ASSERT_TRUE(waitForSaver(*glimra, Preview, HostColour));

    // The host keeps the pointer and the keyboard: a saver that saw them would end.
    const std::string centre = std::to_string(Preview.x + Preview.width / 2);
    session_->xdotool({"mousemove", "--sync", centre, "100"});
    session_->xdotool({"mousemove", "--sync", centre, "160"});
    session_->xdotool({"key", "space"});
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(glimra->running()) << glimra->finish().err;

    const Screenshot screen = shot();
    EXPECT_TRUE(Plain(screen, {380, 290, 80, 50}, DecoyColour))
        << "the decoy window was drawn into";
    EXPECT_TRUE(Plain(screen, {0, 0, ScreenWidth, Preview.y}, White)) << "drawn above the window";
    EXPECT_TRUE(Plain(screen, {0, Preview.y, Preview.x, Preview.height}, White))
        << "drawn left of it";
    EXPECT_TRUE(Plain(screen, {Preview.x + Preview.width, Preview.y, 20, Preview.height}, White))
        << "drawn right of it";

    glimra->child().sendSignal(SIGTERM);
    ASSERT_TRUE(EndsWithin(glimra->child(), 3000ms));
    RunResult result = glimra->finish();
    EXPECT_EQ(result.exitCode, 128 + SIGTERM) << result.err;
    EXPECT_EQ(result.err, "");
    // The window stays the host's: there, at its size.
    EXPECT_EQ(host_->size(window), std::pair(Preview.width, Preview.height));
}

// Between them the cases cover both dash styles, hex and decimal ids (0x200001 is 2097153), and
// the id as a separate or joined argument. "Joined" leaves out --root, so --window-id has to be
// enough alone.
INSTANTIATE_TEST_SUITE_P(
    HostOptions, HackNamingTest,
    ::testing::Values(
        NamingCase{"PreviewHex",
                   [](XWindowId w) {
                       return std::vector<std::string>{"--root", "--window-id", HexId(w)};
                   },
                   true},
        NamingCase{"SingleDashDecimal",
                   [](XWindowId w) {
                       return std::vector<std::string>{"-root", "-window-id", std::to_string(w)};
                   },
                   true},
        NamingCase{"Joined",
                   [](XWindowId w) { return std::vector<std::string>{"--window-id=" + HexId(w)}; },
                   true},
        NamingCase{"VariableOnly", [](XWindowId) { return std::vector<std::string>{"--root"}; },
                   false}),
    [](const auto& param) { return std::string(param.param.name); });

// The host may destroy its window at any moment around the signal, or without one (its
// settings dialog killed): no X error may end glimra, and it ends by itself with 0, soon
// enough that no saver is left behind on a window that is gone.
struct DestroyCase {
    const char* name;
    // True sends SIGTERM just before the window is destroyed, so glimra may meet the loss while it
    // is ending. False leaves the loss as its only reason to end.
    bool signalFirst;
};

void PrintTo(const DestroyCase& c, std::ostream* os) { *os << c.name; }

class HackDestroyTest : public HackTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(HackDestroyTest, EndsWhenTheHostDestroysItsWindow) {
    const XWindowId window =
        host_->makeWindow(Preview.x, Preview.y, Preview.width, Preview.height, HostColour);
    auto glimra =
        start({"--root", "--window-id", HexId(window)}, {{"XSCREENSAVER_WINDOW", std::nullopt}});
    ASSERT_TRUE(waitForSaver(*glimra, Preview, HostColour));
    if (GetParam().signalFirst) glimra->child().sendSignal(SIGTERM);
    host_->destroy(window);
    ASSERT_TRUE(EndsWithin(glimra->child(), 1000ms))
        << "still running a second after the window went";
    RunResult result = glimra->finish();
    // Its host gone, a saver ends with 0; a signal before that ended the run itself.
    EXPECT_EQ(result.exitCode, GetParam().signalFirst ? 128 + SIGTERM : 0) << result.err;
    EXPECT_EQ(result.err, "");
}

INSTANTIATE_TEST_SUITE_P(Windows, HackDestroyTest,
                         ::testing::Values(DestroyCase{"WithoutASignal", false},
                                           DestroyCase{"RightAfterSigterm", true}),
                         [](const auto& param) { return std::string(param.param.name); });

// What the host may get wrong gets one line and exit code 2, before anything is drawn.
TEST_F(HackTest, RefusesWindowsThatAreNotThereAndOptionsThatDoNotFit) {
    const XWindowId window =
        host_->makeWindow(Preview.x, Preview.y, Preview.width, Preview.height, HostColour);
    // Relies on no window having an id 0x1000 above the only one this test makes.
    const std::string missing = HexId(window + 0x1000);
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> variable;
        // Looked for anywhere in the error output, so a fragment of the message is enough.
        std::string says;
    };
    // In the first case the variable names a good window, yet the run must fail: a bad option does
    // not fall back to the variable. The second takes the bad id from the variable itself. The
    // last two name a good window, leaving the clashing option as the reason to refuse.
    const std::vector<Case> cases = {
        {{"--root", "--window-id", missing},
         HexId(window),
         "the host's window " + HexId(window + 0x1000) + " does not exist"},
        {{"--root"}, missing, "does not exist"},
        {{"--root", "--window", "--window-id", HexId(window)},
         std::nullopt,
         "--window does not go with --root"},
        {{"--screen=100x100", "--root", "--window-id", HexId(window)},
         std::nullopt,
         "--screen does not go with"},
    };
    for (const Case& c : cases) {
        // Fresh settings for each case keep one case's variable from reaching the next.
        RunSettings settings = session_->settings(10000ms);
        settings.environment["XSCREENSAVER_WINDOW"] = c.variable;
        std::vector<std::string> args{"--config-dir=" + (dir_.path() / "config").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        RunResult result = RunGlimra(args, settings);
        const std::string shown = ::testing::PrintToString(c.args);
        EXPECT_EQ(result.exitCode, 2) << shown << ": " << result.err;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << shown << ": " << result.err;
        // Exactly one newline means a single, terminated line: a second message fails, and so does
        // a missing line end.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1)
            << shown << ": " << result.err;
    }
    // Taken after the loop, so one picture shows that no refused run left a mark on the window.
    EXPECT_TRUE(Plain(shot(), Preview, HostColour));
}

}  // namespace
}  // namespace glimra::testing
