// The setup dialog in whole runs of the binary on the headless display: driven by a
// script of keys and clicks, judged by what control.ini holds afterwards, and by what the
// next saver run shows.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "run_binary.h"
#include "setup_session.h"

namespace glimra::testing {
namespace {

using Strings = std::vector<std::string>;

class SetupEndToEnd : public ::testing::Test {
protected:
    // Runs glimra in setup mode with the script; answers its exit code, 1 after any setup run.
    int RunSetup(const std::string& script, const std::vector<std::string>& more = {}) {
        std::filesystem::path file = scripts_.path() / ("run" + std::to_string(++runs_) + ".txt");
        std::ofstream(file, std::ios::binary) << script;
        std::vector<std::string> args = {"--display=headless",
                                         "--config-dir=" + config_.path().string(),
                                         "--script=" + file.string()};
        args.insert(args.end(), more.begin(), more.end());
        RunResult result = RunGlimra(args);
        EXPECT_EQ(result.err, "");
        return result.exitCode;
    }
    std::string Ini() const { return ReadText(config_.path() / "control.ini"); }
    void WriteIni(const std::string& text) {
        std::ofstream(config_.path() / "control.ini", std::ios::binary) << text;
    }
    Strings Settings() const { return SectionLines(Ini(), "Screen Saver.Glimra"); }

