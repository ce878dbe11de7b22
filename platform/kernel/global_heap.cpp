/*
 * Keeps blocks in a map from handle to memory, size and lock count. Allocation picks an unused
 * handle and enters the block; lock and unlock move the count, and free erases a block only when
 * the count is zero. A handle not in the map changes nothing.
 */
#include "kernel/global_heap.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "win31/kernel.h"

namespace glimra {

HGLOBAL GlobalHeap::nextHandle() {
    // Handles go round the whole 16-bit range before one is used again, so that a
    // stale handle is unlikely to reach a newer block.
    for (unsigned tries = 0; tries < 0x10000; ++tries) {
        // The cast wraps 0xFFFF to 0, which is passed over because 0 stands for failure.
        last_ = static_cast<HGLOBAL>(last_ + 1);
        if (last_ != 0 && !blocks_.contains(last_)) return last_;
    }
    return 0;
}

HGLOBAL GlobalHeap::allocate(UINT flags, DWORD bytes) {
    if (bytes == 0 || bytes > kLargestBlock) return 0;
    HGLOBAL handle = nextHandle();
    if (handle == 0) return 0;
    // With nothrow, exhausted host memory gives a null here and 0 to the caller, not an exception.
    std::unique_ptr<std::uint8_t[]> memory(new (std::nothrow) std::uint8_t[bytes]);
    if (!memory) return 0;
    std::memset(memory.get(), (flags & GMEM_ZEROINIT) != 0 ? 0 : kUninitialisedFill, bytes);
    blocks_.emplace(handle, Block{std::move(memory), bytes, 0});
    return handle;
}

void* GlobalHeap::lock(HGLOBAL block) {
    auto it = blocks_.find(block);
    if (it == blocks_.end()) return nullptr;
    ++it->second.locks;
    return it->second.bytes.get();
}

BOOL GlobalHeap::unlock(HGLOBAL block) {
    auto it = blocks_.find(block);
    if (it == blocks_.end() || it->second.locks == 0) return FALSE;
    --it->second.locks;
    // After two locks the first unlock gives TRUE and the second FALSE; FALSE is also the answer
    // for an unknown handle.
    return it->second.locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalHeap::free(HGLOBAL block) {
    auto it = blocks_.find(block);
    if (it == blocks_.end()) return 0;
    if (it->second.locks > 0) return block;
    blocks_.erase(it);
    return 0;
}

DWORD GlobalHeap::size(HGLOBAL block) const {
    auto it = blocks_.find(block);
    return it == blocks_.end() ? 0 : it->second.size;
}

int GlobalHeap::lockCount(HGLOBAL block) const {
    auto it = blocks_.find(block);
    return it == blocks_.end() ? 0 : it->second.locks;
}

std::size_t GlobalHeap::lockedBlocks() const {
    return static_cast<std::size_t>(std::count_if(
        blocks_.begin(), blocks_.end(), [](const auto& entry) { return entry.second.locks > 0; }));
}

}  // namespace glimra
