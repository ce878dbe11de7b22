/*
 * Stacks hook procedures by type in vectors whose back is the top. A chain emptied by removal
 * stays in the map, so lookups treat an empty chain like a missing one.
 */
#include "user/hook_chains.h"

#include <algorithm>

namespace glimra {

HOOKPROC HookChains::push(int type, HOOKPROC proc) {
    auto& chain = chains_[type];
    HOOKPROC previous = chain.empty() ? nullptr : chain.back();
    chain.push_back(proc);
    return previous;
}

bool HookChains::remove(int type, HOOKPROC proc) {
    auto found = chains_.find(type);
    if (found == chains_.end()) return false;
    auto& chain = found->second;
    auto it = std::find(chain.rbegin(), chain.rend(), proc);
    if (it == chain.rend()) return false;
    // The base of a reverse iterator lies one element past it, hence the next: with A, B, A
    // installed, removing A erases the last one.
    chain.erase(std::next(it).base());
    return true;
}

HOOKPROC HookChains::top(int type) const {
    auto found = chains_.find(type);
    if (found == chains_.end() || found->second.empty()) return nullptr;
    return found->second.back();
}

bool HookChains::installed(HOOKPROC proc) const {
    for (const auto& [type, chain] : chains_)
        if (std::find(chain.begin(), chain.end(), proc) != chain.end()) return true;
    return false;
}

}  // namespace glimra
