// The password prompt over a protected saver and the notice after a wrong password, driven
// in-process by scripted keys and mouse clicks on the virtual clock.
#include <gtest/gtest.h>

#include <string>

#include "case_name.h"
#include "dialog_driver.h"
#include "module.h"
#include "password/prompt.h"
#include "password/verify_password.h"
#include "resources/module_resources.h"

namespace glimra::testing {
namespace {

// LookForNotice tells the notice from the prompt by this text, so a change of wording in the
// dialog has to be made here as well.
const char NoticeText[] = "Incorrect password;\n\nCheck your screen saver password and try again.";

// A window in the place of the saver: the prompt's owner.
class PromptFixture {
public:
    // The owner window gets the same size as the virtual screen, as a running saver would have.
    explicit PromptFixture(TestPlatformOptions options = {})
        : tp_(options), saver_(OpenOwner(tp_, "", WS_EX_TOPMOST, options.width, options.height)) {}

    // Protection on, with the stored form of `password` (none: no password entry).
    void Protect(const char* password, const std::string& storedSuffix = "") {
        // The switch is written in every case. A null password leaves out the whole [ScreenSaver]
        // section, while an empty one still writes a Password entry. The suffix is added after the
        // encoding, so it reaches the file exactly as given.
        std::string ini = "[Screen Saver.Glimra]\nPWProtected=1\n";
        if (password != nullptr) {
            ini += "[ScreenSaver]\nPassword=" + StoredForm(password) + storedSuffix + "\n";
        }
        WriteControlIni(tp_, ini);
    }

