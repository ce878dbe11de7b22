// Whole runs of the binary with password protection: scripted keys over the running saver,
// snapshots of what the screen shows, and whether the saver ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "case_name.h"
#include "password/password.h"
#include "png_read.h"
#include "run_binary.h"
#include "test_platform.h"

namespace glimra::testing {
namespace {

// EncodePassword works in place on a C string, so the text is first lengthened by
// PasswordBufferSize zero bytes, which give it both a terminator and room. Returning through
// c_str() drops the padding again, as the copy stops at the first zero byte.
std::string StoredFormOf(std::string typed) {
    typed.resize(typed.size() + PasswordBufferSize);
    EncodePassword(typed.data());
    return typed.c_str();
}

// A half-open rectangle: right and bottom lie one past the last pixel. It starts inside out, so
// the first pixel taken in by min and max sets all four sides; pixel (5, 7) alone gives 5, 7, 6,
// 8. Until then right stays -1, which is what empty() tests, and contains() is false everywhere.
struct Box {
    int left = 1 << 30;
    int top = 1 << 30;
    int right = -1;
    int bottom = -1;
    bool empty() const { return right < 0; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// Where two pictures of the same size differ.
Box Differences(const PngImage& a, const PngImage& b) {
    Box box;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            // Three bytes a pixel, row after row without padding: in a picture 640 wide, pixel (2,
            // 1) starts at (640 + 2) * 3 = 1926. The size of `a` drives the loops and the index
            // for both pictures, so `b` must not be smaller.
            size_t at = (static_cast<size_t>(y) * a.width + x) * 3;
            if (a.rgb[at] == b.rgb[at] && a.rgb[at + 1] == b.rgb[at + 1] &&
                a.rgb[at + 2] == b.rgb[at + 2]) {
                continue;
            }
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x + 1);
            box.bottom = std::max(box.bottom, y + 1);
        }
    }
    return box;
}

// Stops at the first differing colour byte outside the box. An empty box shuts nothing out, so the
// whole picture is then compared.
bool DiffersOutside(const PngImage& a, const PngImage& b, const Box& box) {
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (box.contains(x, y)) continue;
            size_t at = (static_cast<size_t>(y) * a.width + x) * 3;
            for (int c = 0; c < 3; ++c) {
                if (a.rgb[at + c] != b.rgb[at + c]) return true;
            }
        }
    }
    return false;
}

class PasswordRun : public ::testing::Test {
protected:
    void Configure(const std::string& ini) {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before a run reads it. Each call replaces the whole file.
        std::ofstream(config_.path() / "control.ini", std::ios::binary) << ini;
    }
    void Protect(const std::string& password) {
        Configure("[Screen Saver.Glimra]\nPWProtected=1\n[ScreenSaver]\nPassword=" +
                  StoredFormOf(password) + "\n");
    }

    // Runs the saver with a script; the snapshots land in a folder named `name`.
    RunResult Run(const std::string& name, const std::string& script, const std::string& at) {
        // The name keeps the runs of one test apart. A second run under the same name would share
        // the folder, and Has() could then find a snapshot left by the first.
        auto file = files_.path() / (name + ".txt");
        std::ofstream(file) << script;
        std::filesystem::create_directories(files_.path() / name);
        return RunGlimra({"--display=headless", "--config-dir=" + config_.path().string(),
                          "--script=" + file.string(), "--record=" + Shots(name).string(),
                          "--at=" + at, "/s"});
    }
    std::filesystem::path Shots(const std::string& name) const { return files_.path() / name; }
    // A snapshot's file is named after its time. A missing file is how the tests see that the
    // saver had ended before that time came.
    bool Has(const std::string& name, int time) const {
        return std::filesystem::exists(Shots(name) / (std::to_string(time) + ".png"));
    }
    PngImage Shot(const std::string& name, int time) const {
        return ReadPng(Shots(name) / (std::to_string(time) + ".png"));
    }

    // Every run in a test reads the same configuration folder, so a Protect() before the first run
    // holds for the later ones too.
    TempDir config_;
    TempDir files_;
};

TEST_F(PasswordRun, APromptOverTheMovingSaverThatUncoversItIntact) {
    Protect("secret");
    // The same saver without any key, to compare with.
    ASSERT_EQ(Run("alone", "", "1500,1800,2600").exitCode, 0);
    // The key at 1000 opens the prompt and Escape closes it at 2000, so the snapshots at 1500 and
    // 1800 show it and the one at 2600 does not.
    RunResult result = Run("prompt", "1000 key a\n2000 key Escape\n", "1500,1800,2600");
    ASSERT_EQ(result.exitCode, 0) << result.err;

    PngImage alone = Shot("alone", 1500);
    PngImage prompt = Shot("prompt", 1500);
    // Both runs draw the same picture at the same time, so what differs is the prompt itself.
    Box box = Differences(alone, prompt);
    ASSERT_FALSE(box.empty()) << "no prompt on the screen";
    // For a centred box, left + right equals the width of the screen. The sum doubles any shift,
    // so a tolerance of 2 allows one pixel: on 640, a box from 201 to 441 gives 642 and just
    // passes.
    EXPECT_LE(std::abs(box.left + box.right - alone.width), 2) << box.left << ".." << box.right;
    EXPECT_LE(std::abs(box.top + box.bottom - alone.height), 2) << box.top << ".." << box.bottom;
    EXPECT_GT(box.right - box.left, 200);
    EXPECT_LT(box.right - box.left, alone.width / 2);

    // Behind the prompt the fractal's colours keep moving.
    EXPECT_TRUE(DiffersOutside(prompt, Shot("prompt", 1800), box));
    // Once Escape has closed it, the saver is as it would have been without it.
    EXPECT_TRUE(Differences(Shot("alone", 2600), Shot("prompt", 2600)).empty());
}

