/*
 * Gives each window procedure the number Base plus its index in procs_, and turns such numbers
 * back. Entries are only appended, so a number keeps its meaning while the table lives.
 */
#include "user/proc_table.h"

#include <algorithm>
#include <cstdint>

namespace glimra {

LONG ProcTable::valueOf(WNDPROC proc) {
    if (proc == nullptr) return 0;
    auto it = std::find(procs_.begin(), procs_.end(), proc);
    if (it == procs_.end()) it = procs_.insert(procs_.end(), proc);
    return Base + static_cast<LONG>(it - procs_.begin());
}

WNDPROC ProcTable::procOf(LONG value) const {
    if (value < Base) return nullptr;
    auto index = static_cast<std::size_t>(value - Base);
    return index < procs_.size() ? procs_[index] : nullptr;
}

// With two entries, only 0x50000000 and 0x50000001 are looked up; other values pass through
// unchanged.
WNDPROC ProcTable::resolve(WNDPROC proc) const {
    auto raw = reinterpret_cast<std::uintptr_t>(proc);
    if (raw >= static_cast<std::uintptr_t>(Base) &&
        raw < static_cast<std::uintptr_t>(Base) + procs_.size())
        return procs_[raw - static_cast<std::uintptr_t>(Base)];
    return proc;
}

}  // namespace glimra
