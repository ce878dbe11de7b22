// A buffer of 32-bit pixels in memory shared with the compositor. It is written only while
// the compositor does not hold it: from its attach until the compositor releases it.
#pragma once

#include <cstdint>
#include <memory>

struct wl_buffer;
struct wl_shm;

namespace glimra {

class ShmBuffer {
public:
    // Null when the memory cannot be had. `withAlpha`: its pixels' top bytes are their
    // opacity (all start transparent); else they are opaque.
    static std::unique_ptr<ShmBuffer> create(wl_shm* shm, int width, int height,
                                             bool withAlpha = false);
    ~ShmBuffer();
    ShmBuffer(const ShmBuffer&) = delete;
    ShmBuffer& operator=(const ShmBuffer&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int pitch() const { return width_ * 4; }
    std::uint8_t* pixels() const { return pixels_; }
    wl_buffer* buffer() const { return buffer_; }

    bool busy() const { return busy_; }
    // Attached to a surface: the compositor holds it until it says otherwise.
    void attached() { busy_ = true; }

private:
    ShmBuffer() = default;
    static void released(void* data, wl_buffer* buffer);

    int width_ = 0;
    int height_ = 0;
    std::uint8_t* pixels_ = nullptr;
    std::size_t size_ = 0;
    wl_buffer* buffer_ = nullptr;
    bool busy_ = false;
};

}  // namespace glimra
