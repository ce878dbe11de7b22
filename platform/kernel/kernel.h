// The KERNEL of the platform: memory, procedure instances and the initialisation
// files, behind the functions of win31/kernel.h.
#pragma once

#include <cstddef>

#include "kernel/global_heap.h"
#include "kernel/local_heap.h"
#include "kernel/proc_instances.h"
#include "kernel/profile_store.h"

namespace glimra {

class Platform;

class Kernel {
public:
    explicit Kernel(Platform& platform);

    GlobalHeap& globalHeap() { return global_; }
    LocalHeap& localHeap() { return local_; }
    ProcInstances& procInstances() { return procs_; }
    ProfileStore& profiles() { return profiles_; }

    // What the module holds now; after a clean teardown every count is 0.
    std::size_t liveGlobalBlocks() const { return global_.liveBlocks(); }
    std::size_t lockedGlobalBlocks() const { return global_.lockedBlocks(); }
    std::size_t liveLocalBlocks() const { return local_.liveBlocks(); }
    std::size_t liveProcInstances() const { return procs_.live(); }

private:
    GlobalHeap global_;
    LocalHeap local_;
    ProcInstances procs_;
    ProfileStore profiles_;
};

}  // namespace glimra
