// Global and local memory blocks, and their failure switches.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>

#include "kernel/kernel.h"
#include "test_platform.h"
#include "win31.h"

namespace glimra {
namespace {

using testing::TestPlatform;

// The Windows-style calls in the tests act on the kernel of this fixture's platform. GoogleTest
// builds a new fixture for each test, so the block counts start at zero.
class MemoryTest : public ::testing::Test {
protected:
    Kernel& kernel() { return test.platform().kernel(); }
    TestPlatform test;
};

// True for a size of 0. The block must not be null, as it is read without a check.
bool AllBytesAre(const void* block, std::size_t size, std::uint8_t value) {
    auto bytes = static_cast<const std::uint8_t*>(block);
    for (std::size_t i = 0; i < size; ++i)
        if (bytes[i] != value) return false;
    return true;
}

TEST_F(MemoryTest, AMoveableBlockLivesFromAllocationToFree) {
    // 644 bytes a row times 480 rows is 309120, against 65536 for 64 KB.
    constexpr DWORD kCanvas = 309120;  // 640 x 480 and its row padding: over 64 KB
    EXPECT_GE(GlobalCompact(kCanvas), kCanvas);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kCanvas);
    ASSERT_NE(block, 0);
    EXPECT_EQ(GlobalSize(block), kCanvas);
    EXPECT_EQ(kernel().liveGlobalBlocks(), 1u);
    EXPECT_EQ(kernel().lockedGlobalBlocks(), 0u);

    auto* bits = static_cast<std::uint8_t*>(GlobalLock(block));
    ASSERT_NE(bits, nullptr);
    EXPECT_TRUE(AllBytesAre(bits, kCanvas, 0));
    bits[kCanvas - 1] = 0xAB;
    EXPECT_EQ(GlobalLock(block), bits);  // locks count, the address stays
    // This counts locked blocks, not locks: one block locked twice is still 1.
    EXPECT_EQ(kernel().lockedGlobalBlocks(), 1u);

    EXPECT_EQ(GlobalUnlock(block), TRUE);  // still locked once
    // GlobalFree gives back the handle when it refuses and 0 when it succeeds, the reverse of a
    // usual success flag.
    EXPECT_EQ(GlobalFree(block), block);   // a locked block is not freed
    EXPECT_EQ(kernel().liveGlobalBlocks(), 1u);
    // The refused free kept the contents. This lock raises the count from 1 to 2, so the next
    // unlock returns TRUE with 1 left and the one after returns FALSE with 0 left.
    EXPECT_EQ(static_cast<std::uint8_t*>(GlobalLock(block))[kCanvas - 1], 0xAB);
    EXPECT_EQ(GlobalUnlock(block), TRUE);
    EXPECT_EQ(GlobalUnlock(block), FALSE);  // now unlocked
    EXPECT_EQ(GlobalUnlock(block), FALSE);  // and stays so
    EXPECT_EQ(GlobalFree(block), 0);
    EXPECT_EQ(kernel().liveGlobalBlocks(), 0u);

    // A stale handle reaches nothing.
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
}

TEST_F(MemoryTest, BlocksWithoutZeroInitHoldAFixedFill) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 100);
    ASSERT_NE(block, 0);
    // The fill is a set value, so code that reads such a block before writing to it sees the same
    // bytes in each run.
    EXPECT_TRUE(AllBytesAre(GlobalLock(block), 100, GlobalHeap::kUninitialisedFill));
    HLOCAL local = LocalAlloc(LMEM_FIXED, 100);
    ASSERT_NE(local, nullptr);
    EXPECT_TRUE(AllBytesAre(local, 100, GlobalHeap::kUninitialisedFill));
}

TEST_F(MemoryTest, LiveHandlesAreDistinctAndNotReusedAtOnce) {
    std::set<HGLOBAL> live;
    for (int i = 0; i < 50; ++i) live.insert(GlobalAlloc(GHND, 16));
    EXPECT_EQ(live.size(), 50u);
    EXPECT_FALSE(live.contains(0));
    // The set is ordered, so this is the lowest handle. An allocator that handed out the lowest
    // free handle would return it again below.
    HGLOBAL first = *live.begin();
    EXPECT_EQ(GlobalFree(first), 0);
    EXPECT_NE(GlobalAlloc(GHND, 16), first);
    // 50 blocks, less one freed, plus one new.
    EXPECT_EQ(kernel().liveGlobalBlocks(), 50u);
}

