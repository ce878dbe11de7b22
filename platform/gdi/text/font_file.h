// Where the one text face lives on a Debian system (package fonts-liberation2, or the
// older fonts-liberation).
#pragma once

#include <string>

namespace glimra::text {

// The first file of a fixed list that exists; std::runtime_error naming the package to
// install when none does.
std::string FindFontFile(bool bold);

}  // namespace glimra::text
