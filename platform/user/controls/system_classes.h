// The window classes the platform itself provides to every module.
#pragma once

#include "win31/user.h"

namespace glimra {

class WindowManager;

// Registers one of the platform's own control classes: its procedure, class style and
// cursor by name; the rest of the class stays zero.
void RegisterControlClass(WindowManager& user, LPCSTR name, WNDPROC proc, UINT style,
                          LPCSTR cursor);

// Called once by the window manager as it starts; one line a class.
void RegisterSystemClasses(WindowManager& user);

}  // namespace glimra
