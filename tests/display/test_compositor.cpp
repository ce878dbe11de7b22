// What the platform pushes to its backend: the top-level windows' places, order, titles and
// state whenever they change, and, when the backend takes a frame, either the composed
// screen or each window's own pixels, with the box that changed and the system palette.
#include <gtest/gtest.h>

#include <memory>

#include "../gdi/window_fixture.h"
#include "display/compositor.h"
#include "test_platform.h"
#include "user/user_system.h"

namespace glimra {
namespace {

using testing::MakePopup;
using testing::TestPlatform;

// Offers frames from a small 64 x 48 platform to a backend that writes down what it is given. Each
// test creates windows, draws, moves or hides them, then makes one offer, which empties the
// records first so that they hold that offer's pushes alone. Window lists land in one record and
// frames in another, with id 0 for the composed screen and a window's id when windows are shown
// apart. Versions are compared between offers to tell drawn pixels from a mere change of box or
// palette. The last test feeds a second receiver between two offers.
struct Shown {
    std::uint32_t id = 0;  // 0: the composed screen
    Rect changed;
    std::uint64_t version = 0;
    bool palette = false;
    int width = 0;
};

// Agrees to every frame, so an offer is not held back by pacing, and leaves input empty. The flag
// given at construction decides whether the platform calls showScreen or showWindow.
class RecordingBackend final : public Backend {
public:
    explicit RecordingBackend(bool apart) : apart_(apart) {}
    int screenWidth() const override { return 64; }
    int screenHeight() const override { return 48; }
    void collectInput(std::uint32_t, InputSink&) override {}
    bool wantsFrame(FrameMoment) const override { return true; }
    bool showsWindowsApart() const override { return apart_; }
    void windowsChanged(const std::vector<WindowView>& windows) override {
        told.push_back(windows);
    }
    void showScreen(const PixelFrame& f) override {
        shown.push_back({0, f.changed, f.version, f.palette != nullptr, f.pixels->width()});
    }
    void showWindow(std::uint32_t id, const PixelFrame& f) override {
        shown.push_back({id, f.changed, f.version, f.palette != nullptr, f.pixels->width()});
    }

    std::vector<std::vector<WindowView>> told;
    std::vector<Shown> shown;

private:
    bool apart_;
};

// Members are initialised in the order they are declared, so `test` must stay first: the two
// pointers are taken from it.
struct OfferingPlatform {
    explicit OfferingPlatform(bool apart, int colors = 256)
        : test(std::make_unique<RecordingBackend>(apart), {.colors = colors}),
          backend(&test.backend<RecordingBackend>()),
          platform(&test.platform()) {}
    // One offer, with what it pushed alone in the records.
    void offer() {
        backend->told.clear();
        backend->shown.clear();
        // The window views are collected afresh for each offer, so changes made since the last one
        // are in them.
        platform->compositor().offer(FrameMoment::BeforeSleep, platform->user().windowViews());
    }
    TestPlatform test;
    RecordingBackend* backend;
    Platform* platform;
};

TEST(Compositor, WindowsAreToldBottomToTopWithOwnerTitlePlaceAndStateOnlyWhenTheyChange) {
    OfferingPlatform p(false);
    HWND owner = MakePopup(4, 6, 30, 20);
    SetWindowText(owner, "Owner");
    HWND owned = CreateWindowEx(0, "GdiTestBlack", "Owned", WS_POPUP | WS_VISIBLE, 10, 12, 16, 8,
                                owner, 0, Platform::current().moduleInstance(), nullptr);
    ASSERT_NE(owned, 0);
    // Activating the owned window and disabling its owner gives the pair opposite states, as under
    // a modal dialog, so swapped entries would show.
    SetActiveWindow(owned);
    EnableWindow(owner, FALSE);
    p.offer();
    ASSERT_EQ(p.backend->told.size(), 1u);
    const std::vector<WindowView>& views = p.backend->told.front();
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0].id, owner);
    EXPECT_EQ(views[0].title, "Owner");
    // A place is left, top, right, bottom: a width of 30 from 4 ends at 34, a height of 20 from 6
    // at 26.
    EXPECT_EQ(views[0].place, (Rect{4, 6, 34, 26}));
    EXPECT_FALSE(views[0].enabled);
    EXPECT_FALSE(views[0].active);
    EXPECT_EQ(views[1].id, owned);
    EXPECT_EQ(views[1].owner, owner);
    EXPECT_EQ(views[1].place, (Rect{10, 12, 26, 20}));
    EXPECT_TRUE(views[1].enabled);
    EXPECT_TRUE(views[1].active);

