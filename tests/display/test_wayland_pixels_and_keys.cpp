// What the Wayland backend does without a compositor: the screen drawn into an output's
// buffer where the monitor layout puts it, and the compositor's keys read through the
// one key map the sdl backend uses too.
#include <gtest/gtest.h>

#ifdef GLIMRA_HAVE_WAYLAND
#include <xkbcommon/xkbcommon-keysyms.h>

#include <win31.h>

#include <cstring>
#include <vector>

#include "display/wayland/evdev_keys.h"
#include "display/wayland/picture_drawing.h"

namespace glimra {
namespace {

constexpr std::uint32_t Sentinel = 0x00ABCDEF;

// A slot frame whose every pixel differs from its neighbours, and made-up colours.
struct SlotFrame {
    SlotFrame(int w, int h) : width(w), height(h), slots(static_cast<std::size_t>(w * h)) {
        for (int i = 0; i < 256; ++i)
            colours.pixel[static_cast<std::size_t>(i)] = 0x00010307u * static_cast<unsigned>(i);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                slots[static_cast<std::size_t>(y * w + x)] =
                    static_cast<std::uint8_t>((x * 37 + y * 101) % 256);
    }
    FrameRows rows() const { return {slots.data(), width, width, height, true}; }
    std::uint32_t colour(int x, int y) const {
        return colours.pixel[slots[static_cast<std::size_t>(y * width + x)]];
    }
    int width;
    int height;
    std::vector<std::uint8_t> slots;
    SlotColours colours;
};

struct Buffer {
    Buffer(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), Sentinel) {}
    TargetRows rows() {
        return {reinterpret_cast<std::uint8_t*>(pixels.data()), width * 4, width, height};
    }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    int width;
    int height;
    std::vector<std::uint32_t> pixels;
};

struct DrawCase {
    const char* what;
    int screenWidth, screenHeight;
    int targetWidth, targetHeight;
    Viewport picture;  // in the target's pixels
    Rect changed;      // in the screen's
    bool borders;
};

// Every target pixel is the screen pixel the picture puts there when it was to be drawn,
// black outside the picture with the borders, and untouched otherwise.
TEST(WaylandPictureDrawing, EachTargetPixelIsItsScreenPixelOrBlackOrUntouched) {
    const DrawCase cases[] = {
        {"the screen pixel for pixel", 8, 6, 8, 6, Viewport(8, 6, 8, 6), {0, 0, 8, 6}, true},
        {"2 x 2 squares, centred, black bars",
         8,
         6,
         20,
         14,
         Viewport(8, 6, 20, 14),
         {0, 0, 8, 6},
         true},
        {"a changed part only, no bars", 8, 6, 16, 12, Viewport(8, 6, 16, 12), {2, 1, 5, 3}, false},
        {"the right half of a spanned screen",
         16,
         6,
         8,
         6,
         Viewport::placed(16, 6, -8, 0, 16, 6),
         {0, 0, 16, 6},
         true},
        {"a fit at no whole multiple, nearest pixels",
         8,
         6,
         13,
         9,
         Viewport(8, 6, 13, 9),
         {0, 0, 8, 6},
         true},
        {"a changed part at no whole multiple",
         8,
         6,
         13,
         9,
         Viewport(8, 6, 13, 9),
         {3, 2, 4, 3},
         false},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.what);
        const SlotFrame frame(c.screenWidth, c.screenHeight);
        Buffer target(c.targetWidth, c.targetHeight);
        const Rect damage = DrawPicture(frame.rows(), frame.colours, target.rows(), c.picture,
                                        c.changed, c.borders);
        const Rect placed{c.picture.left(), c.picture.top(), c.picture.left() + c.picture.width(),
                          c.picture.top() + c.picture.height()};
        for (int y = 0; y < c.targetHeight; ++y)
            for (int x = 0; x < c.targetWidth; ++x) {
                const std::uint32_t got = target.at(x, y);
                if (!placed.contains(x, y)) {
                    EXPECT_EQ(got, c.borders ? 0u : Sentinel)
                        << "beside the picture at " << x << "," << y;
                    continue;
                }
                const auto sx = static_cast<int>(std::int64_t{x - placed.left} * c.screenWidth /
                                                 c.picture.width());
                const auto sy = static_cast<int>(std::int64_t{y - placed.top} * c.screenHeight /
                                                 c.picture.height());
                if (got == Sentinel) {
                    EXPECT_FALSE(c.changed.contains(sx, sy)) << "not drawn at " << x << "," << y;
                    continue;
                }
                EXPECT_EQ(got, frame.colour(sx, sy)) << "at " << x << "," << y;
                EXPECT_TRUE(damage.contains(x, y))
                    << "drawn outside the damage at " << x << "," << y;
            }
    }
}

