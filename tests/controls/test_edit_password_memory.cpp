// A password box leaves no copy of its text in memory: not in a block it frees, not in the
// room its text no longer fills, not after the box is gone. This test process watches its
// own heap: every block that operator new gives out is known, and every block that
// operator delete takes back is searched before it is freed.
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <string_view>
#include <unordered_map>

#include "edit_fixture.h"

namespace {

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
    bool operator==(const MallocAllocator<U>&) const { return true; }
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

}  // namespace

void* operator new(std::size_t size) { return HeapWatch::get().allocate(size); }
void* operator new[](std::size_t size) { return HeapWatch::get().allocate(size); }
void operator delete(void* block) noexcept { HeapWatch::get().release(block); }
void operator delete[](void* block) noexcept { HeapWatch::get().release(block); }
void operator delete(void* block, std::size_t) noexcept { HeapWatch::get().release(block); }
void operator delete[](void* block, std::size_t) noexcept { HeapWatch::get().release(block); }

namespace glimra::testing {
namespace {

class PasswordBoxMemory : public EditTest {
protected:
    void TearDown() override { HeapWatch::get().stop(); }

    // Key by key, so that the test itself makes no copy of the text on the heap.
    void typeKeys(const char* text) {
        for (const char* c = text; *c != '\0'; ++c) {
            auto ch = static_cast<unsigned char>(*c);
            WPARAM vk = (ch >= 'a' && ch <= 'z') ? ch - 'a' + 'A' : ch;
            keyDown(vk, ch);
            keyUp(vk);
        }
    }
    // Reads the box into a buffer on the stack, compares and zeroes it.
    static bool boxHolds(HWND box, const char* text) {
        char buffer[64] = {};
        GetWindowText(box, buffer, sizeof buffer);
        bool same = std::strcmp(buffer, text) == 0;
        volatile char* bytes = buffer;
        for (std::size_t i = 0; i < sizeof buffer; ++i) bytes[i] = 0;
        return same;
    }
    static void expectNoCopy(const char* when) {
        EXPECT_EQ(HeapWatch::get().liveHolding(), 0) << "a live block holds the text " << when;
        EXPECT_EQ(HeapWatch::get().freedHolding(), 0) << "a freed block held the text " << when;
    }
};

TEST_F(PasswordBoxMemory, NoCopyOutlivesTheTextItWasReplacedByNorTheBox) {
    struct Case {
        const char* why;
        DWORD style;
        const char* secret;
    };
    const Case cases[] = {
        // Short enough for the string's own buffer; long enough to grow into new blocks.
        {"short, scrolling", WS_BORDER | ES_PASSWORD | ES_AUTOHSCROLL, "Kq7Zx4Wp"},
        {"twenty, scrolling", WS_BORDER | ES_PASSWORD | ES_AUTOHSCROLL, "Kq7Zx4WpRt9Ym2Vb6Nc3"},
        // As the password dialogs make it: each keystroke is measured against the width.
        {"twenty, fixed width", WS_BORDER | ES_PASSWORD, "Kq7Zx4WpRt9Ym2Vb6Nc3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        HWND box = edit("", c.style, 300);
        SetFocus(box);
        HeapWatch::get().watch(c.secret);

        typeKeys(c.secret);
        ASSERT_TRUE(boxHolds(box, c.secret));
        SetWindowText(box, "");
        expectNoCopy("after WM_SETTEXT");

        typeKeys(c.secret);
        select(box, 0, -1);
        typeKeys("x");
        ASSERT_TRUE(boxHolds(box, "x"));
        expectNoCopy("after typing over the selection");

        SetWindowText(box, "");
        typeKeys(c.secret);
        select(box, 2, -1);
        press(VK_DELETE);
        expectNoCopy("after deleting the selection");

        SetWindowText(box, "");
        typeKeys(c.secret);
        ASSERT_TRUE(boxHolds(box, c.secret));
        DestroyWindow(box);
        drain();
        expectNoCopy("after the box was destroyed");
    }
}

}  // namespace
}  // namespace glimra::testing
