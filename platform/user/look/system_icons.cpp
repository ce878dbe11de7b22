// The system icons, drawn for this platform as 32x32 pictures in the 16 VGA colours.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "user/look/icons.h"

namespace glimra::look {

namespace {

constexpr int Side = 32;
constexpr BYTE Black = 0, Navy = 4, Grey = 7, DarkGrey = 8, Red = 9, Yellow = 11, Blue = 12,
               White = 15;

// Entries are written 0xRRGGBB, with red in the high byte, the reverse of a COLORREF: index 9,
// Red, is 0xFF0000.
const DWORD VgaPalette[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// One icon being drawn, together with the storage its ICONIMAGE points into. A mask of 1 marks a
// pixel left transparent; put clears it, so whatever is never drawn lets the background through.
struct Picture {
    std::array<BYTE, Side * Side> pixels{};
    std::array<BYTE, Side * Side> mask{};
    ICONIMAGE image{};

    Picture() { mask.fill(1); }
    void put(int x, int y, BYTE colour) {
        // Points outside the picture are dropped, so shapes may run over its edge.
        if (x < 0 || y < 0 || x >= Side || y >= Side) return;
        pixels[static_cast<std::size_t>(y * Side + x)] = colour;
        mask[static_cast<std::size_t>(y * Side + x)] = 0;
    }
    // A small picture of 'X' cells, each drawn as a square of `scale` pixels.
    template <std::size_t Rows>
    void stamp(int x, int y, int scale, const std::array<const char*, Rows>& rows, BYTE colour) {
        for (std::size_t r = 0; r < Rows; ++r)
            for (int c = 0; rows[r][c] != '\0'; ++c)
                if (rows[r][c] == 'X')
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx)
                            put(x + c * scale + dx, y + static_cast<int>(r) * scale + dy, colour);
    }
    const ICONIMAGE* finish() {
        // The image points into this object's own arrays, so the Picture must neither move nor die
        // while the image is in use. The makers therefore keep theirs in a static.
        image = {Side, Side, 16, VgaPalette, pixels.data(), mask.data()};
        return &image;
    }
};

// Distance of a pixel centre from the picture's centre.
double Dx(int x) { return x + 0.5 - Side / 2.0; }
// Pixel 0 lies at -15.5 and pixel 31 at 15.5; no pixel falls on the centre itself, and shapes come
// out symmetric.
double Dy(int y) { return y + 0.5 - Side / 2.0; }

// A white disc with a black rim and a drop of shadow: the ground of the question and
// information icons.
void Disc(Picture& p) {
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            double r = std::hypot(Dx(x), Dy(y));
            // The shadow is the same disc moved 2 pixels right and down; it is painted just where
            // the disc itself does not reach.
            double shadow = std::hypot(Dx(x) - 2, Dy(y) - 2);
            if (r <= 13.5) p.put(x, y, r > 12.3 ? Black : White);
            else if (shadow <= 13.5) p.put(x, y, DarkGrey);
        }
}

const ICONIMAGE* MakeHand() {
    static Picture p;
    // A red octagon with a white inner rim and a white cross.
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            double ax = std::abs(Dx(x)), ay = std::abs(Dy(y));
            // The largest of the three distances gives an octagon: ax and ay make the straight
            // sides, the sum makes the slanted ones. The corner pixel has 31 / 1.3, about 23.8,
            // which is over 15.5, so it stays transparent.
            double edge = std::max({ax, ay, (ax + ay) / 1.3});
            if (edge > 15.5) continue;
            BYTE c = edge > 14.5 ? Black : edge > 13.3 ? White : Red;
            // The cross is two diagonal bands, where x and y differ, or add up, to at most 2.2,
            // cut off by a square reaching 8.5 from the centre.
            bool cross = std::max(ax, ay) <= 8.5 &&
                         (std::abs(Dx(x) - Dy(y)) <= 2.2 || std::abs(Dx(x) + Dy(y)) <= 2.2);
            p.put(x, y, cross ? White : c);
        }
    return p.finish();
}

const ICONIMAGE* MakeExclamation() {
    static Picture p;
    for (int y = 1; y < 31; ++y) {
        // Half the triangle's width grows evenly from 0 at row 1 to 15.5 at row 30.
        double half = (y - 1) * 15.5 / 29.0;
        for (int x = 0; x < Side; ++x) {
            double d = std::abs(Dx(x));
            if (d > half + 0.5) continue;
            // The slanted sides are black to about a pixel inside the edge, and the last two rows,
            // 29 and 30, form the black base.
            p.put(x, y, (d > half - 1.0 || y >= 29) ? Black : Yellow);
        }
    }
    static constexpr std::array<const char*, 9> Mark{
        "XX", "XX", "XX", "XX", "XX", "..", "..", "XX", "XX",
    };
    p.stamp(14, 9, 2, Mark, Black);
    // Only the bar's lower end narrows.
    p.put(14, 20, Yellow);
    p.put(17, 20, Yellow);
    return p.finish();
}

const ICONIMAGE* MakeQuestion() {
    static Picture p;
    Disc(p);
    static constexpr std::array<const char*, 10> Mark{
        ".XXXX.", "XX..XX", "....XX", "...XX.", "..XX..",
        "..XX..", "......", "..XX..", "..XX..", "......",
    };
    // Six cells of 2 pixels fill columns 10 to 21, the middle of the 32.
    p.stamp(10, 6, 2, Mark, Blue);
    return p.finish();
}

const ICONIMAGE* MakeAsterisk() {
    static Picture p;
    Disc(p);
    static constexpr std::array<const char*, 10> Mark{
        ".XX.", ".XX.", "....", "XXX.", ".XX.", ".XX.", ".XX.", ".XX.", "XXXX", "....",
    };
    p.stamp(12, 6, 2, Mark, Navy);
    return p.finish();
}

const ICONIMAGE* MakeApplication() {
    static Picture p;
    // A window: black frame, dark blue caption, white client with a grey shadow.
    for (int y = 4; y < 29; ++y)
        for (int x = 2; x < 30; ++x) {
            // The line at row 9 parts the caption, rows 5 to 8, from the client area.
            bool frame = x == 2 || x == 29 || y == 4 || y == 28 || y == 9;
            p.put(x, y, frame ? Black : y < 9 ? Navy : White);
        }
    for (int i = 4; i < 31; ++i) {
        p.put(30, i + 1, DarkGrey);
        p.put(i - 1, 29, DarkGrey);
    }
    for (int x = 4; x < 8; ++x) p.put(x, 6, Grey);
    return p.finish();
}

}  // namespace

const ICONIMAGE* SystemIconImage(WORD id) {
    // The cases are 0x7F00 to 0x7F04 in decimal. Each picture is built on the first request for it
    // and kept, so later calls answer the same pointer.
    switch (id) {
    case 32512: {
        static const ICONIMAGE* i = MakeApplication();
        return i;
    }
    case 32513: {
        static const ICONIMAGE* i = MakeHand();
        return i;
    }
    case 32514: {
        static const ICONIMAGE* i = MakeQuestion();
        return i;
    }
    case 32515: {
        static const ICONIMAGE* i = MakeExclamation();
        return i;
    }
    case 32516: {
        static const ICONIMAGE* i = MakeAsterisk();
        return i;
    }
    default: return nullptr;
    }
}

}  // namespace glimra::look