    p.offer();
    EXPECT_TRUE(p.backend->told.empty()) << "nothing changed";

    // Hidden, a window is no longer told of; moved, its new place is.
    ShowWindow(owned, SW_HIDE);
    MoveWindow(owner, 20, 2, 30, 20, TRUE);
    p.offer();
    // Two changes before one offer arrive as a single new list.
    ASSERT_EQ(p.backend->told.size(), 1u);
    ASSERT_EQ(p.backend->told.front().size(), 1u);
    EXPECT_EQ(p.backend->told.front()[0].place, (Rect{20, 2, 50, 22}));
}

TEST(Compositor, TheComposedScreenComesWithTheBoxDrawnIntoAndTheWholeAfterALayoutChange) {
    OfferingPlatform p(false);
    HWND left = MakePopup(2, 2, 10, 10);
    MakePopup(30, 20, 12, 8);
    p.offer();
    ASSERT_EQ(p.backend->shown.size(), 1u);
    // The first offer covers the whole screen, which uses up the initial change; later boxes then
    // show only what followed.
    EXPECT_EQ(p.backend->shown[0].changed, (Rect{0, 0, 64, 48})) << "the windows appeared";
    EXPECT_TRUE(p.backend->shown[0].palette);
    const std::uint64_t first = p.backend->shown[0].version;

    // Drawing reaches no further than the window it is drawn into.
    HDC dc = GetDC(left);
    PatBlt(dc, 1, 1, 3, 3, WHITENESS);
    p.offer();
    ASSERT_EQ(p.backend->shown.size(), 1u);
    // The box is the whole window, from (2, 2) to (12, 12), although only 3 x 3 pixels were
    // painted.
    EXPECT_EQ(p.backend->shown[0].changed, (Rect{2, 2, 12, 12}));
    EXPECT_NE(p.backend->shown[0].version, first);
    const std::uint64_t drawn = p.backend->shown[0].version;

    // A palette step changes colours only: no pixel box, the same pixels.
    LOGPALETTE lp{0x300, 1, {{5, 5, 5, PC_RESERVED}}};
    HPALETTE palette = CreatePalette(&lp);
    // The palette must be selected before RealizePalette, which works on the one the context
    // holds; AnimatePalette then alters the realised entry, here red from 5 to 6.
    SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
    PALETTEENTRY next{6, 5, 5, PC_RESERVED};
    AnimatePalette(palette, 0, 1, &next);
    p.offer();
    ASSERT_EQ(p.backend->shown.size(), 1u);
    EXPECT_TRUE(p.backend->shown[0].changed.empty());
    // An equal version tells the backend that the pixels are the same, so the palette alone
    // accounts for the new picture.
    EXPECT_EQ(p.backend->shown[0].version, drawn);
    ReleaseDC(left, dc);

    MoveWindow(left, 3, 2, 10, 10, TRUE);
    p.offer();
    ASSERT_FALSE(p.backend->shown.empty());
    // The move also uncovers ground where the window stood, so the change is not limited to the
    // window's new place.
    EXPECT_EQ(p.backend->shown.back().changed, (Rect{0, 0, 64, 48}));
}

