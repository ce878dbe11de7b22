#include "kernel/instance_lock.h"

#include "kernel/config_folder.h"

namespace glimra {

InstanceLock InstanceLock::acquire(const std::filesystem::path& configDir) {
    // A missing folder cannot hold anybody's lock; making it is the first step of ours.
    EnsureFolder(configDir);
    return InstanceLock(FileLock(configDir / kFileName, FileLock::Wait::DontBlock));
}

}  // namespace glimra
