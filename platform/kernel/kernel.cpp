#include "kernel/kernel.h"

#include "platform.h"

namespace glimra {

Kernel::Kernel(Platform& platform) : profiles_(platform.config().configDir) {}

}  // namespace glimra
