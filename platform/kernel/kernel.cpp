#include "kernel/kernel.h"

namespace glimra {

Kernel::Kernel(const std::filesystem::path& configDir, const TickClock& clock)
    : clock_(clock), profiles_(configDir) {}

Kernel::~Kernel() {
    // A run that ended by an exception still keeps what it wrote.
    for (const auto& file : profiles_.pendingFiles()) profiles_.flush(file);
}

}  // namespace glimra
