// A wrong password leaves no copy of itself in memory once it has been compared: while the
// notice says it was wrong, and when the next prompt opens, neither a live block nor any
// block freed since it was typed holds it.
#include <gtest/gtest.h>

#include "dialog_driver.h"
#include "heap_watch.h"
#include "module.h"
#include "password/change_password.h"
#include "password/password_state.h"
#include "password/verify_password.h"

namespace glimra::testing {
namespace {

// Typed key by key from the stack: a script's text would leave the password in the heap
// before the box ever saw it.
void TypeKeys(TestPlatform& tp, std::uint32_t at, const char* text) {
    for (const char* c = text; *c != '\0'; ++c) {
        auto character = static_cast<unsigned char>(*c);
        tp.scheduleAt(at, KeyDown(KeyOf(character), character));
        tp.scheduleAt(at, KeyUp(KeyOf(character)));
    }
}

TEST(PromptMemory, AWrongPasswordIsGoneWhenTheNextPromptOpens) {
    TestPlatform tp;
    HWND saver = OpenOwner(tp, "", WS_EX_TOPMOST, 640, 480);
    WriteControlIni(tp, "[Screen Saver.Glimra]\nPWProtected=1\n[ScreenSaver]\nPassword=" +
                            StoredForm("secret") + "\n");

    const char wrong[] = "Kq7Zx4WpRt9Ym2Vb6Nc3";
    TypeKeys(tp, 100, wrong);
    ScheduleScript(tp, "200 key Return\n300 key Return\n500 key Escape\n");
    Probes probes(tp);
    int liveUnderNotice = -1;
    BOOL noticeWasOpen = FALSE;
    probes.at(250, [&] {
        noticeWasOpen = NoticeOpen;
        liveUnderNotice = HeapWatch::get().liveHolding();
    });
    int liveHolding = -1;
    int freedHolding = -1;
    probes.at(400, [&] {
        liveHolding = HeapWatch::get().liveHolding();
        freedHolding = HeapWatch::get().freedHolding();
    });
    HeapWatch::get().watch(wrong);

    EXPECT_EQ(VerifyPassword(saver), 0) << "the wrong password was taken";
    EXPECT_EQ(VerifyPassword(saver), 0) << "the second prompt was not cancelled";
    HeapWatch::get().stop();
    EXPECT_TRUE(noticeWasOpen);
    EXPECT_EQ(liveUnderNotice, 0) << "a live block holds the wrong password under the notice";
    EXPECT_EQ(liveHolding, 0) << "a live block holds the wrong password";
    EXPECT_EQ(freedHolding, 0) << "a freed block held the wrong password";
}

// The change-password dialog says so in a box when the old password is wrong or the new
// ones differ; what was typed is gone before the box opens.
TEST(PromptMemory, TheChangePasswordBoxesAreEmptiedBeforeTheirMessageOpens) {
    struct Case {
        const char* why;
        const char* old;
        const char* retyped;
        const char* secret;  // what no block may hold while the message is open
    };
    const Case cases[] = {
        {"a wrong old password", "Kq7Zx4WpRt9Ym2Vb6Nc3", "Mn5Bv8Cx2ZLk", "Kq7Zx4WpRt9Ym2Vb6Nc3"},
        {"new passwords that differ", "secret", "Mn5Bv8Cx2ZLk", "Mn5Bv8Cx2ZLk"},
        {"new passwords that differ, the new one", "secret", "Mn5Bv8Cx2ZLk", "Pz4Wq9Hs6Jd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TestPlatform tp;
        HWND setup = OpenOwner(tp, "setup", 0, 640, 480);
        WriteControlIni(tp, "[ScreenSaver]\nPassword=" + StoredForm("secret") + "\n");
        TypeKeys(tp, 100, c.old);
        ScheduleScript(tp, "150 key Tab\n");
        TypeKeys(tp, 200, "Pz4Wq9Hs6Jd");
        ScheduleScript(tp, "250 key Tab\n");
        TypeKeys(tp, 300, c.retyped);
        ScheduleScript(tp, "400 key Return\n500 key Return\n600 key Escape\n");
        Probes probes(tp);
        int liveUnderMessage = -1;
        bool messageOpen = false;
        probes.at(450, [&] {
            messageOpen = GetDlgItem(GetActiveWindow(), IDC_OLD_PASSWORD) == 0;
            liveUnderMessage = HeapWatch::get().liveHolding();
        });
        HeapWatch::get().watch(c.secret);
        EXPECT_EQ(DialogBox(tp.instance(), MAKEINTRESOURCE(IDD_CHANGE_PASSWORD), setup,
                            DLGCHANGEPASSWORD),
                  0);
        HeapWatch::get().stop();
        EXPECT_TRUE(messageOpen);
        EXPECT_EQ(liveUnderMessage, 0) << "a live block holds it under the message";
    }
}

}  // namespace
}  // namespace glimra::testing
