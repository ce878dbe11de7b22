// The "BUTTON" class: push buttons, check boxes, radio buttons and group boxes.
#pragma once

namespace glimra {

class WindowManager;

void RegisterButtonClass(WindowManager& user);

}  // namespace glimra
