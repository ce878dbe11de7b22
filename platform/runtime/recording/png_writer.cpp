#include "runtime/recording/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <stdexcept>

#include "runtime/recording/pending_file.h"

namespace glimra {

namespace {

void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void IgnoreFlush(png_structp) {}

void IgnorePngWarning(png_structp, png_const_charp) {}

// Owns the libpng write state for the length of one encoding.
class PngWriteState {
public:
    PngWriteState()
        : png_(png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, IgnorePngWarning)),
          info_(png_ ? png_create_info_struct(png_) : nullptr) {
        if (!png_ || !info_) throw std::runtime_error("PNG: out of memory");
    }
    ~PngWriteState() { png_destroy_write_struct(&png_, &info_); }
    PngWriteState(const PngWriteState&) = delete;
    PngWriteState& operator=(const PngWriteState&) = delete;
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_;
    png_infop info_;
};

}  // namespace

namespace {

// One fast pass: snapshots are many and large, and their size matters less than the
// time a recording takes.
template <typename Rows>
std::vector<std::uint8_t> Encode(int width, int height, int colourType, std::size_t rowBytes,
                                 const std::vector<std::uint8_t>& palette, int filter, int strategy,
                                 const Rows& rows) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(rowBytes * static_cast<std::size_t>(height) / 4);
    PngWriteState state;
    // libpng reports errors by a jump back here; nothing below needs unwinding before it.
    if (setjmp(png_jmpbuf(state.png()))) throw std::runtime_error("PNG: cannot encode");
    png_set_write_fn(state.png(), &bytes, AppendToVector, IgnoreFlush);
    png_set_compression_level(state.png(), 1);
    png_set_compression_strategy(state.png(), strategy);
    png_set_filter(state.png(), PNG_FILTER_TYPE_BASE, filter);
    png_set_IHDR(state.png(), state.info(), static_cast<png_uint_32>(width),
                 static_cast<png_uint_32>(height), 8, colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    std::vector<png_color> colours(palette.size() / 3);
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = png_color{palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]};
    if (!colours.empty())
        png_set_PLTE(state.png(), state.info(), colours.data(), static_cast<int>(colours.size()));
    png_write_info(state.png(), state.info());
    for (int y = 0; y < height; ++y) {
        // libpng takes a non-const row but does not write to it.
        png_write_row(state.png(),
                      const_cast<png_bytep>(rows.data() + static_cast<std::size_t>(y) * rowBytes));
    }
    png_write_end(state.png(), nullptr);
    return bytes;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgb) {
    if (width <= 0 || height <= 0 ||
        rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
        throw std::invalid_argument("PNG: the pixels do not match the image size");
    return Encode(width, height, PNG_COLOR_TYPE_RGB, static_cast<std::size_t>(width) * 3, {},
                  PNG_FILTER_SUB, Z_DEFAULT_STRATEGY, rgb);
}

std::vector<std::uint8_t> EncodePalettePng(int width, int height,
                                           const std::vector<std::uint8_t>& indices,
                                           const std::vector<std::uint8_t>& palette) {
    if (width <= 0 || height <= 0 ||
        indices.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        throw std::invalid_argument("PNG: the pixels do not match the image size");
    if (palette.empty() || palette.size() % 3 != 0 || palette.size() > 3 * 256)
        throw std::invalid_argument("PNG: a palette has 1 to 256 RGB colours");
    const std::size_t entries = palette.size() / 3;
    if (entries < 256)
        for (std::uint8_t index : indices)
            if (index >= entries)
                throw std::invalid_argument("PNG: a pixel has no colour in the palette");
    // Slot numbers are names, not amounts: a difference to the left neighbour says
    // nothing, and unfiltered rows compress better and sooner. Of them, runs of one slot
    // are what there is to find: looking only for those takes half the time on the
    // saver's fractal at a fifth more bytes, and finds as much in a dialog's flat areas.
    return Encode(width, height, PNG_COLOR_TYPE_PALETTE, static_cast<std::size_t>(width), palette,
                  PNG_FILTER_NONE, Z_RLE, indices);
}

void WritePngFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    PendingFile file(path);
    file.write(bytes.data(), bytes.size());
    file.commit();
}

void WritePngFile(const std::filesystem::path& path, int width, int height,
                  const std::vector<std::uint8_t>& rgb) {
    WritePngFile(path, EncodePng(width, height, rgb));
}

}  // namespace glimra
