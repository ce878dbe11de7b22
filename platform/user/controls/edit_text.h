// The text an edit box holds, kept so that no copy of a character outlives its place in
// the text: a block the text moves out of is zeroed before it is freed, the room past the
// end is zeroed after every change, and the whole buffer when the text goes. A password
// box's text is thus in memory once, and only while the box holds it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include <string.h>

namespace glimra::controls {

// Zeroes bytes that are about to go out of use; explicit_bzero, as plain stores to memory
// that is freed next may be dropped as dead.
inline void WipeBytes(void* bytes, std::size_t count) {
    if (count > 0) explicit_bzero(bytes, count);
}

template <class T>
struct WipingAllocator {
    using value_type = T;

    WipingAllocator() = default;
    template <class U>
    WipingAllocator(const WipingAllocator<U>&) {}

    T* allocate(std::size_t n) { return std::allocator<T>().allocate(n); }
    void deallocate(T* block, std::size_t n) {
        WipeBytes(block, n * sizeof(T));
        std::allocator<T>().deallocate(block, n);
    }

    template <class U>
    bool operator==(const WipingAllocator<U>&) const {
        return true;
    }
};

// A string whose freed blocks are zeroed: for temporaries built from an edit box's text.
using WipedString = std::basic_string<char, std::char_traits<char>, WipingAllocator<char>>;

class EditText {
public:
    // In a block of its own from the start: the string's inner buffer, left behind when the
    // text outgrows it, would keep what it held.
    EditText() { text_.reserve(text_.capacity() + 1); }
    EditText(const EditText&) = delete;
    EditText& operator=(const EditText&) = delete;

    std::size_t size() const { return text_.size(); }
    bool empty() const { return text_.empty(); }
    const char* data() const { return text_.data(); }
    std::string_view view() const { return text_; }
    WipedString substr(std::size_t at, std::size_t count = std::string::npos) const {
        return text_.substr(at, count);
    }

    void assign(std::string_view text) {
        text_.assign(text.data(), text.size());
        wipeSpare();
    }
    void replace(std::size_t at, std::size_t count, std::string_view with) {
        text_.replace(at, count, with.data(), with.size());
        wipeSpare();
    }
    void erase(std::size_t at, std::size_t count) {
        text_.erase(at, count);
        wipeSpare();
    }

private:
    // What a shorter text leaves behind its terminator.
    void wipeSpare() {
        WipeBytes(text_.data() + text_.size() + 1, text_.capacity() - text_.size());
    }

    WipedString text_;
};

}  // namespace glimra::controls