TEST(Compositor, ApartEachWindowComesWithItsOwnPixelsAndItsOwnBox) {
    // With 16777216 colours the frames carry no palette, unlike the 256-colour default of the
    // other tests.
    OfferingPlatform p(true, 16777216);
    HWND a = MakePopup(2, 2, 10, 10);
    HWND b = MakePopup(30, 20, 12, 8);
    p.offer();
    ASSERT_EQ(p.backend->shown.size(), 2u);
    EXPECT_EQ(p.backend->shown[0].id, a);
    // The width is the window's own 10 and not the screen's 64.
    EXPECT_EQ(p.backend->shown[0].width, 10);
    EXPECT_EQ(p.backend->shown[1].id, b);
    EXPECT_FALSE(p.backend->shown[1].palette) << "no palette device";
    const std::uint64_t aBefore = p.backend->shown[0].version;
    const std::uint64_t bBefore = p.backend->shown[1].version;

    HDC dc = GetDC(b);
    PatBlt(dc, 0, 0, 2, 2, WHITENESS);
    ReleaseDC(b, dc);
    p.offer();
    // Both windows are pushed again though one is unchanged; its old version and empty box say
    // that there is nothing to redraw.
    ASSERT_EQ(p.backend->shown.size(), 2u);
    EXPECT_EQ(p.backend->shown[0].version, aBefore) << "nothing was drawn into the first";
    EXPECT_TRUE(p.backend->shown[0].changed.empty());
    EXPECT_NE(p.backend->shown[1].version, bBefore);
    // The box counts from the window's own corner, so it starts at (0, 0) and not at the screen
    // position (30, 20).
    EXPECT_EQ(p.backend->shown[1].changed, (Rect{0, 0, 12, 8})) << "in the window's own pixels";

    DestroyWindow(a);
    p.offer();
    ASSERT_EQ(p.backend->shown.size(), 1u);
    EXPECT_EQ(p.backend->shown[0].id, b);
}

// A recording's sink, fed the same composed screen as the backend.
struct KeptFrame final : FrameSink {
    void takeFrame(const PixelFrame& frame) override {
        ++frames;
        changed = frame.changed;
        version = frame.version;
        palette = frame.palette != nullptr;
        topLeft = frame.pixels->at(2, 2);
    }
    int frames = 0;
    Rect changed;
    std::uint64_t version = 0;
    bool palette = false;
    Pixel topLeft = 0;
};

TEST(Compositor, ASinkIsFedTheWholeScreenWithoutTakingTheBackendsChangeFromIt) {
    OfferingPlatform p(false);
    HWND w = MakePopup(2, 2, 10, 10);
    // Takes the change caused by the window's appearance out of the way, so the last offer reports
    // the drawing alone.
    p.offer();
    HDC dc = GetDC(w);
    PatBlt(dc, 0, 0, 3, 3, WHITENESS);
    ReleaseDC(w, dc);

    KeptFrame sink;
    // Feeding must not use up the change that is still due to the backend; the offer after it
    // checks this.
    p.platform->compositor().feed(sink);
    EXPECT_EQ(sink.frames, 1);
    EXPECT_EQ(sink.changed, (Rect{0, 0, 64, 48})) << "a sink always gets the whole screen";
    EXPECT_TRUE(sink.palette);
    // Whiteness fills with slot 255, the static white of the 256-colour palette.
    EXPECT_EQ(sink.topLeft, 255u) << "what was drawn is in it";

    // The backend hears of the same drawing all the same, in the same composition.
    p.offer();
    ASSERT_EQ(p.backend->shown.size(), 1u);
    EXPECT_EQ(p.backend->shown[0].changed, (Rect{2, 2, 12, 12}));
    // Equal versions show that the offer reused the picture made for the sink, with nothing drawn
    // in between.
    EXPECT_EQ(p.backend->shown[0].version, sink.version);
}

}  // namespace
}  // namespace glimra
