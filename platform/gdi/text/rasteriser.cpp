#include "gdi/text/rasteriser.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <stdexcept>

#include "kernel/windows_1252.h"

namespace glimra::text {

struct Rasteriser::Library {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Library() {
        if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
    }
};

namespace {
int ceilPixels(FT_Pos value26_6) { return static_cast<int>((value26_6 + 63) >> 6); }
}  // namespace

Rasteriser::Rasteriser(const std::string& file, int pixelSize) : ft_(std::make_unique<Library>()) {
    if (FT_Init_FreeType(&ft_->library) != 0)
        throw std::runtime_error("cannot start the FreeType library");
    if (FT_New_Face(ft_->library, file.c_str(), 0, &ft_->face) != 0)
        throw std::runtime_error("cannot read the text font " + file);
    if (FT_Set_Pixel_Sizes(ft_->face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
        throw std::runtime_error("the text font " + file + " cannot be scaled");
    const FT_Size_Metrics& m = ft_->face->size->metrics;
    metrics_.ascent = ceilPixels(m.ascender);
    metrics_.descent = ceilPixels(-m.descender);
    metrics_.height = metrics_.ascent + metrics_.descent;
    metrics_.internalLeading = std::max(0, metrics_.height - pixelSize);
    int letters = 0;
    for (int c = 'a'; c <= 'z'; ++c) letters += advance(static_cast<unsigned char>(c));
    for (int c = 'A'; c <= 'Z'; ++c) letters += advance(static_cast<unsigned char>(c));
    metrics_.averageWidth = (letters + 26) / 52;
    for (int c = 0x20; c <= 0xFF; ++c)
        metrics_.maxWidth = std::max(metrics_.maxWidth, advance(static_cast<unsigned char>(c)));
}

Rasteriser::~Rasteriser() = default;

const Glyph& Rasteriser::glyph(unsigned char c) {
    auto& slot = glyphs_[c];
    if (!slot) slot = std::make_unique<Glyph>(render(c));
    return *slot;
}

Glyph Rasteriser::render(unsigned char c) {
    Glyph g;
    FT_Face face = ft_->face;
    FT_UInt index = FT_Get_Char_Index(face, UnicodeOfWindows1252(c));
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0)
        return g;  // draws nothing and takes no room, like a character the font lacks
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    g.left = slot->bitmap_left;
    g.top = metrics_.ascent - slot->bitmap_top;
    g.width = static_cast<int>(bitmap.width);
    g.height = static_cast<int>(bitmap.rows);
    g.bits.assign(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height), 0);
    for (int y = 0; y < g.height; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < g.width; ++x)
            g.bits[static_cast<std::size_t>(y) * g.width + x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
    }
    return g;
}

}  // namespace glimra::text
