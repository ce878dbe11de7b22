// The KERNEL of the platform: memory, procedure instances and the initialisation
// files, behind the functions of win31/kernel.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "kernel/global_heap.h"
#include "kernel/local_heap.h"
#include "kernel/proc_instances.h"
#include "kernel/profile_store.h"
#include "kernel/tick_clock.h"

namespace glimra {

// Asks the user what to do about a file that cannot be written: true to try again. The
// windowing layer above shows the box; the kernel only asks through this.
class WriteErrorBox {
public:
    virtual ~WriteErrorBox() = default;
    virtual bool retry(const ProfileWriteFailure& failure) = 0;
};

class Kernel {
public:
    // The initialisation files live in `configDir`; `clock` dates a write that failed.
    Kernel(const std::filesystem::path& configDir, const TickClock& clock);
    // What is still pending goes to disk, failures told on stderr only.
    ~Kernel();
    Kernel(const Kernel&) = delete;
    Kernel& operator=(const Kernel&) = delete;

    GlobalHeap& globalHeap() { return global_; }
    LocalHeap& localHeap() { return local_; }
    ProcInstances& procInstances() { return procs_; }
    ProfileStore& profiles() { return profiles_; }

    // Writes out the pending edits of every initialisation file. A file that cannot be
    // written shows the write-error box: Retry tries again, Cancel drops that file's
    // edits and marks the run not saved. Returns true when the box was shown, so that a
    // loop about to wait looks at its queue first. Does nothing while its own box is open.
    bool flushProfiles();
    // Who asks the user about a write that failed; none: nobody, and the edits are dropped.
    void askThrough(WriteErrorBox* box) { box_ = box; }
    // The same for one file; false when its edits were dropped (or its box is open).
    bool flushProfile(std::string_view file);
    // The same without the box, for when nothing can be asked any more: a file that
    // cannot be written loses its edits and marks the run not saved.
    void flushProfilesWithoutAsking();

    // The user gave up a write to an initialisation file at counter `tick`: the run ends
    // as "not saved".
    void markNotSaved(const ProfileWriteFailure& failure, std::uint32_t tick) {
        notSaved_ = true;
        gaveUp_ = GaveUp{failure.file, failure.reason, tick};
    }
    bool notSaved() const { return notSaved_; }
    // The same failure right after the user gave up is part of the same action (the flush
    // at the run's end right after the one its last wait made), and is not asked about again.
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
    enum class Ask { User, Nobody };
    bool flushFile(const std::string& file, Ask ask, bool& asked);

    const TickClock& clock_;
    WriteErrorBox* box_ = nullptr;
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
    bool flushing_ = false;
};

}  // namespace glimra
