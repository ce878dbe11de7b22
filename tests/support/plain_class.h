// A window class of the tests' own that DefWindowProc answers alone: for owners of the
// dialogs under test, windows that hold the focus or the activation, and the like.
#pragma once

#include <win31.h>

namespace glimra::testing {

// The class's name, registered in `instance` on the first call.
inline LPCSTR PlainClass(HINSTANCE instance) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = "TestPlainClass";
    RegisterClass(&wc);  // a second registration fails harmlessly
    return wc.lpszClassName;
}

}  // namespace glimra::testing
