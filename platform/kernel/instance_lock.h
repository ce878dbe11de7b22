// One glimra system is one config folder: a process holds this lock for its whole
// life, and a second process that finds it taken is the module's second instance.
#pragma once

#include <filesystem>
#include <string_view>

#include "kernel/file_lock.h"

namespace glimra {

class InstanceLock {
public:
    static constexpr std::string_view kFileName = "glimra.lock";

    // Takes the lock on kFileName in `configDir`, creating the folder when needed.
    // When the folder or the file cannot be had, the lock is not held and nobody
    // else is known to hold it either: the run goes on as a first instance.
    static InstanceLock acquire(const std::filesystem::path& configDir);

    // Another process holds the lock: the previous-instance handle is non-zero.
    bool heldElsewhere() const { return lock_.heldElsewhere(); }
    bool held() const { return lock_.held(); }
    // Why the lock is neither held here nor elsewhere; empty otherwise.
    const std::error_code& error() const { return lock_.error(); }

private:
    explicit InstanceLock(FileLock lock) : lock_(std::move(lock)) {}
    FileLock lock_;
};

}  // namespace glimra
