#include "kernel/kernel.h"

#include "platform.h"

namespace glimra {

Kernel::Kernel(Platform& platform) : platform_(platform), profiles_(platform.config().configDir) {}

Kernel::~Kernel() {
    // A run that ended by an exception still keeps what it wrote.
    for (const auto& file : profiles_.pendingFiles()) profiles_.flush(file);
}

}  // namespace glimra
