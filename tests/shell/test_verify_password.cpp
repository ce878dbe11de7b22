// Whether the saver may end: read from the settings section of the real file at each call.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "case_name.h"
#include "password/verify_password.h"
#include "plain_class.h"
#include "settings/settings.h"
#include "shell/shell_state.h"
#include "test_platform.h"

namespace {

using glimra::testing::PlainClass;
using glimra::testing::TestPlatform;

// One row of the table below: the text put into control.ini and the value VerifyPassword must
// return for it, 1 for protection off and 0 for on.
struct ProtectionCase {
    const char* name;
    const char* ini;  // nullptr: no file at all
    WORD answer;
};

class VerifyPasswordTest : public ::testing::TestWithParam<ProtectionCase> {
protected:
    // ModuleInstance is a global that outlives the fixture, so it is pointed at this test's own
    // platform each time. A failed ASSERT_NE here makes gtest skip the test body.
    void SetUp() override {
        ModuleInstance = tp_.instance();
        LoadStrings();
        window_ = CreateWindow(PlainClass(tp_.instance()), "", WS_POPUP, 0, 0, 10, 10, 0, 0,
                               tp_.instance(), nullptr);
        ASSERT_NE(window_, 0);
    }
    // Opening the stream truncates the file, and the temporary closes it at the end of the
    // statement, so the whole text is written before VerifyPassword runs.
    void WriteIni(const std::string& text) {
        std::ofstream(tp_.configDir() / "control.ini", std::ios::binary) << text;
    }

    TestPlatform tp_;
    HWND window_ = 0;
};

TEST_P(VerifyPasswordTest, AnswersOneExactlyWhenProtectionIsOff) {
    if (GetParam().ini != nullptr) WriteIni(GetParam().ini);
    EXPECT_EQ(VerifyPassword(window_), GetParam().answer);
}

// 65536 is 0x10000, whose low 16 bits are all zero, so that row expects protection off, while 2
// stays nonzero and expects 0. A value that is no number is expected to count as off too.
INSTANTIATE_TEST_SUITE_P(
    Files, VerifyPasswordTest,
    ::testing::Values(
        ProtectionCase{"NoFile", nullptr, 1},
        ProtectionCase{"NoSection", "[ScreenSaver]\nPassword=X\n", 1},
        ProtectionCase{"NoKey", "[Screen Saver.Glimra]\nEffect=2\n", 1},
        ProtectionCase{"Off", "[Screen Saver.Glimra]\nPWProtected=0\n", 1},
        ProtectionCase{"On", "[Screen Saver.Glimra]\nPWProtected=1\n", 0},
        ProtectionCase{"AnyNonZero", "[Screen Saver.Glimra]\nPWProtected=2\n", 0},
        ProtectionCase{"OtherCaseAndBlanks", "[screen saver.glimra]\n  pwprotected =  1 \n", 0},
        ProtectionCase{"NotANumber", "[Screen Saver.Glimra]\nPWProtected=yes\n", 1},
        ProtectionCase{"WrapsToZero", "[Screen Saver.Glimra]\nPWProtected=65536\n", 1},
        // Another saver's section does not count.
        ProtectionCase{"OtherSaver", "[Screen Saver.Other]\nPWProtected=1\n", 1}),
    glimra::testing::CaseName());

TEST(VerifyPassword, ReadsTheFileAfreshAtEveryCall) {
    TestPlatform tp;
    ModuleInstance = tp.instance();
    LoadStrings();
    // The settings read into memory do not count, only the file.
    auto write = [&](const char* text) {
        std::ofstream(tp.configDir() / "control.ini", std::ios::binary) << text;
    };
    write("[Screen Saver.Glimra]\nPWProtected=0\n");
    ReadSettings();
    EXPECT_EQ(VerifyPassword(0), 1);
    // Only the file turns to 1 here. PWProtected still holds the 0 that ReadSettings loaded, so an
    // answer of 0 cannot come from memory.
    write("[Screen Saver.Glimra]\nPWProtected=1\n");
    EXPECT_EQ(PWProtected, 0);
    EXPECT_EQ(VerifyPassword(0), 0);
    // Going back to 0 shows that the previous answer is not kept either.
    write("[Screen Saver.Glimra]\nPWProtected=0\n");
    EXPECT_EQ(VerifyPassword(0), 1);
}

}  // namespace
