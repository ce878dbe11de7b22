// The setup dialog and the settings it stores: OK writes all eight in their order, Cancel
// none, whatever else the file holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "display/headless/script.h"
#include "kernel/kernel.h"
#include "settings/settings.h"
#include "settings/setup_dialog.h"
#include "shell/shell_state.h"
#include "test_platform.h"

namespace {

using glimra::testing::TestPlatform;

// Each test gets a fresh platform and folder. ReadIni does no flushing of its own and relies on
// RunPressing having done it.
class SetupDialogTest : public ::testing::Test {
protected:
    SetupDialogTest() { ModuleInstance = tp_.instance(); }
    std::filesystem::path IniPath() const { return tp_.configDir() / "control.ini"; }
    void WriteIni(const std::string& text) { std::ofstream(IniPath(), std::ios::binary) << text; }
    std::string ReadIni() const {
        std::ifstream in(IniPath(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Runs template 2003 with a key pressed once it is open.
    int RunPressing(const char* key) {
        glimra::ScriptScreen screen{640, 480, 320, 240};
        // The key must be scheduled before DialogBox is called, because that call does not return
        // until the dialog has ended.
        for (const glimra::ScriptEvent& e :
             glimra::ParseScript(std::string("100 key ") + key + "\n", screen))
            tp_.scheduleAt(e.time, e.event);
        // The result tells the ways out apart: 1 for OK, 0 for leaving without storing.
        int result =
            DialogBox(tp_.instance(), MAKEINTRESOURCE(2003), 0, SCREENSAVERCONFIGUREDIALOG);
        // As the start-up does when the module returns: its last edits go to disk.
        tp_.platform().kernel().flushProfiles();
        return result;
    }

    TestPlatform tp_;
};

// The file has no settings section, so the values written are the defaults. Only the start and the
// end of the file are compared, which leaves open what separates the old section from the new one.
TEST_F(SetupDialogTest, OkWithoutChangesWritesAllEightKeysInTheirOrder) {
    WriteIni("[ScreenSaver]\nPassword=ABC\n");
    EXPECT_EQ(RunPressing("Return"), 1);
    const std::string kept = "[ScreenSaver]\nPassword=ABC\n";
    const std::string added =
        "[Screen Saver.Glimra]\nRoughness=50\nSpeed=30\nGradient=30\nImageDuration=30\n"
        "PaletteDuration=15\nEffect=4\nPWProtected=0\nShifted=1\n";
    const std::string text = ReadIni();
    EXPECT_EQ(text.substr(0, kept.size()), kept);
    // Guards the subtraction below: both sizes are unsigned, so a shorter text would wrap to a
    // huge offset and make substr throw.
    ASSERT_GE(text.size(), added.size());
    EXPECT_EQ(text.substr(text.size() - added.size()), added);
}

// Keys already in the file keep their places, even Shifted, which would come last in a new
// section. The three missing ones are appended in writing order with their defaults: Speed,
// Gradient, ImageDuration.
TEST_F(SetupDialogTest, OkStoresTheStoredValuesThatLieInRange) {
    WriteIni(
        "[Screen Saver.Glimra]\nShifted=0\nRoughness=100\nPaletteDuration=600\n"
        "Effect=0\nPWProtected=1\n");
    EXPECT_EQ(RunPressing("Return"), 1);
    EXPECT_EQ(ReadIni(),
              "[Screen Saver.Glimra]\nShifted=0\nRoughness=100\nPaletteDuration=600\n"
              "Effect=0\nPWProtected=1\nSpeed=30\nGradient=30\nImageDuration=30\n");
}

// Both runs work on the same file, and one comparison at the end covers them. The section lacks
// seven keys, so a stray write would show as an added line.
TEST_F(SetupDialogTest, CancelAndEscapeAndCloseWriteNothing) {
    const std::string before = "; keep\n[Screen Saver.Glimra]\nRoughness=7\n";
    WriteIni(before);
    EXPECT_EQ(RunPressing("Escape"), 0);
    EXPECT_EQ(RunPressing("Alt+F4"), 0);
    EXPECT_EQ(ReadIni(), before);
}

}  // namespace
