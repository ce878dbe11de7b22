// The window classes the platform itself provides to every module.
#pragma once

#include "win31/user.h"

namespace glimra {

class UserSystem;

// Registers one of the platform's own control classes: its procedure, class style and
// cursor by name; the rest of the class stays zero.
void RegisterControlClass(UserSystem& user, LPCSTR name, WNDPROC proc, UINT style, LPCSTR cursor);

// Called once by the window manager as it starts; one line a class.
void RegisterSystemClasses(UserSystem& user);

}  // namespace glimra
