// Whole runs of the binary on the headless display and the virtual clock.
#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <set>
#include <thread>

#include "png_read.h"
#include "run_binary.h"
#include "test_platform.h"

namespace glimra::testing {
namespace {

// A folder that does not exist gives an empty set, as iterating over it would throw. Tests can
// therefore ask for the files of a run that wrote nothing, but cannot tell a missing folder from
// an empty one.
std::set<std::string> FilesIn(const std::filesystem::path& dir) {
    std::set<std::string> names;
    if (!std::filesystem::exists(dir)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

// Waits until `file` exists or `child` has ended; true when the file is there.
bool WaitForFile(const std::filesystem::path& file, ChildProcess& child) {
    // 6000 waits of 10 ms limit the whole wait to about a minute.
    for (int i = 0; i < 6000; ++i) {
        if (std::filesystem::exists(file)) return true;
        // Signal 0 delivers nothing and just asks whether the process can be signalled.
        if (kill(child.pid(), 0) != 0) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// GoogleTest builds a new fixture object for each test, so tests do not share folders. Runs within
// one test do share config_, which the test of two savers relies on.
class HeadlessRun : public ::testing::Test {
protected:
    std::vector<std::string> base() const {
        return {"--display=headless", "--config-dir=" + config_.path().string()};
    }
    std::vector<std::string> with(std::vector<std::string> more) const {
        auto args = base();
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    // The counter gives each script its own name, script0.txt and then script1.txt, so a second
    // script in a test does not overwrite the first.
    std::filesystem::path script(const std::string& text) {
        auto file = files_.path() / ("script" + std::to_string(scripts_++) + ".txt");
        std::ofstream(file) << text;
        return file;
    }
    // This only forms the path. Making the folder is left to the binary, so its absence afterwards
    // also tells something.
    std::filesystem::path shots(const std::string& name) const { return files_.path() / name; }

    TempDir config_;
    TempDir files_;
    int scripts_ = 0;
};

// How many different colours the lower half of a snapshot shows.
std::size_t LowerHalfColours(const PngImage& image) {
    std::set<std::uint32_t> colours;
    // On a screen 480 rows high this starts at row 240.
    for (int y = image.height / 2; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 3;
            // The three channels are packed into one number, so 0x11, 0x22 and 0x33 become
            // 0x112233 and equal colours fall together in the set.
            colours.insert(image.rgb[at] << 16 | image.rgb[at + 1] << 8 | image.rgb[at + 2]);
        }
    return colours.size();
}

TEST_F(HeadlessRun, OnTheClassicTickTheFirstPictureIsStillGrowingAfterASecond) {
    struct Case {
        std::vector<std::string> tick;
        bool growing;
    };
    // The first case gives no --tick and must look like --tick=1, which pins the default to the
    // fast behaviour. Only the tick of 55 is slow enough to leave the picture unfinished.
    const Case cases[] = {{{}, false}, {{"--tick=1"}, false}, {{"--tick=55"}, true}};
    for (const Case& c : cases) {
        // The names come out as tick0, tick1 and tick155. The suffix is needed because the last
        // two cases both have one argument and would otherwise share a folder.
        auto dir = shots("tick" + std::to_string(c.tick.size()) + (c.growing ? "55" : ""));
        std::vector<std::string> args = {"--record=" + dir.string(), "--at=1000"};
        args.insert(args.end(), c.tick.begin(), c.tick.end());
        args.push_back("/s");
        auto result = RunGlimra(with(args));
        ASSERT_EQ(result.exitCode, 0) << result.err;
        // Growing, the lower half still shows the seeded canvas: one colour, the corners aside.
        EXPECT_EQ(LowerHalfColours(ReadPng(dir / "1000.png")) < 8, c.growing)
            << (c.tick.empty() ? "no --tick" : c.tick.front());
    }
}

TEST_F(HeadlessRun, TheSaverEndsAfterTheLastSnapshotTime) {
    // There is no --record here: --at also sets when the run ends, even if no picture is kept.
    auto result = RunGlimra(with({"--at=1000", "/s"}));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.err, "");
}

TEST_F(HeadlessRun, SnapshotsAreWrittenAndReproducible) {
    auto first = shots("first");
    auto second = shots("second");
    for (const auto& dir : {first, second}) {
        // The times are out of order and 700 comes twice. The run must sort them out and write
        // three files, not four.
        auto result = RunGlimra(with({"--record=" + dir.string(), "--at=1500,0,700,700", "/s"}));
        ASSERT_EQ(result.exitCode, 0) << result.err;
    }
    EXPECT_EQ(FilesIn(first), (std::set<std::string>{"0.png", "700.png", "1500.png"}));
    for (const char* name : {"0.png", "700.png", "1500.png"}) {
        // Whole files are compared, so the PNG encoding has to repeat exactly as well as the
        // pixels.
        EXPECT_EQ(ReadFileBytes(first / name), ReadFileBytes(second / name)) << name;
        auto image = ReadPng(first / name);
        EXPECT_EQ(image.width, 640);
        EXPECT_EQ(image.height, 480);
        EXPECT_TRUE(image.eightBitRgb) << name;
        EXPECT_TRUE(image.colourMapped) << "the 256-colour screen keeps its palette: " << name;
    }
    // At the start the saver has only blacked out the screen.
    auto start = ReadPng(first / "0.png");
    EXPECT_TRUE(std::all_of(start.rgb.begin(), start.rgb.end(), [](auto v) { return v == 0; }));
}

TEST_F(HeadlessRun, ScreenSizeModeAndStartTickAcrossTheWrap) {
    auto dir = shots("wrap");
    // The start tick is 500 below 2^32. The snapshot at 400 falls before the 32-bit counter wraps
    // and the one at 1000 falls 500 ticks after it, so times must be measured from the start and
    // not compared as raw ticks.
    auto result = RunGlimra(with({"--screen=64x48", "--colors=65536", "--start-tick=4294966796",
                                  "--record=" + dir.string(), "--at=400,1000", "/s"}));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(FilesIn(dir), (std::set<std::string>{"400.png", "1000.png"}));
    auto image = ReadPng(dir / "1000.png");
    EXPECT_EQ(image.width, 64);
    EXPECT_EQ(image.height, 48);
    EXPECT_TRUE(image.eightBitRgb);
    EXPECT_FALSE(image.colourMapped) << "a screen without a palette is shown as its colours";
}

TEST_F(HeadlessRun, AKeyEndsTheSaverAndLaterSnapshotsAreNeverWritten) {
    auto dir = shots("key");
    // The key at 300 falls between the two snapshot times, so the first must be written and the
    // second must not.
    auto input = script("# a key press ends an unprotected saver\n300 key a\n");
    auto result = RunGlimra(
        with({"--script=" + input.string(), "--record=" + dir.string(), "--at=100,5000", "/s"}));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(FilesIn(dir), (std::set<std::string>{"100.png"}));
}

TEST_F(HeadlessRun, WithoutSnapshotTimesARunEndsByItself) {
    auto input = script("100 move 33 25\n");
    // Without --at nothing on the command line sets an end, so this run gets a limit of five
    // minutes and must finish within it.
    auto scripted = RunGlimra(with({"--screen=64x48", "--script=" + input.string(), "/s"}),
                              {{}, std::chrono::minutes(5)});
    EXPECT_EQ(scripted.exitCode, 0) << scripted.err;
    EXPECT_FALSE(scripted.timedOut);
}

TEST_F(HeadlessRun, SetupModeEndsWithItsOwnCode) {
    // An empty command line and "/s x" both lead to setup as /c does: /s starts the saver here
    // only when nothing follows it.
    for (const char* line : {"/c", "", "/s x"}) {
        auto args = with({"--at=200"});
        // The empty case adds no argument at all, which differs from passing an empty one.
        if (*line != 0) args.push_back(line);
        auto result = RunGlimra(args);
        EXPECT_EQ(result.exitCode, 1) << "command line '" << line << "': " << result.err;
    }
}

// Ended as by the last snapshot time, but with the signal's own code: a launcher tells a
// saver unlocked by its user (0) from one that was killed, protected or not, also with the
// password prompt open.
TEST_F(HeadlessRun, HostSignalsEndTheRunLikeTheLastSnapshotTimeWithTheirOwnCode) {
    struct Case {
        const char* why;
        const char* ini;
        const char* script;
        const char* waitFor;
    };
    const Case cases[] = {
        {"unprotected", "", "", "0.png"},
        {"protected", "[Screen Saver.Glimra]\nPWProtected=1\n[ScreenSaver]\nPassword=X\n", "",
         "0.png"},
        {"protected, the prompt open",
         "[Screen Saver.Glimra]\nPWProtected=1\n[ScreenSaver]\nPassword=X\n", "500 key a\n",
         "1000.png"},
    };
    for (const Case& c : cases) {
        for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(std::string(c.why) + ", signal " + std::to_string(signal));
            std::ofstream(config_.path() / "control.ini", std::ios::binary) << c.ini;
            auto dir = shots("signal" + std::to_string(scripts_));
            ChildProcess child(GLIMRA_BINARY,
                               with({"--record=" + dir.string(), "--at=0,1000,2000000000",
                                     "--script=" + script(c.script).string(), "/s"}));
            ASSERT_TRUE(WaitForFile(dir / c.waitFor, child)) << child.finish().err;
            child.sendSignal(signal);
            auto result = child.finish();
            EXPECT_EQ(result.exitCode, 128 + signal) << result.err;
            EXPECT_EQ(result.err, "");
            EXPECT_FALSE(result.timedOut);
            EXPECT_FALSE(FilesIn(dir).count("2000000000.png"));
        }
    }
}

TEST_F(HeadlessRun, ARealClockRunIsWokenByASignal) {
    auto dir = shots("real");
    ChildProcess child(GLIMRA_BINARY,
                       with({"--clock=real", "--record=" + dir.string(), "--at=0,600000", "/s"}));
    ASSERT_TRUE(WaitForFile(dir / "0.png", child)) << child.finish().err;
    child.sendSignal(SIGTERM);
    auto result = child.finish();
    EXPECT_EQ(result.exitCode, 128 + SIGTERM) << result.err;
    EXPECT_FALSE(result.timedOut);
}

// One glimra at a time in a config folder: a saver or a second setup started beside an
// open setup dialog ends at once, and says so to whoever launched it.
TEST_F(HeadlessRun, ASecondSaverOrSetupInTheSameConfigFolderIsRefusedAloud) {
    auto dir = shots("first");
    // On the real clock, as an idle dialog lets the virtual one race to the last time.
    ChildProcess first(GLIMRA_BINARY,
                       with({"--clock=real", "--record=" + dir.string(), "--at=0,2000000000"}));
    ASSERT_TRUE(WaitForFile(dir / "0.png", first)) << first.finish().err;

    struct Case {
        std::vector<std::string> commandLine;
        const char* says;
    };
    const Case cases[] = {
        {{"/s"}, "the saver does not start"},
        {{}, "setup does not open"},
        {{"/c"}, "setup does not open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        auto secondDir = shots("second" + std::to_string(scripts_++));
        // Were it open, the Return would be setup's OK, which writes all eight settings.
        auto args = with({"--record=" + secondDir.string(), "--at=0,1000",
                          "--script=" + script("100 key Return\n").string()});
        args.insert(args.end(), c.commandLine.begin(), c.commandLine.end());
        auto second = RunGlimra(args);
        EXPECT_EQ(second.exitCode, 7) << second.err;
        EXPECT_EQ(second.err, "glimra: another glimra runs with the config folder " +
                                  config_.path().string() + ": " + c.says + "\n");
        EXPECT_TRUE(FilesIn(secondDir).empty()) << "the second one ran";
    }
    // No second setup wrote over the first one's settings.
    EXPECT_FALSE(std::filesystem::exists(config_.path() / "control.ini"));

    // A run for a screen-saver host takes no lock: it runs whatever else runs.
    auto hosted = shots("hosted");
    auto result = RunGlimra(with({"--root", "--record=" + hosted.string(), "--at=0,300"}),
                            {{{"XSCREENSAVER_WINDOW", "0x1A00007"}}, std::chrono::minutes(1)});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(FilesIn(hosted), (std::set<std::string>{"0.png", "300.png"}));

    first.sendSignal(SIGTERM);
    EXPECT_EQ(first.finish().exitCode, 128 + SIGTERM);
}

}  // namespace
}  // namespace glimra::testing
