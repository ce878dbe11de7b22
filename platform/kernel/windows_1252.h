// The Windows character set (code page 1252) beside Unicode: the module's texts are its
// bytes, while fonts, the host's keyboard, scripts and clipboards speak Unicode and UTF-8.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace glimra {

// The code point of a byte. 0x80-0x9F follow code page 1252; its five unassigned bytes
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) answer 0, which no face has a glyph for, so they draw as
// the face's missing-glyph box. Every other byte is Latin-1.
char32_t UnicodeOfWindows1252(unsigned char byte);

// The byte of a code point; none for a code point the character set lacks (the C1
// controls among them, since 0x80-0x9F hold other characters here).
std::optional<unsigned char> Windows1252FromCodePoint(char32_t codePoint);

// Decodes the UTF-8 sequence at `text[pos]` (pos < text.size()) and moves `pos` past it.
// A malformed sequence (a stray continuation byte, a truncated or overlong form, a
// surrogate, a value beyond U+10FFFF) gives none and skips one byte, so decoding always
// moves on.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos);

// The first character of `utf8` that the Windows character set has; none if it has none.
std::optional<unsigned char> FirstWindows1252Character(std::string_view utf8);

// Windows-1252 bytes as UTF-8. Every byte gives one character; an unassigned byte, having
// no character of its own, gives '?'. A zero byte is kept as U+0000.
std::string Utf8FromWindows1252(std::string_view bytes);

// UTF-8 as Windows-1252 bytes, one byte a character. A character the set lacks becomes
// '?'; a malformed byte is skipped, as DecodeUtf8 skips it, so it leaves nothing behind.
std::string Windows1252FromUtf8(std::string_view utf8);

}  // namespace glimra
