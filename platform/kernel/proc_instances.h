// Procedure instances. On this host a procedure needs no thunk to find its data
// segment, so an instance is the procedure itself; what is kept is how many are
// live, so that a caller who forgets to free one can be caught.
#pragma once

#include <cstddef>
#include <map>

#include "win31/types.h"

namespace glimra {

class ProcInstances {
public:
    // The instance of `proc` (the procedure itself); null for a null procedure.
    FARPROC make(FARPROC proc);
    // Frees one instance of `proc`; a null or unknown one is ignored.
    void free(FARPROC proc);

    std::size_t live() const { return live_; }
    std::size_t liveOf(FARPROC proc) const;

private:
    std::map<FARPROC, std::size_t> counts_;
    std::size_t live_ = 0;
};

}  // namespace glimra