// On an output smaller than the screen each pixel is the average of the screen pixels it
// covers: a one-pixel stroke of a text is never dropped, only lighter, whatever the change.
TEST(WaylandPictureDrawing, AnOutputSmallerThanTheScreenKeepsEveryStroke) {
    constexpr int ScreenWidth = 12, ScreenHeight = 9;
    SlotFrame frame(ScreenWidth, ScreenHeight);
    frame.colours.pixel[0] = 0x00FFFFFF;
    frame.colours.pixel[1] = 0x00000000;
    std::fill(frame.slots.begin(), frame.slots.end(), std::uint8_t{0});
    for (int x = 0; x < ScreenWidth; x += 3)  // a dark column every third pixel
        for (int y = 0; y < ScreenHeight; ++y)
            frame.slots[static_cast<std::size_t>(y * ScreenWidth + x)] = 1;
    Buffer target(8, 6);
    const Rect damage = DrawPicture(frame.rows(), frame.colours, target.rows(),
                                    Viewport(ScreenWidth, ScreenHeight, 8, 6), {5, 4, 6, 5}, true);
    EXPECT_EQ(damage, (Rect{0, 0, 8, 6}));
    for (int x = 0; x < 8; ++x) {
        // Target column x covers screen columns 1.5x to 1.5x + 1.5; the dark share of that.
        const double left = 1.5 * x, right = left + 1.5;
        double dark = 0;
        for (int column = 0; column < ScreenWidth; column += 3)
            dark += std::max(0.0, std::min(right, column + 1.0) - std::max(left, double(column)));
        const int expected = static_cast<int>(255.0 * (1.0 - dark / 1.5) + 0.5);
        for (int y = 0; y < 6; ++y)
            EXPECT_NEAR(static_cast<int>(target.at(x, y) & 0xFF), expected, 1)
                << "at " << x << "," << y;
    }
}

struct WaylandKeyCase {
    const char* what;
    std::uint32_t evdev;   // the kernel's key code
    std::uint32_t keysym;  // the layout's keysym on the key's first level
    std::uint16_t modifiers;
    WPARAM vk;
};

// The same virtual keys as SDL's numbers give for the same keys and layouts.
TEST(WaylandKeys, CompositorKeysGiveTheKeyMapsVirtualKeys) {
    namespace M = KeyModifier;
    const WaylandKeyCase cases[] = {
        {"a letter", 30, XKB_KEY_a, M::None, 'A'},
        {"a letter with Shift held: the first level still", 30, XKB_KEY_a, M::LeftShift, 'A'},
        {"an AZERTY layout's A where US has Q", 16, XKB_KEY_a, M::None, 'A'},
        {"a digit", 2, XKB_KEY_1, M::None, '1'},
        {"an AZERTY digit key types &", 2, XKB_KEY_ampersand, M::None, '1'},
        {"Return", 28, XKB_KEY_Return, M::None, VK_RETURN},
        {"Escape", 1, XKB_KEY_Escape, M::None, VK_ESCAPE},
        {"Back", 14, XKB_KEY_BackSpace, M::None, VK_BACK},
        {"Tab", 15, XKB_KEY_Tab, M::None, VK_TAB},
        {"Space", 57, XKB_KEY_space, M::None, VK_SPACE},
        {"Delete", 111, XKB_KEY_Delete, M::None, VK_DELETE},
        {"F1", 59, XKB_KEY_F1, M::None, VK_F1},
        {"F11, after the keypad", 87, XKB_KEY_F11, M::None, VK_F11},
        {"F12", 88, XKB_KEY_F12, M::None, VK_F12},
        {"F13", 183, XKB_KEY_F13, M::None, VK_F13},
        {"Left", 105, XKB_KEY_Left, M::None, VK_LEFT},
        {"Page Down", 109, XKB_KEY_Next, M::None, VK_NEXT},
        {"left Shift", 42, XKB_KEY_Shift_L, M::None, VK_SHIFT},
        {"right Ctrl", 97, XKB_KEY_Control_R, M::None, VK_CONTROL},
        {"right Alt as AltGr", 100, XKB_KEY_ISO_Level3_Shift, M::None, VK_MENU},
        {"Caps Lock made a Ctrl", 58, XKB_KEY_Control_L, M::None, VK_CONTROL},
        {"Caps Lock made an Escape", 58, XKB_KEY_Escape, M::None, VK_ESCAPE},
        {"Caps Lock", 58, XKB_KEY_Caps_Lock, M::None, VK_CAPITAL},
        {"keypad 1 with Num Lock", 79, XKB_KEY_KP_End, M::NumLock, VK_NUMPAD0 + 1},
        {"keypad 1 without Num Lock", 79, XKB_KEY_KP_End, M::None, VK_END},
        {"keypad Enter", 96, XKB_KEY_KP_Enter, M::None, VK_RETURN},
        {"the left Windows key", 125, XKB_KEY_Super_L, M::None, VK_LWIN},
        {"a key no PC keyboard of the time had", 240, XKB_KEY_NoSymbol, M::None, 0},
        // A virtual keyboard's keymap (wtype's) gives its keys codes in the order typed.
        {"F1 at Escape's code", 1, XKB_KEY_F1, M::None, VK_F1},
        {"Insert at Escape's code", 1, XKB_KEY_Insert, M::None, VK_INSERT},
        {"Left at the code of A", 30, XKB_KEY_Left, M::None, VK_LEFT},
    };
    for (const WaylandKeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        const KeyPosition position = KeyPositionOfEvdev(c.evdev);
        // xkbcommon's own character of a keysym, for the cases here.
        std::uint32_t character = 0;
        if (c.keysym >= 0x20 && c.keysym < 0x7F) character = c.keysym;
        if (c.keysym == XKB_KEY_Return || c.keysym == XKB_KEY_KP_Enter) character = '\r';
        if (c.keysym == XKB_KEY_Escape) character = 0x1B;
        if (c.keysym == XKB_KEY_BackSpace) character = '\b';
        if (c.keysym == XKB_KEY_Tab) character = '\t';
        if (c.keysym == XKB_KEY_Delete) character = 0x7F;
        const KeySymbol symbol = KeySymbolOf(c.keysym, character, position);
        EXPECT_EQ(VirtualKeyFor(symbol, position, c.modifiers), c.vk);
    }
}

}  // namespace
}  // namespace glimra
#endif
