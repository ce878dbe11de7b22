// The canvas: its geometry, the DIB header and colour table, the blit, and what the saver
// does when the canvas or the palette cannot be had.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "image/canvas.h"
#include "image/generator.h"
#include "palette/palette_animator.h"
#include "saver_harness.h"

namespace glimra::testing {
namespace {

// Checks the saver's canvas through the globals that opening the saver window fills in, such as
// CanvasBits, RowStride and CanvasHeader. Each test builds a SaverRun, opens a window and then
// compares those globals, or the composed screen, with values worked out beforehand. The failure
// tests must arm the refused service between those two steps, because the canvas and palette are
// requested while the window is being made. They then run the virtual clock on and count the heap
// blocks left alive.
std::uint32_t Le32(const BYTE* p) {
    // Each byte is widened to unsigned before its shift: as a promoted int, a top byte of 128 or
    // more shifted by 24 would run into the sign bit.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Le16(const BYTE* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// Compares palette indices, not colours: on the 256-colour display index 0 is the system palette's
// black. An empty screen also counts as black.
bool AllBlack(const std::vector<Pixel>& screen) {
    return std::all_of(screen.begin(), screen.end(), [](Pixel p) { return p == 0; });
}

// The expected size follows from stride = width rounded up to a multiple of 4, and bytes = stride
// x (height + 3). For 642x480 that is 644 x 483 = 311,052; for 1x1 it is 4 x 4 = 16.
struct GeometryCase {
    int width;
    int height;
    WORD stride;
    DWORD bytes;
};

void PrintTo(const GeometryCase& c, std::ostream* out) { *out << c.width << "x" << c.height; }

class CanvasGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(CanvasGeometry, RowsAreWholeMultiplesOfFourWithThreeSpareRows) {
    const GeometryCase& c = GetParam();
    // The screen never goes below 640x480, even for a 1x1 canvas; the window alone takes the size
    // under test.
    SaverRun run(ScreenSize(std::max(c.width, 640), std::max(c.height, 480)));
    ASSERT_NE(run.startSized(c.width, c.height), 0);
    EXPECT_EQ(ImageParams.CanvasWidth, c.width);
    EXPECT_EQ(ImageParams.CanvasHeight, c.height);
    EXPECT_EQ(RowStride, c.stride);
    EXPECT_EQ(CanvasBytes, c.bytes);
    // One block of exactly that size, locked once for the canvas's lifetime.
    EXPECT_EQ(run.kernel().globalHeap().size(CanvasMemory), c.bytes);
    EXPECT_EQ(run.kernel().globalHeap().lockCount(CanvasMemory), 1);
    // Locking again must give the address already in use. This comes after the count check because
    // it takes a lock itself.
    EXPECT_EQ(CanvasBits, run.kernel().globalHeap().lock(CanvasMemory));
    EXPECT_TRUE(run.end());
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, CanvasGeometry,
    ::testing::Values(GeometryCase{640, 480, 640, 309'120}, GeometryCase{642, 480, 644, 311'052},
                      GeometryCase{800, 600, 800, 482'400}, GeometryCase{1024, 768, 1024, 789'504},
                      GeometryCase{643, 2, 644, 3'220}, GeometryCase{1, 1, 4, 16}),
    [](const auto& testCase) {
        return std::to_string(testCase.param.width) + "x" + std::to_string(testCase.param.height);
    });

TEST(CanvasHeader, HoldsTheHeaderThenTheIndexTableThenZeros) {
    SaverRun run(ScreenSize(640, 480));
    ASSERT_NE(run.start(), 0);
    ASSERT_NE(CanvasHeader, nullptr);
    // 1064 is the 40-byte header plus room for 256 four-byte entries. Only 235 two-byte palette
    // indices are filled in, so bytes 510 to 1063 must stay zero.
    EXPECT_EQ(run.kernel().localHeap().size(CanvasHeader), 1064);
    const BYTE* b = reinterpret_cast<const BYTE*>(CanvasHeader);

    EXPECT_EQ(Le32(b + 0), 40u);    // biSize
    EXPECT_EQ(Le32(b + 4), 640u);   // biWidth
    EXPECT_EQ(Le32(b + 8), 480u);   // biHeight: positive, bottom-up
    EXPECT_EQ(Le16(b + 12), 1);     // biPlanes
    EXPECT_EQ(Le16(b + 14), 8);     // biBitCount
    EXPECT_EQ(Le32(b + 16), 0u);    // biCompression
    EXPECT_EQ(Le32(b + 20), 0u);    // biSizeImage
    EXPECT_EQ(Le32(b + 24), 0u);    // biXPelsPerMeter
    EXPECT_EQ(Le32(b + 28), 0u);    // biYPelsPerMeter
    EXPECT_EQ(Le32(b + 32), 235u);  // biClrUsed
    EXPECT_EQ(Le32(b + 36), 0u);    // biClrImportant
    for (int i = 0; i < 235; ++i) ASSERT_EQ(Le16(b + 40 + 2 * i), i) << "entry " << i;
    for (int i = 40 + 2 * 235; i < 1064; ++i) ASSERT_EQ(b[i], 0) << "byte " << i;
    // The table is a pointer into the header's own block, not a separate allocation.
    EXPECT_EQ(reinterpret_cast<const BYTE*>(PaletteIndexTable), b + 40);
}

TEST(CanvasBlit, ShowsRowZeroAtTheBottomAndEveryColumnInPlace) {
    // 642 leaves two padding bytes in each row of 644, while 640 leaves none, so a blit that
    // confused width with stride would fail on the first.
    for (int width : {642, 640}) {
        SCOPED_TRACE(width);
        const int height = 5;
        SaverRun run(ScreenSize(width, height));
        ASSERT_NE(run.start(), 0);
        // Since 235 = 5 x 47, the five visible rows start at 0, 47, 94, 141 and 188, so a flipped
        // or shifted row shows up. Canvas row 1, column 0 holds 47 and must appear in screen row 5
        // - 1 - 1 = 3. The three spare rows are filled as well.
        for (int y = 0; y < height + 3; ++y)
            for (int x = 0; x < RowStride; ++x)
                CanvasBits[y * RowStride + x] = static_cast<BYTE>((x + 47 * y) % 235);
        BlitCanvas();
        std::vector<BYTE> canvas = SaverRun::canvas();
        EXPECT_TRUE(ScreenShows(run.screen(), canvas, width, height, RowStride));
        EXPECT_TRUE(run.end());
    }
}

// ---- failures ----

// How many memory blocks a palette animator holds, found on a DC of the desktop: the
// canvas's own requests come after those.
std::size_t AnimatorBlocks(Kernel& kernel) {
    HDC dc = GetDC(0);
    std::size_t before = kernel.liveGlobalBlocks();
    PaletteAnimator* animator = CreateAnimator(dc);
    // Counted while the animator is still alive, so only blocks it keeps are included, not ones it
    // frees during creation.
    std::size_t held = kernel.liveGlobalBlocks() - before;
    DestroyAnimator(animator);
    ReleaseDC(0, dc);
    return held;
}

struct AllocationCase {
    const char* name;
    Service service;
    bool afterAnimator;  // the animator makes requests of this kind first
};

void PrintTo(const AllocationCase& c, std::ostream* out) { *out << c.name; }

class CanvasAllocationFailure : public ::testing::TestWithParam<AllocationCase> {};

// The saver then stays black, the palette goes on ticking, nothing grows and nothing is
// lost when it ends.
TEST_P(CanvasAllocationFailure, LeavesABlackSaverThatEndsCleanly) {
    const AllocationCase& c = GetParam();
    SaverRun run(ScreenSize(64, 48));
    // The trial animator has to come and go before the failure is armed, or it would use up the
    // refusal meant for the canvas.
    int skip = c.afterAnimator ? static_cast<int>(AnimatorBlocks(run.kernel())) : 0;
    run.test().failures().failNext(c.service, 1, skip);

    // The variable and the stderr capture must both be in place before the window is made, as the
    // message is expected during creation. The variable belongs to the whole process, so it is
    // removed again afterwards.
    setenv("GLIMRA_DEBUG", "1", 1);
    ::testing::internal::CaptureStderr();
    HWND window = run.start();
    std::string debug = ::testing::internal::GetCapturedStderr();
    unsetenv("GLIMRA_DEBUG");
    ASSERT_NE(window, 0);
    EXPECT_NE(debug.find("Could not allocate buffers"), std::string::npos) << debug;
    EXPECT_FALSE(CanvasReady);
    ASSERT_NE(Animator, nullptr);
    EXPECT_NE(FrameTimer, 0);

    // Kept so that a changed deadline after 3000 ticks proves the palette was still being stepped
    // without a canvas.
    DWORD paletteDue = Animator->TickDeadline;
    ASSERT_TRUE(run.runUntil(3000));
    EXPECT_NE(Animator->TickDeadline, paletteDue);
    EXPECT_TRUE(AllBlack(run.screen()));
    EXPECT_FALSE(FirstImageDone);
    // Whether a buffer exists depends on which request was refused. If there is one, it must be
    // all zero, without even the corner values that starting an image would write.
    if (CanvasBits != nullptr) {
        EXPECT_TRUE(
            std::all_of(CanvasBits, CanvasBits + CanvasBytes, [](BYTE v) { return v == 0; }));
    }

    EXPECT_TRUE(run.end());
    EXPECT_EQ(run.kernel().liveGlobalBlocks(), 0u);
    EXPECT_EQ(run.kernel().liveLocalBlocks(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, CanvasAllocationFailure,
    ::testing::Values(AllocationCase{"GlobalAlloc", Service::GlobalAlloc, true},
                      AllocationCase{"GlobalLock", Service::GlobalLock, true},
                      AllocationCase{"LocalAlloc", Service::LocalAlloc, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(MissingAnimator, SaverStaysBlackAndTakesNoCanvas) {
    SaverRun run(ScreenSize(64, 48));
    // Without a palette there is no animator, and the saver must then not ask for a canvas at all,
    // so both heaps are expected to be empty while the window is still open.
    run.test().failures().failAlways(Service::CreatePalette);
    ASSERT_NE(run.start(), 0);
    EXPECT_EQ(Animator, nullptr);
    EXPECT_FALSE(CanvasReady);
    EXPECT_EQ(CanvasMemory, 0);
    EXPECT_EQ(CanvasHeader, nullptr);
    EXPECT_EQ(run.kernel().liveGlobalBlocks(), 0u);
    EXPECT_EQ(run.kernel().liveLocalBlocks(), 0u);

    ASSERT_TRUE(run.runUntil(2500));
    EXPECT_TRUE(AllBlack(run.screen()));
    EXPECT_TRUE(run.end());
    EXPECT_EQ(run.kernel().liveGlobalBlocks(), 0u);
}

}  // namespace
}  // namespace glimra::testing
