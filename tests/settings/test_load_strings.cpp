// The module's text buffers, filled from its own string table through the platform.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "module.h"
#include "settings/settings.h"
#include "shell/shell_state.h"
#include "test_platform.h"

namespace {

using glimra::testing::TestPlatform;

// `size` is the whole buffer including the terminator, so a text can have at most size - 1
// characters.
struct BufferCase {
    UINT id;
    const char* name;
    char* buffer;
    std::size_t size;
    const char* text;
};

// The ids run from 1000 without gaps, and CutsLongerTextsToTheBuffer derives a letter from each. A
// new row needs its true array size here and a matching sizeof check below.
const BufferCase Buffers[] = {
    {1000, "PWProtectedKey", PWProtectedKey, 22, "PWProtected"},
    {1001, "IniFileName", IniFileName, 13, "control.ini"},
    {1002, "PasswordSection", PasswordSection, 22, "ScreenSaver"},
    {1003, "PasswordKey", PasswordKey, 16, "Password"},
    {1004, "PasswordMismatchText", PasswordMismatchText, 255,
     "The values for New Password and Retype New Password do not match.\n\nTry again."},
    {1005, "ChangePasswordCaption", ChangePasswordCaption, 30, "Change Password"},
    {1006, "OldPasswordWrongText", OldPasswordWrongText, 255,
     "The value for Old Password is not correct.\n\nCheck your screen-saver password, and then "
     "try again."},
    {1007, "SettingsSection", SettingsSection, 40, "Screen Saver.Glimra"},
    {1008, "HelpNoMemoryText", HelpNoMemoryText, 255,
     "Not enough memory to start Help.\n\nQuit one or more applications to increase available "
     "memory, and then try again."},
    {1009, "HelpFileName", HelpFileName, 13, "control.hlp"},
};

TEST(LoadStrings, FillsEveryBufferWithItsTextFromTheModule) {
    TestPlatform tp;
    // LoadStrings takes its texts from the module named by ModuleInstance, so this has to be set
    // first.
    ModuleInstance = tp.instance();
    LoadStrings();
    for (const BufferCase& c : Buffers) {
        EXPECT_STREQ(c.buffer, c.text) << c.name;
    }
    // The table holds plain pointers, which have lost the array bounds. These checks tie its size
    // column to the real arrays.
    EXPECT_EQ(sizeof(PWProtectedKey), 22u);
    EXPECT_EQ(sizeof(IniFileName), 13u);
    EXPECT_EQ(sizeof(PasswordSection), 22u);
    EXPECT_EQ(sizeof(PasswordKey), 16u);
    EXPECT_EQ(sizeof(PasswordMismatchText), 255u);
    EXPECT_EQ(sizeof(ChangePasswordCaption), 30u);
    EXPECT_EQ(sizeof(OldPasswordWrongText), 255u);
    EXPECT_EQ(sizeof(SettingsSection), 40u);
    EXPECT_EQ(sizeof(HelpNoMemoryText), 255u);
    EXPECT_EQ(sizeof(HelpFileName), 13u);
}

TEST(LoadStrings, CutsLongerTextsToTheBuffer) {
    TestPlatform tp;
    // A module whose every string is longer than any buffer, each of its own letter.
    std::vector<std::string> texts;
    // These entries point into the strings of `texts`, so `texts` is completed first and both
    // vectors must stay alive and unchanged while the texts are loaded.
    std::vector<STRINGRESOURCE> strings;
    // 300 characters exceed the largest buffer, 255. Id 1000 gets 'a' and id 1009 gets 'j', so a
    // text that lands in the wrong buffer shows up.
    for (const BufferCase& c : Buffers) texts.push_back(std::string(300, char('a' + c.id - 1000)));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        strings.push_back({Buffers[i].id, texts[i].c_str()});
    }
    // A copy of the module's resources with only the string table exchanged, leaving the shared
    // ModuleResources as it was.
    MODULERESOURCES longTexts = ModuleResources;
    longTexts.strings = strings.data();
    longTexts.stringCount = static_cast<int>(strings.size());
    ModuleInstance = tp.platform().loadModule(longTexts);

    LoadStrings();
    for (const BufferCase& c : Buffers) {
        // One place goes to the terminator: IniFileName with its 13 bytes must hold exactly 12
        // times 'b'.
        EXPECT_EQ(std::string(c.buffer), std::string(c.size - 1, char('a' + c.id - 1000)))
            << c.name;
    }
}

}  // namespace
