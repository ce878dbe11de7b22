// The local heap: fixed blocks reached by their address, as near pointers were.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include "win31/types.h"

namespace glimra {

class LocalHeap {
public:
    // A new block, or null when it cannot be had (no bytes, host memory exhausted).
    // Zero-filled with LMEM_ZEROINIT, else the same fixed fill as global blocks.
    // Every block is fixed, whatever the flags say.
    HLOCAL allocate(UINT flags, UINT bytes);
    // Null on success; the argument itself when it is no block of this heap.
    HLOCAL free(HLOCAL block);
    // 0 for an unknown block.
    UINT size(HLOCAL block) const;

    std::size_t liveBlocks() const { return blocks_.size(); }

private:
    struct Block {
        std::unique_ptr<std::uint8_t[]> bytes;
        UINT size = 0;
    };
    std::map<HLOCAL, Block> blocks_;
};

}  // namespace glimra
