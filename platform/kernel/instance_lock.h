// One glimra system is one config folder: a process holds this lock for its whole
// life, and a second process that finds it taken is the module's second instance.
//
// The holder writes its process id into the lock file once it has the lock, so that a
// second process can reach it; the lock itself is the flock, and the file's text only
// names who has it.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string_view>

#include "kernel/file_lock.h"

namespace glimra {

class InstanceLock {
public:
    static constexpr std::string_view kFileName = "glimra.lock";

    // Takes the lock on kFileName in `configDir`, creating the folder when needed, and
    // writes this process's id into the file. When the folder or the file cannot be had,
    // the lock is not held and nobody else is known to hold it either: the run goes on as
    // a first instance.
    static InstanceLock acquire(const std::filesystem::path& configDir);

    // Another process holds the lock: the previous-instance handle is non-zero.
    bool heldElsewhere() const { return lock_.heldElsewhere(); }
    bool held() const { return lock_.held(); }
    // Why the lock is neither held here nor elsewhere; empty otherwise.
    const std::error_code& error() const { return lock_.error(); }

    // The process that holds the lock elsewhere, as the file names it, when that process
    // runs this very program and has the lock file open: anyone may have written the
    // file, and an id may have passed to another process since. None for an empty or
    // garbled file, a process that has gone, another program or another user's process.
    std::optional<pid_t> holder() const;

private:
    InstanceLock(FileLock lock, std::filesystem::path path)
        : lock_(std::move(lock)), path_(std::move(path)) {}
    void writeHolder();

    FileLock lock_;
    std::filesystem::path path_;
};

}  // namespace glimra
