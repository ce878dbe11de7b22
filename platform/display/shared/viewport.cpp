#include "display/shared/viewport.h"

#include <algorithm>
#include <cstdint>

namespace glimra {

Viewport::Viewport(int screenWidth, int screenHeight, int windowWidth, int windowHeight)
    : screenWidth_(screenWidth), screenHeight_(screenHeight) {
    windowWidth = std::max(windowWidth, 1);
    windowHeight = std::max(windowHeight, 1);
    // Fit by the tighter side; 64-bit products, as 16383 x 16383 screens meet 8K windows.
    const std::int64_t byWidth = std::int64_t{windowWidth} * screenHeight;
    const std::int64_t byHeight = std::int64_t{windowHeight} * screenWidth;
    if (byWidth <= byHeight) {
        width_ = windowWidth;
        height_ = static_cast<int>(std::max<std::int64_t>(byWidth / screenWidth, 1));
    } else {
        height_ = windowHeight;
        width_ = static_cast<int>(std::max<std::int64_t>(byHeight / screenHeight, 1));
    }
    // A monitor whose size the scale does not divide would else give some rows and
    // columns one pixel more than the rest.
    const int whole = std::min(width_ / screenWidth, height_ / screenHeight);
    if (whole >= 2 && width_ - whole * screenWidth < whole &&
        height_ - whole * screenHeight < whole) {
        width_ = whole * screenWidth;
        height_ = whole * screenHeight;
    }
    left_ = (windowWidth - width_) / 2;
    top_ = (windowHeight - height_) / 2;
}

Viewport Viewport::placed(int screenWidth, int screenHeight, int left, int top, int width,
                          int height) {
    Viewport v(screenWidth, screenHeight);
    v.left_ = left;
    v.top_ = top;
    v.width_ = std::max(width, 1);
    v.height_ = std::max(height, 1);
    return v;
}

Viewport Viewport::shifted(int dx, int dy) const {
    Viewport v = *this;
    v.left_ += dx;
    v.top_ += dy;
    return v;
}

Viewport Viewport::scaled(int fromWidth, int fromHeight, int toWidth, int toHeight) const {
    if (fromWidth == toWidth && fromHeight == toHeight) return *this;
    auto scale = [](int value, int from, int to) {
        return static_cast<int>(std::int64_t{value} * to / std::max(from, 1));
    };
    return placed(screenWidth_, screenHeight_, scale(left_, fromWidth, toWidth),
                  scale(top_, fromHeight, toHeight), scale(width_, fromWidth, toWidth),
                  scale(height_, fromHeight, toHeight));
}

namespace {
// The pixel of `to` pixels under the centre of pixel `offset` of `from`; floor division,
// so that positions left of the picture stay left of pixel 0 until clamped.
int Scale(int offset, int from, int to) {
    const std::int64_t product = (std::int64_t{2} * offset + 1) * to;
    const std::int64_t divisor = std::int64_t{2} * from;
    std::int64_t quotient = product / divisor;
    if (product % divisor != 0 && product < 0) --quotient;
    return static_cast<int>(quotient);
}
}  // namespace

ScreenPoint Viewport::toScreen(int windowX, int windowY) const {
    return {std::clamp(Scale(windowX - left_, width_, screenWidth_), 0, screenWidth_ - 1),
            std::clamp(Scale(windowY - top_, height_, screenHeight_), 0, screenHeight_ - 1)};
}

ScreenPoint Viewport::toWindow(int screenX, int screenY) const {
    auto centre = [](int pixel, int screen, int window, int origin) {
        return origin + static_cast<int>((std::int64_t{2} * pixel + 1) * window /
                                         (std::int64_t{2} * screen));
    };
    return {centre(screenX, screenWidth_, width_, left_),
            centre(screenY, screenHeight_, height_, top_)};
}

}  // namespace glimra
