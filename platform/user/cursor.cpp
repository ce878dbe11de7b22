#include "user/cursor.h"

#include <algorithm>
#include <cstdint>

#include "display/backend.h"

namespace glimra {

namespace {
// The system cursors are known by their resource numbers; the handle is the number.
constexpr WORD FirstSystemCursor = 32512;  // IDC_ARROW
constexpr WORD LastSystemCursor = 32650;
}  // namespace

Cursor::Cursor(Backend& backend) : backend_(backend) {
    x_ = std::clamp(backend_.initialCursorX(), 0, std::max(0, backend_.screenWidth() - 1));
    y_ = std::clamp(backend_.initialCursorY(), 0, std::max(0, backend_.screenHeight() - 1));
    shape_ = load(0, IDC_ARROW());
}

POINT Cursor::position() const { return {static_cast<INT16>(x_), static_cast<INT16>(y_)}; }

bool Cursor::moveTo(int x, int y) {
    x = std::clamp(x, 0, std::max(0, backend_.screenWidth() - 1));
    y = std::clamp(y, 0, std::max(0, backend_.screenHeight() - 1));
    if (x == x_ && y == y_) return false;
    x_ = x;
    y_ = y;
    return true;
}

HCURSOR Cursor::setShape(HCURSOR shape) {
    HCURSOR previous = shape_;
    shape_ = shape;
    updateVisibility();
    return previous;
}

int Cursor::show(bool show) {
    showCount_ += show ? 1 : -1;
    updateVisibility();
    return showCount_;
}

void Cursor::updateVisibility() {
    bool shown = shape_ != 0 && showCount_ >= 0;
    if (shown == shown_) return;
    shown_ = shown;
    backend_.setCursorVisible(shown);
}

HCURSOR Cursor::load(HINSTANCE instance, LPCSTR name) {
    // The module has no cursors of its own; the system's are there for instance 0.
    if (instance != 0 || name == nullptr || !IS_INTRESOURCE(name)) return 0;
    WORD id = RESOURCE_NUMBER(name);
    if (id < FirstSystemCursor || id > LastSystemCursor) return 0;
    return id;
}

}  // namespace glimra
