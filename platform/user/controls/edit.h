// The "EDIT" class: the single-line edit box and the read-only multi-line text box.
#pragma once

namespace glimra {

class UserSystem;

void RegisterEditClass(UserSystem& user);

}  // namespace glimra