struct RightCase {
    const char* name;
    const char* typed;
};

class RightPasswordRun : public PasswordRun, public ::testing::WithParamInterface<RightCase> {};

TEST_P(RightPasswordRun, EndsTheSaverWithExitCodeZero) {
    Protect("Secret");
    // The prompt opens at 500 and is confirmed at 900. The snapshot at 800 proves that typing
    // alone does not end the saver, the missing one at 1200 that Return does.
    RunResult result =
        Run("right", std::string("500 key a\n700 type ") + GetParam().typed + "\n900 key Return\n",
            "800,1200");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(Has("right", 800));
    EXPECT_FALSE(Has("right", 1200)) << "the saver should have ended at 900";
}

INSTANTIATE_TEST_SUITE_P(LetterCase, RightPasswordRun,
                         ::testing::Values(RightCase{"AsSet", "Secret"},
                                           RightCase{"Lower", "secret"},
                                           RightCase{"Upper", "SECRET"},
                                           RightCase{"Mixed", "sEcReT"}),
                         CaseName());

TEST_F(PasswordRun, AWrongPasswordShowsTheNoticeAndTheNextKeyAFreshPrompt) {
    Protect("secret");
    // The unprotected view of the same moments: 650 falls while the prompt is open, 800 while the
    // notice is, and 1100 after both have closed.
    ASSERT_EQ(Run("alone", "", "650,800,1100").exitCode, 0);
    // A fresh prompt is empty: were "wrong" still in it, "secret" would not end the saver.
    RunResult result = Run("wrong",
                           "500 key a\n600 type wrong\n700 key Return\n1000 key Return\n"
                           "1200 key b\n1300 type secret\n1400 key Return\n",
                           "650,800,1100,1600");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The notice stands over the prompt, placed from it and reaching past its right edge.
    Box prompt = Differences(Shot("alone", 650), Shot("wrong", 650));
    // This box spans every change at 800, the prompt's as well as the notice's. Its right edge can
    // pass the prompt's only if something new is drawn there.
    Box notice = Differences(Shot("alone", 800), Shot("wrong", 800));
    ASSERT_FALSE(prompt.empty());
    EXPECT_GT(notice.right, prompt.right);
    EXPECT_GT(notice.bottom, prompt.top);
    // After its OK both are gone and the saver runs on, intact.
    EXPECT_TRUE(Differences(Shot("alone", 1100), Shot("wrong", 1100)).empty());
    EXPECT_FALSE(Has("wrong", 1600));
}

TEST_F(PasswordRun, EscapeAndCancelLetTheSaverRunOnAndAltF4DoesNothing) {
    Protect("secret");
    ASSERT_EQ(Run("alone", "", "700,900").exitCode, 0);
    RunResult result = Run("keys",
                           "500 key a\n600 key Alt+F4\n800 key Escape\n1000 key b\n"
                           "1100 type secret\n1200 key Return\n",
                           "700,900,1500");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Taken between Alt+F4 at 600 and Escape at 800, so a difference means that the prompt
    // outlived Alt+F4.
    EXPECT_FALSE(Differences(Shot("alone", 700), Shot("keys", 700)).empty())
        << "Alt+F4 closed the prompt";
    EXPECT_TRUE(Differences(Shot("alone", 900), Shot("keys", 900)).empty());
    // The second prompt, opened at 1000, still takes the password: Return at 1200 ends the saver
    // before the snapshot at 1500.
    EXPECT_FALSE(Has("keys", 1500));
}

struct OffCase {
    const char* name;
    const char* ini;  // nullptr: no file
};

class UnprotectedRun : public PasswordRun, public ::testing::WithParamInterface<OffCase> {};

TEST_P(UnprotectedRun, AKeyEndsTheSaverAtOnce) {
    // With nullptr no control.ini is written at all, which is a different case from a file that
    // lacks the switch.
    if (GetParam().ini != nullptr) Configure(GetParam().ini);
    RunResult result = Run("off", "500 key a\n", "400,600");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(Has("off", 400));
    // No password is typed here, so the key at 500 must have ended the saver by itself.
    EXPECT_FALSE(Has("off", 600));
}

// Two of the cases store a password but have the switch missing or at 0: a password entry alone
// must not bring up the prompt.
INSTANTIATE_TEST_SUITE_P(Settings, UnprotectedRun,
                         ::testing::Values(OffCase{"NoFile", nullptr},
                                           OffCase{"SwitchMissing",
                                                   "[ScreenSaver]\nPassword=ABC\n"},
                                           OffCase{"SwitchOff",
                                                   "[Screen Saver.Glimra]\nPWProtected=0\n"
                                                   "[ScreenSaver]\nPassword=ABC\n"}),
                         CaseName());

}  // namespace
}  // namespace glimra::testing
