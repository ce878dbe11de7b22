// Where the setup template puts things, in pixels of this system.
#pragma once

#include <stdexcept>
#include <string>

#include "resources/dialog_setup.h"

namespace glimra::testing {

// Dialog units in pixels of this system (6 x 13 base units), each coordinate on its own.
inline int UnitsAcross(int x) { return x * 3 / 2; }
inline int UnitsDown(int y) { return y * 13 / 8; }

inline const DIALOGITEM& Control(int id) {
    for (int i = 0; i < SetupTemplate.itemCount; ++i)
        if (SetupTemplate.items[i].id == id) return SetupTemplate.items[i];
    throw std::runtime_error("no control " + std::to_string(id) + " in the setup template");
}

}  // namespace glimra::testing
