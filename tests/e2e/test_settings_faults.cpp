// Whole runs of the binary over a control.ini that cannot be read or written: the saver
// does not run unprotected, setup writes nothing over the file, and the exit code says
// what happened.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "run_binary.h"
#include "runtime/exit_code.h"
#include "test_platform.h"

namespace glimra::testing {
namespace {

namespace fs = std::filesystem;

// The first two lines switch protection on, the last two store a one-character password. Written
// whole to a readable file it makes a protected saver; at the head of the oversized case it makes
// sure that only the size can be what setup and the saver object to.
const std::string Protected = "[Screen Saver.Glimra]\nPWProtected=1\n[ScreenSaver]\nPassword=X\n";

// A file that cannot be opened gives an empty string, so comparing with the non-empty text a test
// wrote also catches a file that was removed.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test gets two fresh folders: one holds control.ini, the other the script and the snapshots,
// so that nothing the test itself produces turns up beside the settings.
class SettingsFaults : public ::testing::Test {
protected:
    fs::path ini() const { return config_.path() / "control.ini"; }
    // A snapshot is named after its moment in milliseconds, so 150.png is there only if the run
    // was still being recorded at 150 ms.
    bool ShownAt(const std::string& at) const { return fs::exists(files_.path() / (at + ".png")); }
    // Runs the binary over this fixture's control.ini with the given script. The last parameter is
    // a comma-separated list of snapshot moments, such as 150,300.
    RunResult Run(const std::string& script, const std::string& commandLine,
                  const std::string& at = "300") {
        fs::path file = files_.path() / "script.txt";
        // The unnamed stream is destroyed at the end of this statement, which closes the file; the
        // child started below therefore reads a complete script.
        std::ofstream(file) << script;
        std::vector<std::string> args = {
            "--display=headless", "--config-dir=" + config_.path().string(),
            "--script=" + file.string(), "--record=" + files_.path().string(), "--at=" + at};
        // An empty command line is left out altogether, not passed as an empty argument. That is
        // how the tests here open setup, while /s starts the saver.
        if (!commandLine.empty()) args.push_back(commandLine);
        return RunGlimra(args);
    }
    bool ShownAt300() const { return fs::exists(files_.path() / "300.png"); }

    TempDir config_;
    TempDir files_;
};

// One way to make control.ini unreadable. The function gets the path inside an empty folder and
// has to create something there; the reason is the text the binary must then print.
struct Unreadable {
    const char* what;
    std::function<void(const fs::path&)> arrange;
    const char* reason;
};

// Both the saver's test and setup's run over this table, so a new row is tried in both.
const Unreadable UnreadableCases[] = {
    {"a folder", [](const fs::path& ini) { fs::create_directory(ini); }, "Is a directory"},
    {"a loop of links",
     [](const fs::path& ini) {
         // The link targets are relative, so each is looked up in the links' own folder:
         // control.ini leads to loop.ini and that leads back to control.ini.
         fs::create_symlink("loop.ini", ini.parent_path() / "control.ini");
         fs::create_symlink("control.ini", ini.parent_path() / "loop.ini");
     },
     "Too many levels of symbolic links"},
    // Each of these once held the run in open() or read() for ever, or filled the memory.
    {"a FIFO", [](const fs::path& ini) { ASSERT_EQ(::mkfifo(ini.c_str(), 0600), 0); },
     "Not a regular file"},
    {"a link to an endless device",
     [](const fs::path& ini) { fs::create_symlink("/dev/zero", ini); }, "Not a regular file"},
    {"larger than the bound",
     [](const fs::path& ini) {
         // The file begins with valid settings and is then stretched with zero bytes to 16 x
         // 1048576 + 1 = 16777217 bytes, one more than the bound allows.
         std::ofstream(ini, std::ios::binary) << Protected;
         fs::resize_file(ini, (std::size_t{16} << 20) + 1);
     },
     "Larger than 16 MiB"},
};

// What the arranged path is, to tell that nothing was written over it.
std::string Kind(const fs::path& path) {
    // The link itself is looked at, not its target, so the loop and the link to the device are
    // reported as links. With the error code a missing path gives a kind of its own and does not
    // throw.
    std::error_code error;
    auto status = fs::symlink_status(path, error);
    std::string kind = std::to_string(static_cast<int>(status.type()));
    // Size and emptiness are asked only of the types that have them, since these calls throw on
    // others. The oversized file gives its type number followed by " of 16777217".
    if (fs::is_regular_file(status)) kind += " of " + std::to_string(fs::file_size(path));
    if (fs::is_directory(status)) kind += fs::is_empty(path) ? " empty" : " full";
    return kind;
}

// Never a wait: a run over any of them ends in a moment.
RunSettings Briefly() {
    RunSettings settings;
    settings.timeout = std::chrono::seconds(10);
    return settings;
}

TEST_F(SettingsFaults, ASaverWhoseSettingsCannotBeReadDoesNotStart) {
    for (const auto& c : UnreadableCases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case: the rows all create the same name, and a second one would
        // collide with what the first left.
        TempDir config;
        c.arrange(config.path() / "control.ini");
        RunResult result = RunGlimra(
            {"--display=headless", "--config-dir=" + config.path().string(), "--at=300", "/s"},
            Briefly());
        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(result.exitCode, ExitStatus(ExitCode::SettingsUnreadable));
        // Exactly one line feed: the path, the reason and the outcome share a single line.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_NE(result.err.find("cannot read " + (config.path() / "control.ini").string() + ": " +
                                  c.reason),
                  std::string::npos)
            << result.err;
        EXPECT_NE(result.err.find("the saver does not start"), std::string::npos) << result.err;
    }
}

