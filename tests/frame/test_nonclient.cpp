// The frame of captioned and bordered windows: insets, hit tests, the caption's look.
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "frame_fixture.h"
#include "gdi/gdi.h"
#include "runtime/recording/png_writer.h"
#include "user/window_tree.h"

namespace glimra::testing {
namespace {

class NonClient : public FrameTest {};

struct InsetCase {
    const char* name;
    DWORD style;
    DWORD exStyle;
    int left, top, right, bottom;
};

TEST_F(NonClient, StylesGiveTheirFrameInsets) {
    const InsetCase cases[] = {
        {"plain popup", WS_POPUP, 0, 0, 0, 0, 0},
        {"border", WS_POPUP | WS_BORDER, 0, 1, 1, 1, 1},
        {"caption", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 1, 20, 1, 1},
        {"dialog frame", WS_POPUP | WS_DLGFRAME, 0, 4, 4, 4, 4},
        {"modal caption", WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME, 4, 23, 4, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND w = CreateWindowEx(c.exStyle, "Logged", "t", c.style | WS_VISIBLE, 50, 60, 200, 100, 0,
                                0, instance(), nullptr);
        ASSERT_NE(w, 0);
        RECT client;
        GetClientRect(w, &client);
        POINT origin{0, 0};
        ClientToScreen(w, &origin);
        EXPECT_EQ(origin, Point(50 + c.left, 60 + c.top));
        EXPECT_EQ(client, Rect(0, 0, 200 - c.left - c.right, 100 - c.top - c.bottom));
        DestroyWindow(w);
    }
    // A child keeps its whole area as client area, whatever its styles.
    HWND parent = popup(0, 0, 300, 300);
    HWND c = CreateWindowEx(0, "Logged", "", WS_CHILD | WS_VISIBLE | WS_CAPTION, 10, 10, 100, 50,
                            parent, 1, instance(), nullptr);
    RECT client;
    GetClientRect(c, &client);
    EXPECT_EQ(client, Rect(0, 0, 100, 50));
}

TEST_F(NonClient, HitTestsNameTheFramesParts) {
    HWND w = CreateWindowEx(WS_EX_DLGMODALFRAME, "Logged", "t",
                            WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 100, 80, 240, 160, 0,
                            0, instance(), nullptr);
    HWND bare =
        CreateWindowEx(WS_EX_DLGMODALFRAME, "Logged", "t", WS_POPUP | WS_CAPTION | WS_VISIBLE, 400,
                       80, 100, 100, 0, 0, instance(), nullptr);
    struct HitCase {
        HWND window;
        int x, y;
        int code;
    };
    const HitCase cases[] = {
        {w, 100 + 4 + 5, 80 + 4 + 5, HTSYSMENU},   // the box at the caption's left
        {w, 100 + 4 + 18, 80 + 4 + 5, HTCAPTION},  // just right of the box
        {w, 100 + 200, 80 + 10, HTCAPTION},
        {w, 100 + 120, 80 + 23, HTCLIENT},  // the client's first row
        {w, 100 + 1, 80 + 100, HTBORDER},
        {w, 100 + 120, 80 + 158, HTBORDER},
        {w, 99, 80 + 100, HTNOWHERE},
        {bare, 400 + 4 + 5, 80 + 4 + 5, HTCAPTION},  // no system menu, no box
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(SendMessage(c.window, WM_NCHITTEST, 0,
                              MAKELPARAM(static_cast<WORD>(c.x), static_cast<WORD>(c.y))),
                  c.code);
    }
    // What the cursor finds over the caption is the window itself.
    EXPECT_EQ(WindowFromPoint(POINT{200, 90}), w);
}

COLORREF FramePixel(HWND window, int x, int y) {
    HDC dc = GetWindowDC(window);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return c;
}

TEST_F(NonClient, CaptionShowsTheActivationAndTheTitle) {
    HWND w = CreateWindowEx(WS_EX_DLGMODALFRAME, "Logged", "Caption look",
                            WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 100, 80, 240, 120, 0,
                            0, instance(), nullptr);
    ASSERT_EQ(GetActiveWindow(), w);
    // A point of the band away from the title, the outer line, the modal frame, the box.
    EXPECT_EQ(FramePixel(w, 232, 8), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(FramePixel(w, 0, 60), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(FramePixel(w, 2, 60), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(FramePixel(w, 5, 5), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(FramePixel(w, 120, 22), GetSysColor(COLOR_WINDOWFRAME));  // the line under the band

    // The title is drawn in the caption text colour somewhere in the middle of the band.
    auto titlePixels = [&](COLORREF colour) {
        int n = 0;
        for (int x = 30; x < 220; ++x)
            for (int y = 5; y < 21; ++y) n += FramePixel(w, x, y) == colour;
        return n;
    };
    EXPECT_GT(titlePixels(GetSysColor(COLOR_CAPTIONTEXT)), 20);

    HWND other = popup(400, 300, 100, 100);
    ASSERT_EQ(GetActiveWindow(), other);
    EXPECT_EQ(FramePixel(w, 232, 8), GetSysColor(COLOR_INACTIVECAPTION));
    EXPECT_EQ(FramePixel(w, 2, 60), GetSysColor(COLOR_INACTIVECAPTION));

    // A new title shows at once.
    SetActiveWindow(w);
    int before = titlePixels(GetSysColor(COLOR_CAPTIONTEXT));
    SetWindowText(w, "A much longer caption text");
    EXPECT_GT(titlePixels(GetSysColor(COLOR_CAPTIONTEXT)), before);
}

TEST_F(NonClient, ClickOnTheSystemBoxOpensTheMenuAndAPressOutsideClosesIt) {
    HWND w = framed();
    log_.clear();
    // The click opens the menu; the press far away dismisses it without a command.
    clickAt(105, 85);
    clickAt(600, 450);
    drain();
    auto trace = log_.trace(w, {WM_NCLBUTTONDOWN, WM_SYSCOMMAND});
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[0], "WM_NCLBUTTONDOWN");
    EXPECT_EQ(log_.of(w, WM_SYSCOMMAND).front().wParam, SC_MOUSEMENU);
    EXPECT_EQ(GetActiveWindow(), w);
    EXPECT_EQ(Platform::current().user().tree().zOrder().size(), 1u);  // the popup is gone
}

TEST_F(NonClient, SnapshotOfACaptionedDialogFrame) {
    HWND inactive = CreateWindowEx(WS_EX_DLGMODALFRAME, "Logged", "Inactive window",
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 20, 20, 260,
                                   120, 0, 0, instance(), nullptr);
    HWND active = CreateWindowEx(WS_EX_DLGMODALFRAME, "Logged", "Screen Saver Password",
                                 WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 120, 90, 300, 150,
                                 0, 0, instance(), nullptr);
    ASSERT_NE(inactive, 0);
    ASSERT_EQ(GetActiveWindow(), active);
    // The client areas are the windows' own to paint: white here.
    for (HWND w : {inactive, active}) {
        HDC dc = GetDC(w);
        RECT r;
        GetClientRect(w, &r);
        FillRect(dc, &r, GetStockObject(WHITE_BRUSH));
        ReleaseDC(w, dc);
    }
    Screen& screen = Platform::current().gdi().screen();
    std::vector<std::uint8_t> rgb;
    screen.toRgb(rgb);
    // The active caption's band over the inactive window's frame.
    auto at = [&](int x, int y) {
        std::size_t i = (static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)) * 3;
        return RGB(rgb[i], rgb[i + 1], rgb[i + 2]);
    };
    EXPECT_EQ(at(120 + 290, 90 + 8), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(at(20 + 250, 20 + 8), GetSysColor(COLOR_INACTIVECAPTION));
    if (const char* dir = std::getenv("GLIMRA_FRAME_PICTURE")) {
        WritePngFile(std::filesystem::path(dir) / "frame.png", 640, 480, rgb);
    }
}

}  // namespace
}  // namespace glimra::testing
