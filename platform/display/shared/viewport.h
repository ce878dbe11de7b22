// Where the emulated screen lies in the real window: scaled to fit, centred, with its
// proportions kept; the identity when the window has the screen's size. A fit that is
// a whole multiple k of the screen but for fewer than k pixels on each side is that
// multiple, so that every emulated pixel takes the same k x k window pixels.
#pragma once

namespace glimra {

struct ScreenPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

class Viewport {
public:
    Viewport(int screenWidth, int screenHeight, int windowWidth, int windowHeight);
    // The screen shown at a given place of a window, which may reach beyond the window
    // (the window shows part of it) or lie beside it (the window shows none of it).
    static Viewport placed(int screenWidth, int screenHeight, int left, int top, int width,
                           int height);

    // The same picture in the same window, with the window's origin moved by (dx, dy).
    Viewport shifted(int dx, int dy) const;
    // The same picture in a window of another size (the window's pixels on a display of
    // another density, or a window the host made of another size).
    Viewport scaled(int fromWidth, int fromHeight, int toWidth, int toHeight) const;

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    // The part of the window that shows the screen.
    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The screen pixel under a window position, clamped to the screen, so that a pointer
    // on the bars beside the picture is at the nearest edge.
    ScreenPoint toScreen(int windowX, int windowY) const;
    // The window pixel at the centre of a screen pixel; on a window at least the screen's
    // size, toScreen of it gives the screen pixel back.
    ScreenPoint toWindow(int screenX, int screenY) const;

private:
    Viewport(int screenWidth, int screenHeight)
        : screenWidth_(screenWidth), screenHeight_(screenHeight) {}

    int screenWidth_;
    int screenHeight_;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace glimra