    TempDir config_;
    TempDir scripts_;
    int runs_ = 0;
};

// Focus starts on OK; Tab passes Cancel, the disabled Set Password button, the two check
// boxes, and lands in the combo box's field.
const std::string ToTheCombo = "100 key Tab\n100 key Tab\n100 key Tab\n100 key Tab\n";

Strings SavedKeys(const Strings& entries) {
    Strings keys;
    for (std::size_t i = 0; i < entries.size(); ++i)
        keys.push_back("SAVED_" + std::to_string(i) + "=" + entries[i]);
    return keys;
}

TEST_F(SetupEndToEnd, OkWithoutChangesWritesTheEightSettings) {
    EXPECT_EQ(RunSetup("100 key Return\n"), 1);
    EXPECT_EQ(Settings(),
              (Strings{"Roughness=50", "Speed=30", "Gradient=30", "ImageDuration=30",
                       "PaletteDuration=15", "Effect=4", "PWProtected=0", "Shifted=1"}));
}

// Saver snapshots of a run with the given settings section.
std::vector<std::string> SaverFrames(const std::string& ini) {
    TempDir config;
    TempDir record;
    std::ofstream(config.path() / "control.ini", std::ios::binary) << ini;
    RunResult result = RunGlimra({"--display=headless", "--config-dir=" + config.path().string(),
                                  "--record=" + record.path().string(), "--at=1500,4000", "/s"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return {ReadText(record.path() / "1500.png"), ReadText(record.path() / "4000.png")};
}

TEST_F(SetupEndToEnd, APresetChosenAndOkIsWhatTheNextSaverRunShows) {
    EXPECT_EQ(RunSetup(ToTheCombo + "200 key Down\n200 key Down\n200 key Down\n200 key Down\n"
                                    "200 key Down\n300 key Return\n"),
              1);
    EXPECT_EQ(Settings(), (Strings{"Roughness=24", "Speed=70", "Gradient=6", "ImageDuration=22",
                                   "PaletteDuration=1", "Effect=1", "PWProtected=0", "Shifted=0"}));

    std::vector<std::string> stored = SaverFrames(Ini());
    ASSERT_FALSE(stored[0].empty());
    EXPECT_EQ(stored, SaverFrames("[Screen Saver.Glimra]\nRoughness=24\nSpeed=70\nGradient=6\n"
                                  "ImageDuration=22\nPaletteDuration=1\nEffect=1\nShifted=0\n"))
        << "the saver does not show the stored preset";
    EXPECT_NE(stored, SaverFrames("")) << "the preset looks like the defaults";
}

TEST_F(SetupEndToEnd, SavingUnderANewNameStoresTheBuiltInsAndItAlsoAfterCancel) {
    Spot save = SetupControlSpot(IDC_SAVE_SELECTION);
    EXPECT_EQ(RunSetup(ToTheCombo + "200 type Mine\n" + ClickLines(300, save) + "400 key Escape\n"),
              1);
    Strings expected = SortedBuiltIns;
    expected.insert(expected.begin() + 4, "Mine ..... [50,30,30,30,15,1,4]");
    EXPECT_EQ(Settings(), SavedKeys(expected));
}

TEST_F(SetupEndToEnd, DeletingEveryEntryRemovesEverySavedKeyAndBringsTheBuiltInsBack) {
    WriteIni("[Screen Saver.Glimra]\nEffect=2\n");
    Spot remove = SetupControlSpot(IDC_DELETE_SELECTION);
    std::string script = ToTheCombo;
    std::uint32_t t = 200;
    // "c" names Color Blast, then Crawler; each other built-in by its first letter.
    for (const char* prefix : {"c", "c", "d", "e", "p", "t"}) {
        script += std::to_string(t) + " type " + prefix + "\n";
        script += ClickLines(t + 10, remove);
        // Back to the field, emptied for the next letter.
        Spot field = SetupControlSpot(IDC_SELECTIONS, 0.3, 0.04);
        script += ClickLines(t + 20, field) + std::to_string(t + 30) + " key End\n" +
                  std::to_string(t + 30) + " key Back\n";
        t += 100;
    }
    EXPECT_EQ(RunSetup(script + std::to_string(t) + " key Escape\n"), 1);
    EXPECT_EQ(Settings(), Strings{"Effect=2"});

    // The next opening lists the built-ins again: a save stores them with the new entry.
    EXPECT_EQ(RunSetup(ToTheCombo + "200 type x\n" +
                       ClickLines(300, SetupControlSpot(IDC_SAVE_SELECTION)) + "400 key Escape\n"),
              1);
    Strings expected = SortedBuiltIns;
    expected.push_back("x ..... [50,30,30,30,15,1,2]");
    Strings keys = SavedKeys(expected);
    keys.insert(keys.begin(), "Effect=2");
    EXPECT_EQ(Settings(), keys);
}

TEST_F(SetupEndToEnd, AScrollBarClickedPastItsEndStaysInRange) {
    WriteIni("[Screen Saver.Glimra]\nImageDuration=600\nGradient=1\n");
    Spot right = SetupControlSpot(IDC_IMAGE_DURATION_BAR, 0.97);
    Spot left = SetupControlSpot(IDC_GRADIENT_BAR, 0.03);
    EXPECT_EQ(RunSetup(ClickLines(100, right) + ClickLines(200, right) + ClickLines(300, left) +
                       ClickLines(400, left) + "500 key Return\n"),
              1);
    Strings lines = Settings();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(Strings(lines.begin(), lines.begin() + 2),
              (Strings{"ImageDuration=600", "Gradient=1"}));
}

TEST_F(SetupEndToEnd, ProtectionEnablesSetPasswordWhichStoresAPasswordOverTheSetupDialog) {
    // Alt+P checks the box; Alt+S then opens the change-password dialog, whose first
    // password is typed twice.
    EXPECT_EQ(RunSetup("100 key Alt+P\n200 key Alt+S\n300 type secret\n300 key Tab\n"
                       "300 type secret\n300 key Return\n400 key Return\n"),
              1);
    EXPECT_EQ(Settings()[6], "PWProtected=1");
    Strings password = SectionLines(Ini(), "ScreenSaver");
    ASSERT_EQ(password.size(), 1u);
    EXPECT_EQ(password[0].rfind("Password=", 0), 0u);
}

// A saver run over the stored settings: a key, the typed password and Return. True when
// the password ended it.
bool UnlocksWith(const std::filesystem::path& configDir, const std::string& typed) {
    TempDir files;
    std::ofstream(files.path() / "script.txt")
        << "500 key a\n700 type " + typed + "\n900 key Return\n";
    RunResult result = RunGlimra({"--display=headless", "--config-dir=" + configDir.string(),
                                  "--script=" + (files.path() / "script.txt").string(),
                                  "--record=" + files.path().string(), "--at=800,1200", "/s"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(std::filesystem::exists(files.path() / "800.png")) << "no prompt: unprotected";
    return !std::filesystem::exists(files.path() / "1200.png");
}

TEST_F(SetupEndToEnd, APasswordWhoseStoredFormIsInQuotesUnlocksAndChanges) {
    // qps3bhs5 scrambles to 'k;b}V9', quotes included.
    const std::string set =
        "100 key Alt+P\n200 key Alt+S\n300 type qps3bhs5\n300 key Tab\n"
        "300 type qps3bhs5\n300 key Return\n400 key Return\n";
    ASSERT_EQ(RunSetup(set), 1);
    EXPECT_EQ(SectionLines(Ini(), "ScreenSaver"), Strings{"Password=\"'k;b}V9'\""});
    EXPECT_TRUE(UnlocksWith(config_.path(), "qps3bhs5"));
    EXPECT_FALSE(UnlocksWith(config_.path(), "k;b}V9"));

    // As an earlier version stored it: bare, so that it reads back without the quotes. It
    // still unlocks, and is taken as the Old Password.
    WriteIni("[Screen Saver.Glimra]\nPWProtected=1\n[ScreenSaver]\nPassword='k;b}V9'\n");
    EXPECT_TRUE(UnlocksWith(config_.path(), "qps3bhs5"));
    ASSERT_EQ(RunSetup("100 key Alt+S\n200 type qps3bhs5\n300 key Tab\n300 type other\n"
                       "300 key Tab\n300 type other\n300 key Return\n400 key Return\n"),
              1);
    Strings password = SectionLines(Ini(), "ScreenSaver");
    ASSERT_EQ(password.size(), 1u);
    EXPECT_NE(password[0], "Password='k;b}V9'") << "the old password was refused";
    EXPECT_TRUE(UnlocksWith(config_.path(), "other"));
}

TEST_F(SetupEndToEnd, SetPasswordStaysShutWhileProtectionIsOff) {
    EXPECT_EQ(RunSetup("100 key Alt+S\n200 type secret\n300 key Return\n"), 1);
    EXPECT_EQ(SectionLines(Ini(), "ScreenSaver"), Strings{});
    EXPECT_EQ(Settings()[6], "PWProtected=0");
}

}  // namespace
}  // namespace glimra::testing
