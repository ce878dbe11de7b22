#include "gdi/text/rasteriser.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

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
int CeilPixels(FT_Pos value26_6) { return static_cast<int>((value26_6 + 63) >> 6); }
// How much wider a bold stem is drawn, in sixty-fourths of a pixel.
constexpr FT_Pos BoldWidening = 36;
// Liberation's bold runs a shade wider than the bitmap bold it stands in for: set a
// little tighter, the templates' longest lines stay inside their controls.
constexpr int BoldTightening = 2;
}  // namespace

Rasteriser::Rasteriser(const std::string& file, int pixelSize, Weight weight)
    : ft_(std::make_unique<Library>()), weight_(weight) {
    if (FT_Init_FreeType(&ft_->library) != 0)
        throw std::runtime_error("cannot start the FreeType library");
    if (FT_New_Face(ft_->library, file.c_str(), 0, &ft_->face) != 0)
        throw std::runtime_error("cannot read the text font " + file);
    if (FT_Set_Pixel_Sizes(ft_->face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
        throw std::runtime_error("the text font " + file + " cannot be scaled");
    const FT_Size_Metrics& m = ft_->face->size->metrics;
    metrics_.ascent = CeilPixels(m.ascender);
    metrics_.descent = CeilPixels(-m.descender);
    metrics_.height = metrics_.ascent + metrics_.descent;
    metrics_.internalLeading = std::max(0, metrics_.height - pixelSize);
    int letters = 0;
    for (int c = 'a'; c <= 'z'; ++c) letters += glyph(static_cast<unsigned char>(c)).advance;
    for (int c = 'A'; c <= 'Z'; ++c) letters += glyph(static_cast<unsigned char>(c)).advance;
    metrics_.averageWidth = (letters + 26) / 52;
    for (int c = 0x20; c <= 0xFF; ++c)
        metrics_.maxWidth =
            std::max(metrics_.maxWidth, glyph(static_cast<unsigned char>(c)).advance);
}

Rasteriser::~Rasteriser() = default;

const Glyph& Rasteriser::glyph(unsigned char c, int phase) {
    phase = std::clamp(phase, 0, Phases - 1);
    auto& slot = glyphs_[c][static_cast<std::size_t>(phase)];
    if (!slot) slot = std::make_unique<Glyph>(render(c, phase));
    return *slot;
}

int Rasteriser::reach(unsigned char c, int phase) {
    const Glyph& g = glyph(c, phase);
    return std::max(glyph(c).advance, g.left + g.width);
}

Glyph Rasteriser::render(unsigned char c, int phase) {
    // Made first: loading a glyph replaces the face's one glyph slot.
    const int wholeAdvance = phase == 0 ? 0 : glyph(c, 0).advance;
    Glyph g;
    FT_Face face = ft_->face;
    FT_UInt index = FT_Get_Char_Index(face, UnicodeOfWindows1252(c));
    // Bold is drawn as Windows 3.1's bold bitmap fonts were, with stems of two pixels at
    // dialog sizes: hinting would snap them to one, so the outline is widened instead.
    const bool bold = weight_ == Weight::Bold;
    if (FT_Load_Glyph(face, index, bold ? FT_LOAD_NO_HINTING : FT_LOAD_TARGET_MONO) != 0)
        return g;  // draws nothing and takes no room, like a character the font lacks
    if (bold && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Outline_EmboldenXY(&face->glyph->outline, BoldWidening, 0);
        // A hinted outline stands on whole pixels, and its pen with it; an unhinted one is
        // drawn where the pen stands between two pixels, so that its ink keeps the
        // distance from the letter before that the face gives it.
        FT_Outline_Translate(&face->glyph->outline, phase * (SubPixels / Phases), 0);
    }
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0) return g;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    // Unhinted, the outline's own width (16.16), not one rounded glyph by glyph; hinted,
    // the whole pixels the hinter fitted the glyph to.
    g.subAdvance =
        bold ? static_cast<int>((slot->linearHoriAdvance + 512) >> 10) : g.advance * SubPixels;
    if (bold) g.subAdvance = std::max(0, g.subAdvance - BoldTightening);
    g.left = slot->bitmap_left;
    g.top = metrics_.ascent - slot->bitmap_top;
    g.width = static_cast<int>(bitmap.width);
    g.height = static_cast<int>(bitmap.rows);
    // The widened ink may reach past the advance: the glyph's whole width covers it, as
    // drawn on a whole pixel (other phases: reach()).
    g.advance = phase == 0 ? std::max(g.advance, g.left + g.width) : wholeAdvance;
    g.bits.assign(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height), 0);
    for (int y = 0; y < g.height; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < g.width; ++x)
            g.bits[static_cast<std::size_t>(y) * g.width + x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
    }
    return g;
}

}  // namespace glimra::text