TEST_F(SettingsFaults, SetupWhoseSettingsCannotBeReadSaysSoAndWritesNothing) {
    for (const auto& c : UnreadableCases) {
        SCOPED_TRACE(c.what);
        TempDir config;
        const fs::path ini = config.path() / "control.ini";
        c.arrange(ini);
        // Taken after the arranging and before the run, so that the comparison at the end shows a
        // replaced link, a changed size or a filled folder.
        const std::string before = Kind(ini);
        fs::path script = files_.path() / "script.txt";
        // Return answers the box; were setup open instead, it would be its OK.
        std::ofstream(script) << "100 key Return\n";
        RunResult result =
            RunGlimra({"--display=headless", "--config-dir=" + config.path().string(),
                       "--script=" + script.string(), "--at=300"},
                      Briefly());
        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(result.exitCode, ExitStatus(ExitCode::SettingsUnreadable));
        EXPECT_NE(result.err.find(std::string(c.reason) + "; setup does not open"),
                  std::string::npos)
            << result.err;
        EXPECT_EQ(Kind(ini), before);
        EXPECT_FALSE(fs::exists(config.path() / "control.ini.lock")) << "setup began to write";
    }
}

TEST_F(SettingsFaults, AReadableFileStartsAsBefore) {
    std::ofstream(ini()) << Protected;
    // A key brings up the prompt: protection was read.
    RunResult result = Run("100 key a\n", "/s");
    EXPECT_EQ(result.exitCode, ExitStatus(ExitCode::Done)) << result.err;
    // The key came at 100 ms. An unprotected saver would have ended there and left no snapshot of
    // 300 ms.
    EXPECT_TRUE(ShownAt300());
}

TEST_F(SettingsFaults, AnOkThatCannotBeSavedAsksOnceAndEndsNotSaved) {
    const std::string before = "[Screen Saver.Glimra]\nSpeed=44\n";
    std::ofstream(ini()) << before;
    // Read-only for everyone: setup can still load Speed=44 and open, and only the saving fails.
    fs::permissions(ini(), fs::perms(0444), fs::perm_options::replace);
    // OK; the write-error box; its Cancel answers for all eight settings.
    RunResult result = Run("100 key Return\n200 key Escape\n", "", "150,300");
    EXPECT_EQ(result.exitCode, ExitStatus(ExitCode::NotSaved));
    EXPECT_NE(result.err.find("cannot write " + ini().string()), std::string::npos) << result.err;
    // 150 ms lies between the Return at 100, which brings up the box, and the Escape at 200, which
    // answers it; 300 ms lies after both.
    EXPECT_TRUE(ShownAt("150")) << "the run was not recorded while the box was open";
    EXPECT_FALSE(ShownAt300()) << "setup did not end at its OK";
    EXPECT_EQ(ReadText(ini()), before);
}

TEST_F(SettingsFaults, APasswordThatCannotBeSavedEndsNotSaved) {
    // Protection is on but no password is stored, so setup asks only for the new one and its
    // repetition.
    std::ofstream(ini()) << "[Screen Saver.Glimra]\nPWProtected=1\n";
    fs::permissions(ini(), fs::perms(0444), fs::perm_options::replace);
    // Set Password: a first password typed twice, OK; the box, Cancel; setup's Cancel.
    RunResult result =
        Run("100 key Alt+S\n150 type secret\n150 key Tab\n150 type secret\n"
            "160 key Return\n200 key Escape\n250 key Escape\n",
            "");
    // Setup itself is left by Cancel at 250 ms, yet the exit code still tells of the password that
    // failed to save before.
    EXPECT_EQ(result.exitCode, ExitStatus(ExitCode::NotSaved));
    EXPECT_EQ(ReadText(ini()), "[Screen Saver.Glimra]\nPWProtected=1\n");
}

}  // namespace
}  // namespace glimra::testing
