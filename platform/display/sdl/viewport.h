// Where the emulated screen lies in the real window: scaled to fit, centred, with its
// proportions kept; the identity when the window has the screen's size.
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
    int screenWidth_;
    int screenHeight_;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace glimra
