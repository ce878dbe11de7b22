// The setup dialog's procedure and the settings it stores: OK writes all eight, Cancel none.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "settings/settings.h"
#include "settings/setup_dialog.h"
#include "test_platform.h"

namespace {

using glimra::testing::TestPlatform;

class SetupDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ModuleInstance = tp_.instance();
        WNDCLASS plainClass{};
        plainClass.lpfnWndProc = DefWindowProc;
        plainClass.hInstance = tp_.instance();
        plainClass.lpszClassName = "TestPlainClass";
        ASSERT_NE(RegisterClass(&plainClass), 0);
        dialog_ = CreateWindow("TestPlainClass", "Glimra Setup", WS_POPUP | WS_VISIBLE, 0, 0, 100,
                               100, 0, 0, tp_.instance(), nullptr);
        ASSERT_NE(dialog_, 0);
    }
    std::filesystem::path IniPath() const { return tp_.configDir() / "control.ini"; }
    void WriteIni(const std::string& text)
    {
        std::ofstream(IniPath(), std::ios::binary) << text;
    }
    std::string ReadIni() const
    {
        std::ifstream in(IniPath(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    BOOL Dialog(UINT message, WPARAM wParam = 0)
    {
        return SCREENSAVERCONFIGUREDIALOG(dialog_, message, wParam, 0);
    }

    TestPlatform tp_;
    HWND dialog_ = 0;
};

TEST_F(SetupDialogTest, OkWithoutChangesWritesAllEightKeysInTheirOrder)
{
    WriteIni("[ScreenSaver]\nPassword=ABC\n");
    EXPECT_TRUE(Dialog(WM_INITDIALOG));
    EXPECT_TRUE(Dialog(WM_COMMAND, IDOK));
    const std::string kept = "[ScreenSaver]\nPassword=ABC\n";
    const std::string added =
        "[Screen Saver.Glimra]\nRoughness=50\nSpeed=30\nGradient=30\nImageDuration=30\n"
        "PaletteDuration=15\nEffect=4\nPWProtected=0\nShifted=1\n";
    const std::string text = ReadIni();
    EXPECT_EQ(text.substr(0, kept.size()), kept);
    ASSERT_GE(text.size(), added.size());
    EXPECT_EQ(text.substr(text.size() - added.size()), added);
}

TEST_F(SetupDialogTest, CancelWritesNothing)
{
    const std::string before = "; keep\n[Screen Saver.Glimra]\nRoughness=7\n";
    WriteIni(before);
    EXPECT_TRUE(Dialog(WM_INITDIALOG));
    EXPECT_TRUE(Dialog(WM_COMMAND, IDCANCEL));
    EXPECT_EQ(ReadIni(), before);
}

TEST_F(SetupDialogTest, LeavesOtherMessagesToTheDialogManager)
{
    EXPECT_TRUE(Dialog(WM_INITDIALOG));
    EXPECT_FALSE(Dialog(WM_COMMAND, 1019));
    EXPECT_FALSE(Dialog(WM_PAINT));
    EXPECT_FALSE(Dialog(WM_HSCROLL));
    EXPECT_FALSE(std::filesystem::exists(IniPath()));
}

}  // namespace
