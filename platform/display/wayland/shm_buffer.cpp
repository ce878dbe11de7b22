/*
 * Makes a pixel buffer that this process and the compositor both map, through an anonymous memory
 * file. A failure on the way returns null, and the destructor frees just what had been set by
 * then.
 */
#include "display/wayland/shm_buffer.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

namespace glimra {

std::unique_ptr<ShmBuffer> ShmBuffer::create(wl_shm* shm, int width, int height, bool withAlpha) {
    std::unique_ptr<ShmBuffer> made(new ShmBuffer());
    made->width_ = width;
    made->height_ = height;
    made->size_ = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    const int fd = memfd_create("glimra-frame", MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    if (ftruncate(fd, static_cast<off_t>(made->size_)) != 0) {
        close(fd);
        return nullptr;
    }
    void* mapped = mmap(nullptr, made->size_, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (mapped == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    made->pixels_ = static_cast<std::uint8_t*>(mapped);
    // The descriptor is needed only until the pool is made: the mapping and the buffer keep the
    // memory alive after both are closed.
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(made->size_));
    made->buffer_ =
        wl_shm_pool_create_buffer(pool, 0, width, height, width * 4,
                                  withAlpha ? WL_SHM_FORMAT_ARGB8888 : WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    static const wl_buffer_listener listener{&ShmBuffer::released};
    // The listener holds the object's bare address, which stays the same when the unique_ptr
    // moves.
    wl_buffer_add_listener(made->buffer_, &listener, made.get());
    return made;
}

ShmBuffer::~ShmBuffer() {
    if (buffer_ != nullptr) wl_buffer_destroy(buffer_);
    if (pixels_ != nullptr) munmap(pixels_, size_);
}

// The release clears the mark attached() set, so the pixels may be written again.
void ShmBuffer::released(void* data, wl_buffer*) { static_cast<ShmBuffer*>(data)->busy_ = false; }

}  // namespace glimra
