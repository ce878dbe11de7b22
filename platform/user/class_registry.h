// The registered window classes: found by name (in any letter case) or by atom.
#pragma once

#include <list>

#include "user/window.h"

namespace glimra {

class ClassRegistry {
public:
    // Nullptr when the name is taken for this instance (or by a global or system class)
    // or the class lacks a name or a procedure.
    WindowClass* add(const WNDCLASS& wc, bool system);
    // False while windows of the class exist, or when there is no such class.
    bool remove(LPCSTR name, HINSTANCE instance);
    // The class a window of `instance` gets for `name`: the instance's own, else a
    // global or system one.
    WindowClass* find(LPCSTR name, HINSTANCE instance);

private:
    bool matches(const WindowClass& c, LPCSTR name) const;

    std::list<WindowClass> classes_;  // stable addresses: windows point at their class
    ATOM nextAtom_ = 0xC000;
};

}  // namespace glimra
