// Registered window messages: one value from 0xC000 up per distinct name, the letter
// case of the Windows character set not counting.
#pragma once

#include <string>
#include <vector>

#include "win31/types.h"

namespace glimra {

class MessageAtoms {
public:
    // 0 for a null or empty name, or when the range is used up.
    UINT registerName(LPCSTR name);

private:
    std::vector<std::string> names_;  // names_[i] has the value 0xC000 + i
};

}  // namespace glimra
