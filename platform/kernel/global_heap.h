// The global heap: blocks reached through 16-bit handles and locked to be used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include "win31/types.h"

namespace glimra {

class GlobalHeap {
public:
    // No single block is larger; far above the canvas of the largest screen.
    static constexpr DWORD kLargestBlock = 0x40000000;

    // A new block of `bytes` bytes, or 0 when it cannot be had (no bytes, more
    // than kLargestBlock, host memory exhausted, every handle in use). A block is
    // zero-filled with GMEM_ZEROINIT; without it, it holds a fixed fill so that a
    // caller who forgot to ask for zeros sees the same wrong bytes on every run.
    HGLOBAL allocate(UINT flags, DWORD bytes);
    // The block's address, its lock count raised; null for an unknown handle.
    void* lock(HGLOBAL block);
    // Lowers the lock count; TRUE while the block stays locked.
    BOOL unlock(HGLOBAL block);
    // 0 on success; the handle itself when the block is still locked, which frees
    // nothing, as on Windows. Unknown handles answer 0 and change nothing.
    HGLOBAL free(HGLOBAL block);
    // 0 for an unknown handle.
    DWORD size(HGLOBAL block) const;
    int lockCount(HGLOBAL block) const;

    std::size_t liveBlocks() const { return blocks_.size(); }
    std::size_t lockedBlocks() const;

    static constexpr std::uint8_t kUninitialisedFill = 0xCD;

private:
    struct Block {
        std::unique_ptr<std::uint8_t[]> bytes;
        DWORD size = 0;
        int locks = 0;
    };
    HGLOBAL nextHandle();

    std::map<HGLOBAL, Block> blocks_;
    HGLOBAL last_ = 0;
};

}  // namespace glimra
