/*
 * Counts instances per procedure and in total; an entry goes when its count reaches 0, so the
 * total stays the sum of the counts.
 */
#include "kernel/proc_instances.h"

namespace glimra {

FARPROC ProcInstances::make(FARPROC proc) {
    if (proc == nullptr) return nullptr;
    ++counts_[proc];
    ++live_;
    return proc;
}

void ProcInstances::free(FARPROC proc) {
    auto it = counts_.find(proc);
    if (it == counts_.end()) return;
    if (--it->second == 0) counts_.erase(it);
    --live_;
}

std::size_t ProcInstances::liveOf(FARPROC proc) const {
    auto it = counts_.find(proc);
    return it == counts_.end() ? 0 : it->second;
}

}  // namespace glimra
