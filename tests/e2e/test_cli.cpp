// The binary's own options, without the module running.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "run_binary.h"
#include "test_platform.h"

namespace glimra::testing {
namespace {

// Starts the glimra binary with options it must answer or refuse before the module runs, and
// checks its exit code, standard output and standard error. Requests for information end with 0
// and leave standard error empty; refused options, scripts and displays end with 2 and one message
// on standard error. The refusal tests work in a TempDir, and some name a config folder that does
// not exist yet, so that its absence afterwards shows the module never ran. LineCount counts
// newline characters, so a result of 1 also means that the message ends its line.
int LineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(Cli, HelpVersionAndModuleInfo) {
    auto help = RunGlimra({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // First what it does for its user, then how to call it.
    EXPECT_EQ(help.out.rfind("KT Glimra is a screen saver", 0), 0u) << help.out;
    // The newlines on both sides pin the usage text as a whole line, not as part of a longer one.
    EXPECT_NE(help.out.find("\nUsage: glimra [OPTIONS] [--] [COMMAND LINE]\n"), std::string::npos)
        << help.out;
    EXPECT_EQ(help.err, "");
    // The words a Linux or a Windows user tries first print the same and end with 0.
    for (const char* word : {"-h", "-help", "help", "/?"}) {
        auto asked = RunGlimra({word});
        EXPECT_EQ(asked.exitCode, 0) << word;
        EXPECT_EQ(asked.out, help.out) << word;
        EXPECT_EQ(asked.err, "") << word;
    }

    auto version = RunGlimra({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, std::string("glimra ") + GLIMRA_VERSION + "\n");

    auto info = RunGlimra({"--module-info"});
    EXPECT_EQ(info.exitCode, 0);
    // The whole text is compared, so a change in the order of the exports or in the padding of the
    // columns fails here too.
    EXPECT_EQ(info.out,
              "Module name:      GLM\n"
              "Description:      SCRNSAVE : KT Glimra\n"
              "Windows version:  3.10\n"
              "Local heap:       4000 bytes\n"
              "Stack:            5000 bytes\n"
              "Exports:\n"
              "  SCREENSAVERPROC\n"
              "  SCREENSAVERCONFIGUREDIALOG\n"
              "  DLGCHANGEPASSWORD\n"
              "  DLGGETPASSWORD\n"
              "  DLGINVALIDPASSWORD\n"
              "  HELPMESSAGEFILTERHOOKFUNCTION\n");
}

TEST(Cli, BadOptionsStopBeforeTheModuleRuns) {
    TempDir dir;
    // These two paths are only named, never made: the checks at the end of the loop rely on that.
    auto config = dir.path() / "config";
    auto shots = dir.path() / "shots";
    // A regular file to stand where a folder is needed: "file/sub" cannot be made below it,
    // whatever rights the test runs with.
    std::ofstream(dir.path() / "file") << "x";
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // The cases end in /s, so an option wrongly accepted would go on to start the saver.
    const Case cases[] = {
        {{"--nonsense", "/s"}, "unknown option '--nonsense'"},
        {{"--display=headless", "--screen=0x0", "/s"}, "each side 1 to 16383"},
        {{"--display=headless", "--colors=8", "/s"}, "256, 16, 65536 or 16777216"},
        {{"--display=headless", "--record=" + shots.string(), "/s"}, "--record needs --at"},
        {{"--display=headless", "--at=1,b", "/s"}, "'b' is not a time"},
        {{"--display=headless", "--cursor=900,1", "/s"}, "outside the 640x480 screen"},
        {{"--script=x", "/s"}, "--script is for --display=headless"},
        {{"--display=headless", "--record=" + (dir.path() / "file" / "sub").string(), "--at=1",
          "/s"},
         "cannot make the folder"},
    };
    for (const auto& c : cases) {
        // The cases share one config folder, so one made by an earlier case would also fail those
        // after it.
        std::vector<std::string> args{"--config-dir=" + config.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto result = RunGlimra(args);
        EXPECT_EQ(result.exitCode, 2) << c.says;
        EXPECT_EQ(LineCount(result.err), 1) << result.err;
        EXPECT_EQ(result.err.rfind("glimra: ", 0), 0u) << result.err;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
        EXPECT_FALSE(std::filesystem::exists(config)) << "the module ran for " << c.says;
        EXPECT_FALSE(std::filesystem::exists(shots));
    }
}

TEST(Cli, ABadScriptLineNamesFileAndLine) {
    TempDir dir;
    auto script = dir.path() / "input.txt";
    std::ofstream(script) << "# waits, then types\n100 move 10 10\n200 key Hyper+a\n";
    auto config = dir.path() / "config";
    auto shots = dir.path() / "shots";
    // The other options are valid, so the script alone can stop the run, and it must do so before
    // the snapshot folder is made.
    auto result =
        RunGlimra({"--display=headless", "--config-dir=" + config.string(),
                   "--script=" + script.string(), "--record=" + shots.string(), "--at=100", "/s"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err,
              script.string() + ":3: unknown modifier 'Hyper' in 'Hyper+a' (Shift, Ctrl or Alt)\n");
    EXPECT_FALSE(std::filesystem::exists(config));
    EXPECT_FALSE(std::filesystem::exists(shots));

    // A key number too big for any integer is a bad line like any other.
    std::ofstream(script) << "0 key F99999999999\n";
    // Opening the script again emptied it, so its only line is now number 1.
    auto huge = RunGlimra({"--display=headless", "--config-dir=" + config.string(),
                           "--script=" + script.string(), "/s"});
    EXPECT_EQ(huge.exitCode, 2);
    EXPECT_EQ(huge.err, script.string() + ":1: unknown key 'F99999999999'\n");

    auto missing = RunGlimra({"--display=headless", "--config-dir=" + config.string(),
                              "--script=" + (dir.path() / "none.txt").string(), "/s"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(LineCount(missing.err), 1);
    EXPECT_NE(missing.err.find("none.txt: cannot read"), std::string::npos) << missing.err;
}

// A script that is no regular file, or larger than the bound, once held the run in open()
// for ever or filled the memory; it is refused at once, as a missing one is.
TEST(Cli, AScriptThatIsNoRegularFileOrTooLargeIsRefusedAtOnce) {
    TempDir dir;
    auto fifo = dir.path() / "fifo";
    // With no writer at the other end, a plain open for reading would block. An ASSERT, because
    // without the fifo its case would only test a missing file.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto large = dir.path() / "large.txt";
    std::ofstream(large) << "100 key a\n";
    // 16 x 1048576 + 1 = 16777217 bytes, one past the bound. The first line is a valid key press,
    // so the size is what gets refused.
    std::filesystem::resize_file(large, (std::size_t{16} << 20) + 1);
    struct Case {
        std::string script;
        std::string says;
    };
    const Case cases[] = {
        {fifo.string(), "Not a regular file"},
        {"/dev/zero", "Not a regular file"},
        {large.string(), "Larger than 16 MiB"},
    };
    RunSettings briefly;
    // A run that hangs shows up as timedOut after ten seconds instead of holding up the whole
    // suite.
    briefly.timeout = std::chrono::seconds(10);
    for (const Case& c : cases) {
        auto result = RunGlimra({"--display=headless", "--config-dir=" + dir.path().string(),
                                 "--script=" + c.script, "/s"},
                                briefly);
        EXPECT_FALSE(result.timedOut) << c.script;
        EXPECT_EQ(result.exitCode, 2) << c.script;
        EXPECT_EQ(result.err, c.script + ": cannot read: " + c.says + "\n");
    }
}

TEST(Cli, WithoutADisplayTheRealScreenPointsToHeadless) {
    TempDir dir;
    RunSettings settings;
    // The desktop running the tests may set both; with either one left, the run could find a real
    // display and start the saver there.
    settings.environment["DISPLAY"] = std::nullopt;
    settings.environment["WAYLAND_DISPLAY"] = std::nullopt;
    auto result = RunGlimra({"--config-dir=" + dir.path().string(), "/s"}, settings);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(LineCount(result.err), 1) << result.err;
    EXPECT_NE(result.err.find("--display=headless"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace glimra::testing
