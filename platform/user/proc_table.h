// A window procedure travels through GetWindowLong and SetWindowLong as a 32-bit
// value; on this host a procedure's address does not fit, so each one gets a number.
#pragma once

#include <vector>

#include "win31/types.h"

namespace glimra {

class ProcTable {
public:
    LONG valueOf(WNDPROC proc);
    // The procedure of a value valueOf gave, or nullptr.
    WNDPROC procOf(LONG value) const;
    // A WNDPROC that is really such a value (it came back through a cast): the real one.
    WNDPROC resolve(WNDPROC proc) const;

private:
    static constexpr LONG Base = 0x50000000;
    std::vector<WNDPROC> procs_;
};

}  // namespace glimra