    // The platform must stay declared before the window: members are initialised in this order,
    // and OpenOwner needs a finished platform.
    TestPlatform tp_;
    HWND saver_ = 0;
};

class PromptTest : public ::testing::Test, public PromptFixture {};

// What a probe saw of the notice.
struct NoticeSeen {
    // All fields start out false or empty, so a probe that finds no notice, or never runs, leaves
    // a result that fails each check for one.
    bool shown = false;
    bool handIcon = false;
    std::string caption;
    bool placedByTemplate = false;
    bool okDrawn = false;
};

// The notice is the active window, over the prompt, while it is open.
NoticeSeen LookForNotice(HWND saver) {
    // Meant to be called from a probe, while VerifyPassword is still waiting inside its dialog.
    // Called after that, it would find the saver active and report nothing shown.
    NoticeSeen seen;
    HWND active = GetActiveWindow();
    if (active == 0 || active == saver || !HasChildText(active, NoticeText)) return seen;
    seen.shown = true;
    // LoadIcon hands out a shared handle for a system icon, so comparing handles is enough to tell
    // which icon the control holds.
    seen.handIcon = SendDlgItemMessage(active, 108, STM_GETICON, 0, 0) ==
                    static_cast<LRESULT>(LoadIcon(0, IDI_HAND()));
    seen.caption = TextOf(active);
    // Placed by its template, its client area (8, 16) dialog units into the prompt's.
    HWND prompt = GetWindow(active, GW_OWNER);
    POINT origin{0, 0};
    ClientToScreen(prompt, &origin);
    POINT at{0, 0};
    ClientToScreen(active, &at);
    // Dialog units turn into pixels as x * base width / 4 and y * base height / 8. With a font
    // base of 6 by 13 that is 8 * 6 / 4 = 12 and 16 * 13 / 8 = 26, the two offsets tested here.
    seen.placedByTemplate = at.x == origin.x + 12 && at.y == origin.y + 26;
    // Its OK button is on the screen: the button face differs from the notice's own.
    auto button = ScreenPixels(WindowRect(GetDlgItem(active, IDOK)));
    // One pixel of the notice's own background, taken at (2, 90) in its client area, serves as the
    // reference colour.
    auto face = ScreenPixels(RECT{static_cast<INT16>(at.x + 2), static_cast<INT16>(at.y + 90),
                                  static_cast<INT16>(at.x + 3), static_cast<INT16>(at.y + 91)});
    // Runs only if the sample gave exactly one pixel of three bytes. A single button pixel of
    // another colour is enough to count the button as drawn.
    for (size_t i = 0; i + 3 <= button.size() && face.size() == 3; i += 3) {
        if (button[i] != face[0] || button[i + 1] != face[1] || button[i + 2] != face[2]) {
            seen.okDrawn = true;
        }
    }
    return seen;
}

// One password set, one text typed, and the value VerifyPassword must return: 1 when the saver may
// end, 0 when it goes on.
struct TypedCase {
    const char* name;
    const char* password;  // what was set; nullptr: no password entry
    const char* storedSuffix;
    const char* typed;  // nullptr: nothing typed
    WORD answer;
};

class PromptAnswerTest : public ::testing::TestWithParam<TypedCase>, public PromptFixture {};

TEST_P(PromptAnswerTest, TheRightPasswordEndsTheSaverAndAWrongOneShowsTheNotice) {
    const TypedCase& c = GetParam();
    Protect(c.password, c.storedSuffix);
    std::string before = ReadControlIni(tp_);
    std::string script = c.typed != nullptr ? std::string("100 type ") + c.typed + "\n" : "";
    ScheduleScript(tp_, script + "200 key Return\n400 key Return\n");
    Probes probes(tp_);
    bool promptOpen = false;
    probes.at(150, [&] { promptOpen = GetActiveWindow() != saver_; });
    NoticeSeen notice;
    // A right password ends the prompt at 200, leaving no loop to look for a notice at 300
    // unless one opened.
    auto lookForNotice = [&] { notice = LookForNotice(saver_); };
    if (c.answer == 1) probes.atIfStillOpen(300, lookForNotice);
    else probes.at(300, lookForNotice);

    EXPECT_EQ(VerifyPassword(saver_), c.answer);
    EXPECT_TRUE(promptOpen) << "the prompt was not the active window while typed into";
    if (c.answer == 1) {
        EXPECT_FALSE(notice.shown);
        EXPECT_EQ(tp_.now(), 200u) << "the prompt ends on the Return that confirms it";
    } else {
        EXPECT_TRUE(notice.shown);
        EXPECT_TRUE(notice.handIcon);
        EXPECT_EQ(notice.caption, PromptCaption);
        EXPECT_TRUE(notice.placedByTemplate);
        EXPECT_TRUE(notice.okDrawn) << "the notice's OK button is not on the screen";
        EXPECT_EQ(tp_.now(), 400u) << "the prompt ends with the notice's OK";
    }
    // The prompt writes nothing, least of all what was typed.
    EXPECT_EQ(ReadControlIni(tp_), before);
    EXPECT_TRUE(IsWindowEnabled(saver_));
    EXPECT_EQ(GetActiveWindow(), saver_);
}

INSTANTIATE_TEST_SUITE_P(
    Passwords, PromptAnswerTest,
    ::testing::Values(
        TypedCase{"Right", "secret", "", "secret", 1},
        TypedCase{"RightInCapitals", "secret", "", "SECRET", 1},
        TypedCase{"RightInMixedCase", "secret", "", "sEcReT", 1},
        TypedCase{"SetInOtherCase", "SeCrEt", "", "secret", 1},
        TypedCase{"WithBlanksAndSymbols", "a b=c[d]", "", "A B=C[D]", 1},
        TypedCase{"OneCharacterWrong", "secret", "", "secrex", 0},
        TypedCase{"Prefix", "secret", "", "secre", 0},
        TypedCase{"Longer", "secret", "", "secrets", 0},
        TypedCase{"NothingTyped", "secret", "", nullptr, 0},
        // Protection without a password: only the empty entry is right.
        TypedCase{"NoPasswordNothingTyped", nullptr, "", nullptr, 1},
        TypedCase{"NoPasswordSomethingTyped", nullptr, "", "x", 0},
        TypedCase{"EmptyStoredNothingTyped", "", "", nullptr, 1},
        // The box takes 20 characters; the 21st never reaches the comparison.
        TypedCase{"TwentyFirstCharacterIgnored", "abcdefghijklmnopqrst", "",
                  "abcdefghijklmnopqrstu", 1},
        // A longer stored value, from another program, counts by its first 20 characters.
        TypedCase{"StoredValueCutToTwenty", "abcdefghijklmnopqrst", "XYZ", "abcdefghijklmnopqrst",
                  1}),
    CaseName());

// The password "~" is stored as c, and "yd8" as c in single quotes, which this platform
// writes inside a pair of double quotes; an earlier writer stored it bare, as 'c'. Only
// the password that was set unlocks, whichever way its entry stands.
TEST(PromptEntries, OnlyThePasswordThatWasSetUnlocksWhicheverWayItsEntryStands) {
    ASSERT_EQ(StoredForm("~"), "c");
    ASSERT_EQ(StoredForm("yd8"), "'c'");
    struct Case {
        const char* why;
        const char* entry;  // the line's value, as it stands in the file
        const char* typed;
        WORD answer;
    };
    const Case cases[] = {
        {"the form of ~, typed ~", "c", "~", 1},
        {"the form of ~, typed the password whose form is it in quotes", "c", "yd8", 0},
        {"the form of yd8 as this platform writes it, typed yd8", "\"'c'\"", "yd8", 1},
        {"the form of yd8 as this platform writes it, typed ~", "\"'c'\"", "~", 0},
        {"the form of yd8 stored bare by an earlier writer, typed yd8", "'c'", "yd8", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        PromptFixture f;
        WriteControlIni(f.tp_, std::string("[Screen Saver.Glimra]\nPWProtected=1\n"
                                           "[ScreenSaver]\nPassword=") +
                                   c.entry + "\n");
        ScheduleScript(f.tp_,
                       std::string("100 type ") + c.typed + "\n200 key Return\n400 key Return\n");
        EXPECT_EQ(VerifyPassword(f.saver_), c.answer);
    }
}

TEST_F(PromptTest, NoticeClosesWithEscapeOrAClickOnOk) {
    Protect("secret");
    ScheduleScript(tp_, "100 type wrong\n200 key Return\n300 key Escape\n");
    Probes probes(tp_);
    // Escape closes the notice at 300 and the prompt ends with it, without a second key: the call
    // returns at that very time.
    EXPECT_EQ(VerifyPassword(saver_), 0);
    EXPECT_EQ(tp_.now(), 300u);

    // The second time, OK is clicked.
    ScheduleScript(tp_, "500 type wrong\n600 key Return\n");
    NoticeSeen notice;
    // Where OK lies is known only once the notice is open, so the probe at 700 measures the button
    // and schedules the click on its centre for 800. The clock runs on from the first prompt,
    // hence the later times.
    probes.at(700, [&] {
        notice = LookForNotice(saver_);
        RECT ok = WindowRect(GetDlgItem(GetActiveWindow(), IDOK));
        ScheduleScript(tp_, "800 move " + std::to_string((ok.left + ok.right) / 2) + " " +
                                std::to_string((ok.top + ok.bottom) / 2) + "\n800 click left\n");
    });
    EXPECT_EQ(VerifyPassword(saver_), 0);
    EXPECT_TRUE(notice.shown);
    EXPECT_EQ(tp_.now(), 800u);
}

TEST_F(PromptTest, OpensWithTheExclamationIconTheCaptionAndTheFocusInTheBox) {
    Protect("secret");
    ScheduleScript(tp_, "200 key Escape\n");
    Probes probes(tp_);
    probes.at(100, [&] {
        HWND prompt = GetActiveWindow();
        // The assertion leaves only the probe when it fails, not the test; the checks below would
        // mean nothing if the saver itself were still the active window.
        ASSERT_NE(prompt, saver_);
        EXPECT_EQ(GetWindow(prompt, GW_OWNER), saver_);
        EXPECT_EQ(TextOf(prompt), "KT Glimra");
        EXPECT_EQ(SendDlgItemMessage(prompt, 108, STM_GETICON, 0, 0),
                  static_cast<LRESULT>(LoadIcon(0, IDI_EXCLAMATION())));
        // Control 107 is the entry box. With the focus there, typing works without a click first.
        EXPECT_EQ(GetFocus(), GetDlgItem(prompt, 107));
        EXPECT_FALSE(IsWindowEnabled(saver_));
        // Greyed in the system menu, Close cannot be chosen there; PromptCommandTest covers the
        // command sent straight to the window.
        UINT close = GetMenuState(GetSystemMenu(prompt, FALSE), SC_CLOSE, MF_BYCOMMAND);
        EXPECT_TRUE(close & MF_GRAYED);
    });
    EXPECT_EQ(VerifyPassword(saver_), 0);
    EXPECT_EQ(tp_.now(), 200u);
}

TEST(PromptCaption, IsTheDisplayNameOfTheModuleDescription) {
    std::string description = ModuleDefinition.description;
    const std::string lead = "SCRNSAVE : ";
    // Asserted rather than expected, because the next line cuts off as many characters as the lead
    // has and would compare nonsense if it were absent.
    ASSERT_EQ(description.substr(0, lead.size()), lead);
    EXPECT_EQ(std::string(PromptCaption), description.substr(lead.size()));
}

TEST_F(PromptTest, CancelAndEscapeLetTheSaverGoOn) {
    Protect("secret");
    Probes probes(tp_);
    // Cancel is clicked with the right password in the box: it still does not count.
    ScheduleScript(tp_, "100 type secret\n");
    // Runs between the typing at 100 and the click at 300, so the box already holds the right
    // password when Cancel is pressed.
    probes.at(200, [&] {
        RECT cancel = WindowRect(GetDlgItem(GetActiveWindow(), IDCANCEL));
        ScheduleScript(tp_, "300 move " + std::to_string((cancel.left + cancel.right) / 2) + " " +
                                std::to_string((cancel.top + cancel.bottom) / 2) +
                                "\n300 click left\n");
    });
    EXPECT_EQ(VerifyPassword(saver_), 0);
    EXPECT_EQ(tp_.now(), 300u);

    // The same again with Escape. This is a new prompt on the same clock, so its times follow the
    // 300 at which the first one ended.
    ScheduleScript(tp_, "400 type secret\n500 key Escape\n");
    EXPECT_EQ(VerifyPassword(saver_), 0);
    EXPECT_EQ(tp_.now(), 500u);
    EXPECT_EQ(GetActiveWindow(), saver_);
}

struct CommandCase {
    const char* name;
    WPARAM command;
};

class PromptCommandTest : public ::testing::TestWithParam<CommandCase>, public PromptFixture {};

TEST_P(PromptCommandTest, SystemCommandsLeaveThePromptOpen) {
    Protect("secret");
    Probes probes(tp_);
    HWND prompt = 0;
    probes.at(100, [&] {
        prompt = GetActiveWindow();
        // SendMessage returns only after the prompt has dealt with the command. The probe at 150
        // then looks again, in case the prompt closes a little later.
        SendMessage(prompt, WM_SYSCOMMAND, GetParam().command, 0);
    });
    probes.at(150, [&] {
        EXPECT_TRUE(IsWindow(prompt));
        EXPECT_TRUE(IsWindowVisible(prompt));
        EXPECT_EQ(GetActiveWindow(), prompt);
    });
    ScheduleScript(tp_, "200 type secret\n300 key Return\n");
    // The right password must still be accepted afterwards, which shows that the prompt is not
    // just visible but working.
    EXPECT_EQ(VerifyPassword(saver_), 1);
    EXPECT_EQ(tp_.now(), 300u);
}

INSTANTIATE_TEST_SUITE_P(Commands, PromptCommandTest,
                         ::testing::Values(CommandCase{"Close", SC_CLOSE},
                                           CommandCase{"TaskList", SC_TASKLIST},
                                           CommandCase{"HotKey", SC_HOTKEY},
                                           CommandCase{"NextWindow", SC_NEXTWINDOW},
                                           CommandCase{"PrevWindow", SC_PREVWINDOW}),
                         CaseName());

TEST_F(PromptTest, AltF4DoesNothing) {
    Protect("secret");
    Probes probes(tp_);
    HWND prompt = 0;
    // The handle is kept from before Alt+F4, so the probe at 200 checks for this same window and
    // not for a new one in its place.
    probes.at(50, [&] { prompt = GetActiveWindow(); });
    ScheduleScript(tp_, "100 key Alt+F4\n300 type secret\n400 key Return\n");
    probes.at(200, [&] {
        EXPECT_TRUE(IsWindow(prompt));
        EXPECT_EQ(GetActiveWindow(), prompt);
    });
    EXPECT_EQ(VerifyPassword(saver_), 1);
    EXPECT_EQ(tp_.now(), 400u);
}

TEST_F(PromptTest, KeepsTheActivationFromOtherWindows) {
    Protect("secret");
    // A window without an owner, which the modal prompt does not disable: only the saver, as its
    // owner, is disabled.
    HWND other = CreateWindow(PlainClass(tp_.instance()), "other", WS_POPUP | WS_VISIBLE, 0, 0, 50,
                              50, 0, 0, tp_.instance(), nullptr);
    Probes probes(tp_);
    probes.at(100, [&] {
        HWND prompt = GetActiveWindow();
        // The prompt must have the activation back by the time this call returns, as the next line
        // asks for it at once.
        SetActiveWindow(other);
        EXPECT_EQ(GetActiveWindow(), prompt);
    });
    ScheduleScript(tp_, "200 type secret\n300 key Return\n");
    EXPECT_EQ(VerifyPassword(saver_), 1);
}

TEST_F(PromptTest, WhenThePromptCannotBeMadeTheSaverGoesOn) {
    Protect("secret");
    for (Service service : {Service::MakeProcInstance, Service::DialogBox}) {
        // Arms a failure for one service in each round: first the step that makes the dialog
        // procedure's instance, then the opening of the dialog itself.
        tp_.failures().failNext(service);
        EXPECT_EQ(VerifyPassword(saver_), 0);
        EXPECT_EQ(tp_.now(), 0u) << "no prompt waited for input";
        // An owner left disabled after a failed opening would leave the saver deaf to keys and
        // mouse.
        EXPECT_TRUE(IsWindowEnabled(saver_));
    }
}

TEST_F(PromptTest, WhenTheNoticeCannotBeMadeAWrongPasswordEndsThePromptAtOnce) {
    Protect("secret");
    // The prompt's procedure instance is made; the notice's fails.
    tp_.failures().failNext(Service::MakeProcInstance, 1, 1);
    ScheduleScript(tp_, "100 type wrong\n200 key Return\n");
    Probes probes(tp_);
    EXPECT_EQ(VerifyPassword(saver_), 0);
    // With no notice to wait for, the prompt ends on the Return that confirmed the wrong password.
    // The result is still 0, so a failed notice never lets anyone past.
    EXPECT_EQ(tp_.now(), 200u);
    EXPECT_EQ(GetActiveWindow(), saver_);
    // And the next time all is well again.
    ScheduleScript(tp_, "300 type secret\n400 key Return\n");
    // The failure was used up by the first notice, so this prompt opens and takes the right
    // password as usual.
    EXPECT_EQ(VerifyPassword(saver_), 1);
}

struct ScreenCase {
    const char* name;
    int width;
    int height;
};

// Does not derive from PromptFixture as the other classes do: the screen size comes from the
// test's parameter, so the fixture is built in the test's body with its options filled in.
class PromptCentringTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(PromptCentringTest, OpensCentredOnTheScreen) {
    TestPlatformOptions options;
    options.width = GetParam().width;
    options.height = GetParam().height;
    PromptFixture f(options);
    f.Protect("secret");
    ScheduleScript(f.tp_, "200 key Escape\n");
    Probes probes(f.tp_);
    probes.at(100, [&] {
        RECT r = WindowRect(GetActiveWindow());
        int w = r.right - r.left;
        int h = r.bottom - r.top;
        // Wider than the 160 pixels of the smallest screen, so that case really has a prompt too
        // big to fit.
        EXPECT_GT(w, 170);
        // Each half is rounded down by itself, which can differ by a pixel from halving the
        // difference: on 640, a width of 251 gives 320 - 125 = 195, where (640 - 251) / 2 is 194.
        // On the 160 wide screen the result is negative, and the prompt must not be pushed back
        // inside.
        EXPECT_EQ(r.left, options.width / 2 - w / 2);
        EXPECT_EQ(r.top, options.height / 2 - h / 2);
    });
    EXPECT_EQ(VerifyPassword(f.saver_), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, PromptCentringTest,
                         ::testing::Values(ScreenCase{"Vga", 640, 480},
                                           ScreenCase{"Svga", 800, 600},
                                           ScreenCase{"Xga", 1024, 768},
                                           ScreenCase{"OddSizes", 1001, 767},
                                           // Smaller than the prompt: it overhangs all round.
                                           ScreenCase{"Tiny", 160, 100}),
                         CaseName());

}  // namespace
}  // namespace glimra::testing
