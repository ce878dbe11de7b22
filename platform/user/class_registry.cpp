/*
 * Keeps the window classes in one list and looks them up by a name that is either text or an atom
 * packed into the pointer. Adding, removing and finding share the same comparison, but each
 * applies its own rule on which instance's classes count.
 */
#include "user/class_registry.h"

#include "kernel/ansi_text.h"

namespace glimra {

bool ClassRegistry::matches(const WindowClass& c, LPCSTR name) const {
    // The atom form must be recognised first: the text comparison would read the number as an
    // address.
    if (IS_INTRESOURCE(name)) return c.atom == RESOURCE_NUMBER(name);
    return AnsiEqualNoCase(c.name, name);
}

WindowClass* ClassRegistry::add(const WNDCLASS& wc, bool system) {
    if (wc.lpszClassName == nullptr || IS_INTRESOURCE(wc.lpszClassName) ||
        wc.lpfnWndProc == nullptr)
        return nullptr;
    if (*wc.lpszClassName == '\0') return nullptr;
    for (const WindowClass& c : classes_) {
        if (!matches(c, wc.lpszClassName)) continue;
        // Private classes of different instances may share a name; a system or global class blocks
        // it for everyone.
        if (c.system || (c.style & CS_GLOBALCLASS) != 0 || c.instance == wc.hInstance)
            return nullptr;
    }
    // Atoms run from 0xC000 to 0xFFFF, 16384 in all, before the 16-bit counter wraps to 0. A
    // removed class's atom is not given out again.
    if (nextAtom_ == 0) return nullptr;  // every atom used
    WindowClass& c = classes_.emplace_back();
    c.name = wc.lpszClassName;
    c.atom = nextAtom_++;
    c.style = wc.style;
    c.proc = wc.lpfnWndProc;
    c.classExtra = wc.cbClsExtra > 0 ? wc.cbClsExtra : 0;
    c.windowExtra = wc.cbWndExtra > 0 ? wc.cbWndExtra : 0;
    c.instance = wc.hInstance;
    c.icon = wc.hIcon;
    c.cursor = wc.hCursor;
    c.background = wc.hbrBackground;
    if (wc.lpszMenuName != nullptr && !IS_INTRESOURCE(wc.lpszMenuName))
        c.menuName = wc.lpszMenuName;
    c.system = system;
    return &c;
}

bool ClassRegistry::remove(LPCSTR name, HINSTANCE instance) {
    if (name == nullptr) return false;
    for (auto it = classes_.begin(); it != classes_.end(); ++it) {
        if (it->system || it->instance != instance || !matches(*it, name)) continue;
        if (it->windows > 0) return false;
        classes_.erase(it);
        return true;
    }
    return false;
}

WindowClass* ClassRegistry::find(LPCSTR name, HINSTANCE instance) {
    if (name == nullptr) return nullptr;
    WindowClass* shared = nullptr;
    for (WindowClass& c : classes_) {
        if (!matches(c, name)) continue;
        // The instance's own class wins at once, while a shared one is only remembered, as the own
        // class may come later in the list.
        if (!c.system && c.instance == instance) return &c;
        if (c.system || (c.style & CS_GLOBALCLASS) != 0) shared = &c;
    }
    return shared;
}

}  // namespace glimra
