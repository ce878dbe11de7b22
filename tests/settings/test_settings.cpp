// Reading and writing the eight settings through the platform's initialisation-file
// service, on real files in the test's own config folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "case_name.h"
#include "settings/settings.h"
#include "shell/shell_state.h"
#include "test_platform.h"

namespace {

using glimra::testing::TestPlatform;

// The rows below and Read fill this by position, so the order of the fields matters.
struct Values {
    INT16 roughness, speed, gradient, imageDuration, paletteDuration, effect, pwProtected, shifted;
};

// What ReadSettings must deliver for keys that are absent from the file.
constexpr Values Defaults{50, 30, 30, 30, 15, 4, 0, 1};

// Gives each test its own platform and folder. LoadStrings has to run before any setting is read
// or written, since it supplies the file name and section name that the tests pass on.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        ModuleInstance = tp_.instance();
        LoadStrings();
    }
    std::filesystem::path IniPath() const { return tp_.configDir() / "control.ini"; }
    // Binary mode keeps the line ends as given, so the tests can tell "\n" from "\r\n".
    void WriteIni(const std::string& text) { std::ofstream(IniPath(), std::ios::binary) << text; }
    // The file once this process's edits are written out.
    std::string ReadIni() const {
        // With null for section, key and value, this call flushes cached edits instead of writing
        // an entry. Without it the stream below could still see the old text.
        WritePrivateProfileString(nullptr, nullptr, nullptr, IniFileName);
        std::ifstream in(IniPath(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // ReadSettings leaves its results in globals; they are copied out in the field order of
    // Values.
    static Values Read() {
        ReadSettings();
        return {ImageParams.Roughness, ImageParams.Speed,
                ImageParams.Gradient,  ImageParams.ImageDuration,
                PaletteDuration,       Effect,
                PWProtected,           Shifted};
    }

    TestPlatform tp_;
};

// Comparing field by field makes a failure name the setting that differs.
void ExpectValues(const Values& got, const Values& want) {
    EXPECT_EQ(got.roughness, want.roughness);
    EXPECT_EQ(got.speed, want.speed);
    EXPECT_EQ(got.gradient, want.gradient);
    EXPECT_EQ(got.imageDuration, want.imageDuration);
    EXPECT_EQ(got.paletteDuration, want.paletteDuration);
    EXPECT_EQ(got.effect, want.effect);
    EXPECT_EQ(got.pwProtected, want.pwProtected);
    EXPECT_EQ(got.shifted, want.shifted);
}

struct ReadCase {
    const char* name;
    const char* ini;  // nullptr: no file
    Values values;
};

class ReadSettingsCase : public SettingsFile, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadSettingsCase, ReadsEachKeyOrItsDefaultAndPassesValuesOnUnchanged) {
    // A null text writes nothing, so that case starts without a file; an existing file that lacks
    // the section is a separate case.
    if (GetParam().ini != nullptr) WriteIni(GetParam().ini);
    ExpectValues(Read(), GetParam().values);
}

// A key that is present but holds no number reads as 0, not as its default: "abc", an empty value
// and "- 3" all give 0, while "12abc" gives 12. Larger numbers wrap to 16 bits: 32768 becomes
// -32768, 65535 becomes -1, and 70000 becomes 70000 - 65536 = 4464. Section and key names match in
// any case, and blanks around them are ignored.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadSettingsCase,
    ::testing::Values(
        ReadCase{"NoFile", nullptr, Defaults},
        ReadCase{"NoSection",
                 "[ScreenSaver]\r\nPassword=ABC\r\n[Screen Saver.Other]\r\nRoughness=10\r\n"
                 "Effect=0\r\n",
                 Defaults},
        ReadCase{
            "OnlyEffectZero", "[Screen Saver.Glimra]\nEffect=0\n", {50, 30, 30, 30, 15, 0, 0, 1}},
        ReadCase{"AllEight",
                 "[Screen Saver.Glimra]\nRoughness=100\nSpeed=1\nGradient=12\nImageDuration=600\n"
                 "PaletteDuration=1\nEffect=2\nPWProtected=1\nShifted=0\n",
                 {100, 1, 12, 600, 1, 2, 1, 0}},
        ReadCase{"HandEditedWithBlanksAndOtherCase",
                 "; edited by hand\n[ screen saver.GLIMRA ]\n  roughness =  75  \n"
                 "SPEED= +9\n\tgradient\t=\t3\t\npwprotected = 1\n",
                 {75, 9, 3, 30, 15, 4, 1, 1}},
        // Out of every range, yet passed on: the dialog and the image code deal with them.
        ReadCase{"ZeroAndNegative",
                 "[Screen Saver.Glimra]\nRoughness=0\nSpeed=-5\nGradient=0\nImageDuration=0\n"
                 "Effect=-1\nShifted=7\n",
                 {0, -5, 0, 0, 15, -1, 0, 7}},
        ReadCase{"Wrapped",
                 "[Screen Saver.Glimra]\nRoughness=32768\nImageDuration=65535\n"
                 "PaletteDuration=70000\n",
                 {-32768, 30, 30, -1, 4464, 4, 0, 1}},
        ReadCase{"NotNumbers",
                 "[Screen Saver.Glimra]\nRoughness=abc\nSpeed=12abc\nGradient=\nEffect=- 3\n",
                 {0, 12, 0, 30, 15, 0, 0, 1}}),
    glimra::testing::CaseName());