TEST_F(MemoryTest, RefusesBlocksThatCannotBeHad) {
    EXPECT_EQ(GlobalAlloc(GHND, 0), 0);
    // One byte over the limit. A refused request must leave the live counts at zero too.
    EXPECT_EQ(GlobalAlloc(GHND, GlobalHeap::kLargestBlock + 1), 0);
    EXPECT_EQ(LocalAlloc(LPTR, 0), nullptr);
    EXPECT_EQ(kernel().liveGlobalBlocks(), 0u);
    EXPECT_EQ(kernel().liveLocalBlocks(), 0u);
}

TEST_F(MemoryTest, NullAndUnknownHandlesAreHarmless) {
    HGLOBAL kept = GlobalAlloc(GHND, 8);
    ASSERT_NE(kept, 0);
    // `kept` is the one live block, so a handle 0x1000 away from it names none.
    auto unknown = static_cast<HGLOBAL>(kept + 0x1000);
    for (HGLOBAL handle : {HGLOBAL{0}, unknown}) {
        EXPECT_EQ(GlobalLock(handle), nullptr);
        EXPECT_EQ(GlobalUnlock(handle), FALSE);
        // For an unknown handle GlobalFree returns 0, the same as for success, so the live count
        // at the end is what shows that `kept` survived.
        EXPECT_EQ(GlobalFree(handle), 0);
        EXPECT_EQ(GlobalSize(handle), 0u);
    }
    int notABlock = 0;
    EXPECT_EQ(LocalFree(nullptr), nullptr);
    // LocalFree differs: it hands back a pointer that it does not know. For null that is null
    // again, which reads as success.
    EXPECT_EQ(LocalFree(&notABlock), &notABlock);
    EXPECT_EQ(kernel().liveGlobalBlocks(), 1u);
}

TEST_F(MemoryTest, AFixedLocalBlockIsItsAddress) {
    constexpr UINT kHeader = 1064;
    HLOCAL header = LocalAlloc(LMEM_FIXED | LMEM_ZEROINIT, kHeader);
    ASSERT_NE(header, nullptr);
    // The module lays a bitmap header over it.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(header) % alignof(std::max_align_t), 0u);
    EXPECT_TRUE(AllBytesAre(header, kHeader, 0));
    // Written through the handle itself, with no lock call. The last byte shows that the whole
    // size is usable.
    static_cast<std::uint8_t*>(header)[kHeader - 1] = 1;
    EXPECT_EQ(kernel().localHeap().size(header), kHeader);
    EXPECT_EQ(kernel().liveLocalBlocks(), 1u);
    EXPECT_EQ(LocalFree(header), nullptr);
    EXPECT_EQ(kernel().liveLocalBlocks(), 0u);
    // The first free took the address out of the heap's records, so it is now as unknown as any
    // other pointer.
    EXPECT_EQ(LocalFree(header), header);  // twice is refused, not a crash
}

TEST_F(MemoryTest, FailureSwitchesMakeEachServiceFailAsIfMemoryRanOut) {
    HGLOBAL existing = GlobalAlloc(GHND, 64);
    ASSERT_NE(existing, 0);
    struct Case {
        Service service;
        std::function<bool()> succeeds;
    };
    // Each success leaves a new block or one more lock behind, as nothing here frees them. The
    // loop therefore reads the counts afresh for each case instead of expecting fixed numbers.
    const Case cases[] = {
        {Service::GlobalAlloc, [] { return GlobalAlloc(GHND, 64) != 0; }},
        {Service::GlobalLock, [&] { return GlobalLock(existing) != nullptr; }},
        {Service::LocalAlloc, [] { return LocalAlloc(LPTR, 64) != nullptr; }},
    };
    for (const auto& c : cases) {
        auto globals = kernel().liveGlobalBlocks();
        auto locals = kernel().liveLocalBlocks();
        auto locks = kernel().globalHeap().lockCount(existing);
        // With the service alone, one call fails and the next works again. The failing call must
        // change no count; for GlobalLock that means the lock count of `existing`.
        test.failures().failNext(c.service);
        EXPECT_FALSE(c.succeeds());
        EXPECT_EQ(kernel().liveGlobalBlocks(), globals);
        EXPECT_EQ(kernel().liveLocalBlocks(), locals);
        EXPECT_EQ(kernel().globalHeap().lockCount(existing), locks);
        EXPECT_TRUE(c.succeeds());

        // After one that succeeds, the next two fail.
        test.failures().failNext(c.service, 2, 1);
        EXPECT_TRUE(c.succeeds());
        EXPECT_FALSE(c.succeeds());
        EXPECT_FALSE(c.succeeds());
        EXPECT_TRUE(c.succeeds());
    }
}

}  // namespace
}  // namespace glimra
