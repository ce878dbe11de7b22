// A watch on the test process's heap, for tests that a secret leaves no copy behind: every
// block that operator new gives out is known, and every block that operator delete takes
// back is searched before it is freed. The replacement operators are defined here: include
// this header in one file of a test executable (each test file is an executable of its own).
#pragma once

#include <cstdlib>
#include <mutex>
#include <new>
#include <string_view>
#include <unordered_map>

namespace glimra::testing {

// For the watch's own table, so that keeping it goes around operator new.
template <class T>
struct MallocAllocator {
    using value_type = T;
    MallocAllocator() = default;
    template <class U>
    MallocAllocator(const MallocAllocator<U>&) {}
    T* allocate(std::size_t n) {
        void* block = std::malloc(n * sizeof(T));
        if (block == nullptr) throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, std::size_t) { std::free(block); }
    template <class U>
    bool operator==(const MallocAllocator<U>&) const {
        return true;
    }
};

class HeapWatch {
public:
    // Never destroyed: blocks are freed until the process ends.
    static HeapWatch& get() {
        static HeapWatch* watch = new (std::malloc(sizeof(HeapWatch))) HeapWatch;
        return *watch;
    }

    void* allocate(std::size_t size) {
        void* block = std::malloc(size == 0 ? 1 : size);
        if (block == nullptr) throw std::bad_alloc();
        std::lock_guard<std::mutex> hold(mutex_);
        live_[block] = size;
        return block;
    }
    void release(void* block) {
        if (block == nullptr) return;
        {
            std::lock_guard<std::mutex> hold(mutex_);
            auto it = live_.find(block);
            if (it != live_.end()) {
                if (holds(block, it->second)) ++freedHolding_;
                live_.erase(it);
            }
        }
        std::free(block);
    }

    // From now on, a block that holds five characters in a row of `secret` counts.
    void watch(std::string_view secret) {
        std::lock_guard<std::mutex> hold(mutex_);
        secret_ = secret;
        freedHolding_ = 0;
    }
    void stop() { watch({}); }
    int freedHolding() {
        std::lock_guard<std::mutex> hold(mutex_);
        return freedHolding_;
    }
    int liveHolding() {
        std::lock_guard<std::mutex> hold(mutex_);
        int n = 0;
        for (const auto& [block, size] : live_) n += holds(block, size) ? 1 : 0;
        return n;
    }

private:
    static constexpr std::size_t Piece = 5;

    bool holds(const void* block, std::size_t size) const {
        if (secret_.size() < Piece) return false;
        std::string_view bytes(static_cast<const char*>(block), size);
        for (std::size_t at = 0; at + Piece <= secret_.size(); ++at)
            if (bytes.find(secret_.substr(at, Piece)) != std::string_view::npos) return true;
        return false;
    }

    std::mutex mutex_;
    std::unordered_map<void*, std::size_t, std::hash<void*>, std::equal_to<void*>,
                       MallocAllocator<std::pair<void* const, std::size_t>>>
        live_;
    std::string_view secret_;
    int freedHolding_ = 0;
};

}  // namespace glimra::testing

void* operator new(std::size_t size) { return glimra::testing::HeapWatch::get().allocate(size); }
void* operator new[](std::size_t size) { return glimra::testing::HeapWatch::get().allocate(size); }
void operator delete(void* block) noexcept { glimra::testing::HeapWatch::get().release(block); }
void operator delete[](void* block) noexcept { glimra::testing::HeapWatch::get().release(block); }
void operator delete(void* block, std::size_t) noexcept {
    glimra::testing::HeapWatch::get().release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    glimra::testing::HeapWatch::get().release(block);
}