// `text` is the 16-bit pattern of `value` written without a sign, so -1 appears as 65535.
struct WriteCase {
    const char* name;
    INT16 value;
    const char* text;
};

class WriteSettingIntCase : public SettingsFile, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(WriteSettingIntCase, WritesUnsignedDecimalAndReadsBackTheSameValue) {
    // There is no file yet, so this write must create both the file and the section.
    WriteSettingInt(IniFileName, SettingsSection, "ImageDuration", GetParam().value);
    EXPECT_EQ(ReadIni(),
              std::string("[Screen Saver.Glimra]\nImageDuration=") + GetParam().text + "\n");
    // The reader's wrap undoes the unsigned form: 65535 in the file comes back as -1.
    EXPECT_EQ(Read().imageDuration, GetParam().value);
}

// 32767 and -32768 are the two ends of INT16, where the written number passes from 32767 to 32768.
INSTANTIATE_TEST_SUITE_P(Values, WriteSettingIntCase,
                         ::testing::Values(WriteCase{"SixHundred", 600, "600"},
                                           WriteCase{"Zero", 0, "0"},
                                           WriteCase{"Largest", 32767, "32767"},
                                           WriteCase{"MinusOne", -1, "65535"},
                                           WriteCase{"Smallest", -32768, "32768"}),
                         glimra::testing::CaseName());

// The comment, the "\r\n" line ends, the SAVED_0 line and the other section must survive both
// writes.
TEST_F(SettingsFile, WriteSettingIntReplacesOnlyItsOwnValue) {
    WriteIni(
        "; comment\r\n[Screen Saver.Glimra]\r\nRoughness=50\r\nImageDuration=30\r\n"
        "SAVED_0=x\r\n[ScreenSaver]\r\nPassword=ABC\r\n");
    // An existing key is changed where it stands.
    WriteSettingInt(IniFileName, SettingsSection, "ImageDuration", 600);
    // A new key goes to the end of its own section, here after SAVED_0 and before [ScreenSaver],
    // not to the end of the file.
    WriteSettingInt(IniFileName, SettingsSection, "Effect", 0);
    EXPECT_EQ(ReadIni(),
              "; comment\r\n[Screen Saver.Glimra]\r\nRoughness=50\r\nImageDuration=600\r\n"
              "SAVED_0=x\r\nEffect=0\r\n[ScreenSaver]\r\nPassword=ABC\r\n");
}

}  // namespace
