/*
 * Encodes RGB pixels as a PNG in memory, then writes those bytes to a temporary file that takes
 * the final name once it is complete. Bad dimensions or an encoding failure throw before a file is
 * opened, and later failures remove the temporary file before throwing.
 */
#include "display/headless/png_writer.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace glimra {

std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgb) {
    // The sizes are widened before multiplying, so the product is not computed in int; a 2 x 2
    // image needs 12 bytes.
    if (width <= 0 || height <= 0 ||
        rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
        throw std::invalid_argument("PNG: the pixels do not match the image size");

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    auto stride = static_cast<png_int_32>(width * 3);

    // With no buffer, the first call just reports how many bytes the second one needs.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), stride, nullptr))
        throw std::runtime_error(std::string("PNG: ") + image.message);
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), stride, nullptr))
        throw std::runtime_error(std::string("PNG: ") + image.message);
    // The second call sets size to the bytes really written.
    bytes.resize(size);
    return bytes;
}

namespace {

// The error is passed in because close and unlink may change errno before the message is built.
[[noreturn]] void fail(const std::filesystem::path& path, const char* what, int error) {
    throw std::runtime_error(path.string() + ": " + what + ": " + std::strerror(error));
}

}  // namespace

void WritePngFile(const std::filesystem::path& path, int width, int height,
                  const std::vector<std::uint8_t>& rgb) {
    std::vector<std::uint8_t> bytes = EncodePng(width, height, rgb);
    // "a.png" is written as "a.png.part" in the same directory, which lets rename replace the
    // target in one step.
    std::filesystem::path temporary = path;
    temporary += ".part";
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) fail(path, "cannot write", errno);
    std::size_t done = 0;
    // write may take fewer bytes than asked, so done marks where the next call resumes.
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, so it is reported as EIO.
            int error = n < 0 ? errno : EIO;
            close(fd);
            unlink(temporary.c_str());
            fail(path, "cannot write", error);
        }
        done += static_cast<std::size_t>(n);
    }
    if (close(fd) != 0) {
        int error = errno;
        unlink(temporary.c_str());
        fail(path, "cannot write", error);
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        int error = errno;
        unlink(temporary.c_str());
        fail(path, "cannot write", error);
    }
}

}  // namespace glimra
