// The hook chains, one per hook type; the hook set last is called first.
#pragma once

#include <map>
#include <vector>

#include "win31/types.h"

namespace glimra {

class HookChains {
public:
    // Installs `proc` on top of its chain and answers the hook it covers (null when it
    // is the first).
    HOOKPROC push(int type, HOOKPROC proc);
    bool remove(int type, HOOKPROC proc);
    HOOKPROC top(int type) const;
    bool installed(HOOKPROC proc) const;

private:
    std::map<int, std::vector<HOOKPROC>> chains_;  // bottom first
};

}  // namespace glimra
