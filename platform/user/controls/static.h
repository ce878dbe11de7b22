// The "STATIC" class: texts, icons, and plain rectangles and frames.
#pragma once

namespace glimra {

class UserSystem;

void RegisterStaticClass(UserSystem& user);

}  // namespace glimra
