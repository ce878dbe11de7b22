// The "EDIT" class: the single-line edit box and the read-only multi-line text box.
#pragma once

namespace glimra {

class WindowManager;

void RegisterEditClass(WindowManager& user);

}  // namespace glimra
