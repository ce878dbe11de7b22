/*
 * Converts text between Windows-1252 bytes and UTF-8, one Unicode code point at a time. Towards
 * UTF-8, each byte is looked up and its code point encoded; the way back decodes a sequence and
 * searches the same table in reverse. Nothing is kept between calls: whoever decodes carries the
 * position, and the loops here end because each decoding step advances it.
 */
#include "kernel/windows_1252.h"

#include <array>

namespace glimra {

namespace {

// The characters of 0x80-0x9F, the only row where the set departs from Latin-1; 0 marks
// the bytes it leaves unassigned.
constexpr std::array<char32_t, 32> HighRow{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};
constexpr unsigned char HighRowFirst = 0x80;

constexpr char Replacement = '?';

void AppendUtf8(std::string& out, char32_t c) {
    auto unit = [&](char32_t bits) { out.push_back(static_cast<char>(bits)); };
    if (c < 0x80) {
        unit(c);
    } else if (c < 0x800) {
        // U+00E9 gives 0xC3 0xA9: the top bits, 3, go into the lead byte and the low six, 0x29,
        // into the continuation byte.
        unit(0xC0 | (c >> 6));
        unit(0x80 | (c & 0x3F));
    } else {
        // The set's characters all lie in the Basic Multilingual Plane.
        unit(0xE0 | (c >> 12));
        unit(0x80 | ((c >> 6) & 0x3F));
        unit(0x80 | (c & 0x3F));
    }
}

}  // namespace

char32_t UnicodeOfWindows1252(unsigned char byte) {
    if (byte >= HighRowFirst && byte < HighRowFirst + HighRow.size())
        return HighRow[byte - HighRowFirst];
    return byte;
}

std::optional<unsigned char> Windows1252FromCodePoint(char32_t codePoint) {
    // Zero is answered here, so the search below can't match it to the 0 that marks an unassigned
    // byte.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<unsigned char>(codePoint);
    if (codePoint < 0xA0) return std::nullopt;  // the C1 controls
    for (std::size_t i = 0; i < HighRow.size(); ++i)
        if (HighRow[i] == codePoint) return static_cast<unsigned char>(HighRowFirst + i);
    return std::nullopt;
}

std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    int length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        ++pos;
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
        // 0x80-0xC1 and 0xF5-0xFF end up here; 0xC0 and 0xC1 could only begin overlong forms.
        ++pos;
        return std::nullopt;
    }
    // Checked before any continuation byte is read, which keeps `byte` inside the view.
    if (pos + static_cast<std::size_t>(length) > text.size()) {
        ++pos;
        return std::nullopt;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            // Only the lead is skipped, so the byte that broke the sequence is decoded afresh: E2
            // 41 42 gives none, then 'A', then 'B'.
            ++pos;
            return std::nullopt;
        }
        value = (value << 6) | (next & 0x3F);
    }
    // Indexed by sequence length, the least value that needs that length. E0 80 80 decodes to 0,
    // below 0x800, and is refused as overlong.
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

std::string Utf8FromWindows1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char b : bytes) {
        const unsigned char byte = static_cast<unsigned char>(b);
        const char32_t c = UnicodeOfWindows1252(byte);
        // A zero byte also maps to 0, so the byte itself must be tested to tell it from an
        // unassigned one.
        if (c == 0 && byte != 0) out.push_back(Replacement);
        else AppendUtf8(out, c);
    }
    return out;
}

std::string Windows1252FromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto codePoint = DecodeUtf8(utf8, pos);
        // `pos` has already moved past the bad byte, so this can't loop forever.
        if (!codePoint) continue;
        const auto byte = Windows1252FromCodePoint(*codePoint);
        out.push_back(byte ? static_cast<char>(*byte) : Replacement);
    }
    return out;
}

}  // namespace glimra
