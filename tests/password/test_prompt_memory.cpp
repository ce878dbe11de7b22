// A wrong password leaves no copy of itself in memory once its prompt has closed: when the
// next prompt opens, neither a live block nor any block freed since it was typed holds it.
#include <gtest/gtest.h>

#include "dialog_driver.h"
#include "heap_watch.h"
#include "module.h"
#include "password/verify_password.h"

namespace glimra::testing {
namespace {

TEST(PromptMemory, AWrongPasswordIsGoneWhenTheNextPromptOpens) {
    TestPlatform tp;
    HWND saver = OpenOwner(tp, "", WS_EX_TOPMOST, 640, 480);
    WriteControlIni(tp, "[Screen Saver.Glimra]\nPWProtected=1\n[ScreenSaver]\nPassword=" +
                            StoredForm("secret") + "\n");

    // Typed key by key from the stack: a script's text would leave the password in the
    // heap before the box ever saw it.
    const char wrong[] = "Kq7Zx4WpRt9Ym2Vb6Nc3";
    for (const char* c = wrong; *c != '\0'; ++c) {
        auto character = static_cast<unsigned char>(*c);
        tp.scheduleAt(100, KeyDown(KeyOf(character), character));
        tp.scheduleAt(100, KeyUp(KeyOf(character)));
    }
    ScheduleScript(tp, "200 key Return\n300 key Return\n500 key Escape\n");
    Probes probes(tp);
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
    EXPECT_EQ(liveHolding, 0) << "a live block holds the wrong password";
    EXPECT_EQ(freedHolding, 0) << "a freed block held the wrong password";
}

}  // namespace
}  // namespace glimra::testing
