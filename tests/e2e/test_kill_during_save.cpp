// Setup's OK killed at any moment: control.ini is the old file or the new one, byte for
// byte, and what a killed writer left behind is gone after the next write.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "kernel/profile_store.h"
#include "run_binary.h"
#include "test_platform.h"

namespace glimra::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Eight settings as setup writes them, with protection off, many saved selections so that
// a write takes long enough to be killed in, and a password.
std::string OldFile() {
    std::string text =
        "[Screen Saver.Glimra]\r\nRoughness=50\r\nSpeed=30\r\nGradient=30\r\n"
        "ImageDuration=30\r\nPaletteDuration=15\r\nEffect=4\r\nPWProtected=0\r\n"
        "Shifted=1\r\n";
    for (int i = 0; i < 3000; ++i)
        text += "SAVED_" + std::to_string(i) + "=Selection " + std::to_string(i) +
                " ..... [50,30,30,30,15,1,4]\r\n";
    return text + "\r\n[ScreenSaver]\r\nPassword=X5\r\n";
}

std::vector<std::string> Leftovers(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename();
        if (name != "control.ini" && name != "control.ini.lock" && name != "glimra.lock")
            names.push_back(name);
    }
    return names;
}

TEST(KillDuringSave, LeavesTheOldFileOrTheNewOneAndTheNextWriteClearsUp) {
    TempDir config;
    TempDir files;
    fs::path ini = config.path() / "control.ini";
    fs::path script = files.path() / "script.txt";
    // Alt+P switches protection on; OK then changes that one line, so one write replaces
    // the file.
    std::ofstream(script) << "100 key Alt+P\n110 key Return\n";
    std::vector<std::string> args = {"--display=headless", "--config-dir=" + config.path().string(),
                                     "--script=" + script.string()};
    const std::string old = OldFile();

    std::ofstream(ini, std::ios::binary) << old;
    auto start = std::chrono::steady_clock::now();
    RunResult whole = RunGlimra(args);
    auto took = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    ASSERT_EQ(whole.exitCode, 1) << whole.err;
    const std::string fresh = ReadText(ini);
    ASSERT_NE(fresh, old);
    ASSERT_NE(fresh.find("PWProtected=1\r\n"), std::string::npos);

    std::mt19937 random(13);
    std::uniform_int_distribution<long> moment(0, took.count());
    // After a first spread over the whole run, the kills close in on the moments between
    // the last that found the old file and the first that found the new one, where the
    // temporary file lives, until one kill has left it.
    long lastOld = 0, firstNew = took.count();
    int oldSeen = 0, newSeen = 0, leftBehind = 0;
    for (int run = 0; run < 40 || (leftBehind == 0 && run < 400); ++run) {
        long margin = took.count() / 20;
        long at = run < 40 ? moment(random)
                           : std::uniform_int_distribution<long>(
                                 std::max(0L, std::min(lastOld, firstNew) - margin),
                                 std::max(lastOld, firstNew) + margin)(random);
        std::ofstream(ini, std::ios::binary | std::ios::trunc) << old;
        {
            ChildProcess child(GLIMRA_BINARY, args);
            ::usleep(static_cast<useconds_t>(at));
            child.sendSignal(SIGKILL);
            child.finish();
        }
        std::string now = ReadText(ini);
        ASSERT_TRUE(now == old || now == fresh)
            << "run " << run << ": a file of " << now.size() << " bytes";
        if (now == old) {
            ++oldSeen;
            lastOld = std::max(lastOld, at);
        } else {
            ++newSeen;
            firstNew = std::min(firstNew, at);
        }
        if (!Leftovers(config.path()).empty()) ++leftBehind;

        // The next write, which changes nothing here, still clears up.
        auto failure =
            ProfileStore(config.path()).update("control.ini", [](IniDocument&) { return true; });
        ASSERT_FALSE(failure.has_value()) << failure->reason;
        EXPECT_EQ(Leftovers(config.path()), std::vector<std::string>{}) << "run " << run;
        EXPECT_EQ(ReadText(ini), now);
    }
    // What the kills hit, for whoever reads the log.
    std::printf("old %d, new %d, temporary files left %d\n", oldSeen, newSeen, leftBehind);
    EXPECT_GT(leftBehind, 0) << "no kill left a temporary file, so its clearing went untried";
}

}  // namespace
}  // namespace glimra::testing
