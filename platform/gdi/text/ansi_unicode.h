// The Windows character set as Unicode, for looking glyphs up in a TrueType face.
#pragma once

namespace glimra::text {

// 0x80-0x9F follow code page 1252; its five unassigned bytes answer 0, which no face has a
// glyph for, so they draw as the face's missing-glyph box. Every other byte is Latin-1.
char32_t UnicodeOfAnsi(unsigned char c);

}  // namespace glimra::text
