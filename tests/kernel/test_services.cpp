// The tick counter, procedure instances, module look-ups and debug output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kernel/kernel.h"
#include "test_platform.h"
#include "win31.h"

namespace glimra {
namespace {

using testing::TestPlatform;

// Calls kernel services through their Windows entry points and checks the results against the
// state behind them: the virtual clock, the kernel's count of live procedure instances, and
// captured standard error. All but the debug output test first build a TestPlatform, which must
// outlive the calls. Failure injection is armed before the call it is meant to hit.
TEST(TickCountTest, ReadsTheVirtualClockAcrossTheWrap) {
    testing::TestPlatformOptions options;
    options.startTick = 0xFFFFFF00u;
    TestPlatform test(options);
    EXPECT_EQ(GetTickCount(), 0xFFFFFF00u);
    auto& clock = dynamic_cast<VirtualClock&>(test.platform().clock());
    // The target is numerically below the start, so the clock has to wrap: 0x100 ticks reach zero
    // and 0x10 more follow, 272 in all.
    clock.advanceTo(0x00000010u);
    EXPECT_EQ(GetTickCount(), 0x10u);
}

// The two procedures differ in their result, so calling an instance shows which one it leads to.
BOOL DialogA(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
BOOL DialogB(HWND, UINT, WPARAM, LPARAM) { return TRUE; }
void NeverMade() {}

TEST(ProcInstanceTest, CountsEveryInstanceUntilFreed) {
    TestPlatform test;
    Kernel& kernel = test.platform().kernel();
    FARPROC a = MakeProcInstance(AsFarProc(DialogA), test.instance());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(FromFarProc<DLGPROC>(a)(0, 0, 0, 0), FALSE);  // callable as the procedure
    // A second instance of the same procedure counts separately, so freeing `a` below still leaves
    // this one live.
    FARPROC again = MakeProcInstance(AsFarProc(DialogA), test.instance());
    FARPROC b = MakeProcInstance(AsFarProc(DialogB), test.instance());
    EXPECT_EQ(FromFarProc<DLGPROC>(b)(0, 0, 0, 0), TRUE);
    EXPECT_EQ(kernel.liveProcInstances(), 3u);

    FreeProcInstance(a);
    EXPECT_EQ(kernel.liveProcInstances(), 2u);
    FreeProcInstance(nullptr);
    // This function's address never came from MakeProcInstance, so freeing it must leave the count
    // alone, as null does.
    FreeProcInstance(NeverMade);
    EXPECT_EQ(kernel.liveProcInstances(), 2u);
    FreeProcInstance(again);
    FreeProcInstance(b);
    FreeProcInstance(b);  // once too often: nothing to free
    EXPECT_EQ(kernel.liveProcInstances(), 0u);
    EXPECT_EQ(MakeProcInstance(nullptr, test.instance()), nullptr);
    EXPECT_EQ(kernel.liveProcInstances(), 0u);
}

TEST(ProcInstanceTest, FailureSwitchGivesNullAndCountsNothing) {
    TestPlatform test;
    test.failures().failNext(Service::MakeProcInstance);
    EXPECT_EQ(MakeProcInstance(AsFarProc(DialogA), test.instance()), nullptr);
    EXPECT_EQ(test.platform().kernel().liveProcInstances(), 0u);
    // The armed failure is used up by one call; the same request now succeeds and is the first to
    // be counted.
    EXPECT_NE(MakeProcInstance(AsFarProc(DialogA), test.instance()), nullptr);
    EXPECT_EQ(test.platform().kernel().liveProcInstances(), 1u);
}

TEST(ProcAddressTest, NoModuleOffersAnyFunction) {
    TestPlatform test;
    EXPECT_EQ(GetProcAddress(0, "RegisterPenApp"), nullptr);
    EXPECT_EQ(GetProcAddress(test.instance(), "RegisterPenApp"), nullptr);
    // Here the name is the number 1 in the place of a pointer, so a look-up that read it as text
    // would touch an invalid address.
    EXPECT_EQ(GetProcAddress(0x1234, MAKEINTRESOURCE(1)), nullptr);
}

TEST(DebugOutputTest, WritesToStandardErrorOnlyWhenAskedFor) {
    struct Case {
        const char* setting;  // null: unset
        const char* text;
        std::string expected;
    };
    // An empty setting counts as unset, and any other value used here turns output on. A line end
    // is added only where the text lacks one, and an empty or null text writes nothing, not even
    // that line end.
    const Case cases[] = {
        {nullptr, "Could not allocate buffers", ""},
        {"", "Could not allocate buffers", ""},
        {"1", "Could not allocate buffers", "Could not allocate buffers\n"},
        {"yes", "two\nlines\n", "two\nlines\n"},
        {"1", "", ""},
        {"1", nullptr, ""},
    };
    for (const auto& c : cases) {
        // The variable changes between cases within one process, so a value remembered from the
        // first call would fail the later ones.
        if (c.setting == nullptr) ::unsetenv("GLIMRA_DEBUG");
        else ::setenv("GLIMRA_DEBUG", c.setting, 1);
        ::testing::internal::CaptureStderr();
        OutputDebugString(c.text);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.expected)
            << (c.setting ? c.setting : "unset");
    }
    ::unsetenv("GLIMRA_DEBUG");
}

}  // namespace
}  // namespace glimra
