// The window classes the platform itself provides to every module.
#pragma once

namespace glimra {

class WindowManager;

// Called once by the window manager as it starts; one line a class.
void RegisterSystemClasses(WindowManager& user);

}  // namespace glimra
