// The KERNEL of the platform: memory, procedure instances and the initialisation
// files, behind the functions of win31/kernel.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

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

    // The user gave up a write to an initialisation file at counter `tick`: the run ends
    // as "not saved".
    void markNotSaved(const ProfileWriteFailure& failure, std::uint32_t tick) {
        notSaved_ = true;
        gaveUp_ = GaveUp{failure.file, failure.reason, tick};
    }
    bool notSaved() const { return notSaved_; }
    // The same failure right after the user gave up is part of the same action (the other
    // writes of one OK), and is not asked about again.
    bool gaveUpJustNow(const ProfileWriteFailure& failure, std::uint32_t tick) const {
        constexpr std::uint32_t sameAction = 100;  // ms: less than any input takes
        return gaveUp_ && gaveUp_->file == failure.file && gaveUp_->reason == failure.reason &&
               tick - gaveUp_->tick < sameAction;
    }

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
    bool notSaved_ = false;
    struct GaveUp {
        std::filesystem::path file;
        std::string reason;
        std::uint32_t tick;
    };
    std::optional<GaveUp> gaveUp_;
};

}  // namespace glimra
