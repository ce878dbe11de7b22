// The "STATIC" class: texts, icons, and plain rectangles and frames.
#pragma once

namespace glimra {

class WindowManager;

void RegisterStaticClass(WindowManager& user);

}  // namespace glimra
