// Text as the Windows character set holds it: the host types UTF-8, the module reads
// Windows-1252 bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace glimra {

// The Windows-1252 byte of a Unicode code point; none for a code point the character set
// lacks (the C1 controls among them, and the five bytes that 1252 leaves undefined).
std::optional<unsigned char> Windows1252FromCodePoint(char32_t codePoint);

// Decodes the UTF-8 sequence at `text[pos]` and moves `pos` past it. A malformed
// sequence (a stray continuation byte, a truncated or overlong form, a surrogate, a value
// beyond U+10FFFF) gives none and skips one byte, so decoding always moves on.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos);

// The first character of `text` that the Windows character set has; none if it has none.
std::optional<unsigned char> FirstWindows1252Character(std::string_view utf8);

}  // namespace glimra
