// The cursor: where it is, which shape it has and whether it shows. It keeps the position
// on the screen and tells the backend when it starts or stops showing; which window lies
// under it, and what a move sends, is input routing's (input_routing.h).
#pragma once

#include "win31/user.h"

namespace glimra {

class Backend;

class Cursor {
public:
    // At the backend's starting place, the arrow, shown.
    explicit Cursor(Backend& backend);

    POINT position() const;
    // Moves to (x, y), clamped to the screen; false when that is where it is.
    bool moveTo(int x, int y);
    // SetCursor: the previous shape. A null shape hides it.
    HCURSOR setShape(HCURSOR shape);
    // ShowCursor: the count after the change; it shows while the count is not negative.
    int show(bool show);
    // LoadCursor: the system cursors, for instance 0; 0 for anything else.
    static HCURSOR load(HINSTANCE instance, LPCSTR name);

private:
    void updateVisibility();

    Backend& backend_;
    int x_ = 0;
    int y_ = 0;
    HCURSOR shape_ = 0;
    int showCount_ = 0;
    bool shown_ = true;  // what the backend was last told
};

}  // namespace glimra
