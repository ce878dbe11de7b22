/*
 * Hands out fixed blocks through a map keyed by their own address; the map owns the bytes, so
 * erasing an entry is what frees the memory.
 */
#include "kernel/local_heap.h"

#include <cstring>
#include <new>

#include "kernel/global_heap.h"
#include "win31/kernel.h"

namespace glimra {

HLOCAL LocalHeap::allocate(UINT flags, UINT bytes) {
    if (bytes == 0) return nullptr;
    std::unique_ptr<std::uint8_t[]> memory(new (std::nothrow) std::uint8_t[bytes]);
    if (!memory) return nullptr;
    std::memset(memory.get(), (flags & LMEM_ZEROINIT) != 0 ? 0 : GlobalHeap::kUninitialisedFill,
                bytes);
    // Taken before the move below, which leaves `memory` null; the address stays good when
    // ownership passes to the map.
    HLOCAL address = memory.get();
    blocks_.emplace(address, Block{std::move(memory), bytes});
    return address;
}

HLOCAL LocalHeap::free(HLOCAL block) {
    if (block == nullptr) return nullptr;
    auto it = blocks_.find(block);
    if (it == blocks_.end()) return block;
    blocks_.erase(it);
    return nullptr;
}

UINT LocalHeap::size(HLOCAL block) const {
    auto it = blocks_.find(block);
    return it == blocks_.end() ? 0 : it->second.size;
}

}  // namespace glimra
