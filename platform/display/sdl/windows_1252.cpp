/*
 * Turns UTF-8 text into single bytes of the Windows character set. FirstWindows1252Character walks
 * the text with DecodeUtf8, which advances the position on success and failure alike, and offers
 * each decoded code point to Windows1252FromCodePoint until one has a byte.
 */
#include "display/sdl/windows_1252.h"

#include <array>

#include "gdi/text/ansi_unicode.h"

namespace glimra {

std::optional<unsigned char> Windows1252FromCodePoint(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<unsigned char>(codePoint);
    if (codePoint < 0xA0) return std::nullopt;  // the C1 controls
    // The rest of the set is the bytes 0x80..0x9F, found through GDI's table of them.
    for (unsigned byte = 0x80; byte < 0xA0; ++byte)
        if (text::UnicodeOfAnsi(static_cast<unsigned char>(byte)) == codePoint) return static_cast<unsigned char>(byte);
    return std::nullopt;
}

// The caller must pass a position inside the text, since the lead byte is read unchecked.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    int length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        ++pos;
        // C0 and C1 are left out because they could only begin overlong forms; leads above F4
        // would pass U+10FFFF.
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else {
        ++pos;
        return std::nullopt;
    }
    if (pos + static_cast<std::size_t>(length) > text.size()) {
        ++pos;
        return std::nullopt;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return std::nullopt;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    // Indexed by sequence length, the least value that needs that many bytes. E0 80 80 decodes to
    // 0, below 0x800, and is refused as overlong.
    static constexpr std::array<char32_t, 5> Smallest = {0, 0, 0x80, 0x800, 0x10000};
    if (value < Smallest[static_cast<std::size_t>(length)] || value > 0x10FFFF ||
        (value >= 0xD800 && value <= 0xDFFF)) {
        ++pos;
        return std::nullopt;
    }
    pos += static_cast<std::size_t>(length);
    return value;
}

std::optional<unsigned char> FirstWindows1252Character(std::string_view utf8) {
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        if (auto codePoint = DecodeUtf8(utf8, pos))
            if (auto byte = Windows1252FromCodePoint(*codePoint)) return byte;
    }
    return std::nullopt;
}

}  // namespace glimra
