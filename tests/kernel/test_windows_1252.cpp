// The Windows character set beside Unicode and UTF-8: the glyph lookup, the host's typed
// text, and text crossing to and from a clipboard.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kernel/windows_1252.h"

namespace glimra {
namespace {

// Checks the conversions between Windows bytes, code points and UTF-8 in both directions, from
// single characters up to whole texts. The byte tables come first, then the UTF-8 decoder, then
// the text conversions built around both, and last a round trip over the set. These five bytes
// have no character, and several tests rest on them: they map to 0, no code point yields them, and
// they turn into '?' in UTF-8.
constexpr unsigned char kUnassigned[] = {0x81, 0x8D, 0x8F, 0x90, 0x9D};

TEST(Windows1252Bytes, MapToUnicodeByCodePage1252) {
    const struct {
        unsigned char byte;
        char32_t codePoint;
    } cases[] = {
        {0x00, 0},         {'A', U'A'},       {0x7F, 0x7F},      {0x80, U'\u20AC'},
        {0x82, U'\u201A'}, {0x8A, U'\u0160'}, {0x93, U'\u201C'}, {0x99, U'\u2122'},
        {0x9F, U'\u0178'}, {0xA0, U'\u00A0'}, {0xE9, U'\u00E9'}, {0xFF, U'\u00FF'},
    };
    for (const auto& c : cases) EXPECT_EQ(UnicodeOfWindows1252(c.byte), c.codePoint) << int{c.byte};
    // Zero is also the correct answer for byte 0x00, so a caller must look at the byte itself to
    // tell a real zero from an unassigned one.
    for (unsigned char byte : kUnassigned) EXPECT_EQ(UnicodeOfWindows1252(byte), 0u) << int{byte};
}

TEST(Windows1252Bytes, EveryByteOfTheSetComesFromOneCodePoint) {
    // The code points that map: 0x00-0x7F, 0xA0-0xFF, and the 27 characters of 0x80-0x9F.
    std::set<unsigned char> bytes;
    // Walks all 16-bit code points, so a look-alike character mapped onto a byte already taken
    // shows up as a duplicate.
    for (char32_t codePoint = 0; codePoint < 0x10000; ++codePoint) {
        if (auto byte = Windows1252FromCodePoint(codePoint)) {
            EXPECT_TRUE(bytes.insert(*byte).second) << "byte " << int{*byte} << " twice";
            const auto value = static_cast<std::uint32_t>(codePoint);
            if (value < 0x80 || (value >= 0xA0 && value <= 0xFF)) EXPECT_EQ(*byte, value);
            else EXPECT_TRUE(*byte >= 0x80 && *byte <= 0x9F) << std::hex << value;
        }
    }
    // 128 bytes below 0x80, 96 from 0xA0 up and 27 in between make 251, which is 256 less the five
    // unassigned.
    EXPECT_EQ(bytes.size(), 256u - 5u);
    for (unsigned char undefined : kUnassigned) EXPECT_FALSE(bytes.count(undefined));
    // The bytes 0x80 to 0x9F stand for other characters, such as 0x80 for the euro sign U+20AC, so
    // the control codes with the same numbers must find no byte.
    for (char32_t c1 = 0x80; c1 < 0xA0; ++c1)
        EXPECT_FALSE(Windows1252FromCodePoint(c1)) << std::hex << static_cast<std::uint32_t>(c1);
}

struct TextCase {
    const char* what;
    std::string utf8;
    // Empty means no character was found, which a plain 0 could not say, since 0 is a character of
    // the set.
    std::optional<unsigned char> character;
};

TEST(Utf8Text, FirstCharacterInTheWindowsCharacterSet) {
    // Characters the set lacks and malformed bytes are both passed over until one fits. For the
    // euro sign, E2 82 AC carries the bits 2, 02 and 2C, which make U+20AC and so byte 0x80. Among
    // the refused forms, C0 AF would spell '/' in two bytes, ED A0 80 is U+D800, and F4 90 80 80
    // is U+110000, just past the end.
    const TextCase cases[] = {
        {"ASCII", "a", 'a'},
        {"the first of several", "xy", 'x'},
        {"Latin-1 letter", "\xC3\xA9", 0xE9},
        {"no-break space", "\xC2\xA0", 0xA0},
        {"y diaeresis", "\xC3\xBF", 0xFF},
        {"euro sign", "\xE2\x82\xAC", 0x80},
        {"single low quote", "\xE2\x80\x9A", 0x82},
        {"trade mark", "\xE2\x84\xA2", 0x99},
        {"capital Y diaeresis", "\xC5\xB8", 0x9F},
        {"capital S caron", "\xC5\xA0", 0x8A},
        {"a character the set lacks", "\xE6\x97\xA5", std::nullopt},
        {"the first character the set has", "\xE6\x97\xA5\xC3\xA9", 0xE9},
        {"a C1 control", "\xC2\x81", std::nullopt},
        {"an emoji", "\xF0\x9F\x98\x80", std::nullopt},
        {"a stray continuation byte", "\x80", std::nullopt},
        {"an overlong slash", "\xC0\xAF", std::nullopt},
        {"an overlong three-byte form", "\xE0\x80\xAF", std::nullopt},
        {"a surrogate", "\xED\xA0\x80", std::nullopt},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", std::nullopt},
        {"a truncated sequence", "\xE2\x82", std::nullopt},
        {"a truncated sequence before a letter", "\xE2\x82z", 'z'},
        {"empty", "", std::nullopt},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FirstWindows1252Character(c.utf8), c.character);
    }
}

TEST(Utf8Text, DecodingMovesPastMalformedBytes) {
    // The literal is split because a hex escape takes in every hex digit that follows: "\x82b"
    // would be read as one escape.
    const std::string text =
        "a\xFF\xC3\xA9\xE2\x82"
        "b";
    // DecodeUtf8 moves `pos` itself. It must advance on malformed input too, or the loop below
    // would never end.
    std::size_t pos = 0;
    std::vector<std::optional<char32_t>> decoded;
    while (pos < text.size()) decoded.push_back(DecodeUtf8(text, pos));
    // Seven bytes give six results: C3 A9 is one character, while E2 and 82 fail one byte at a
    // time, so the 'b' after the cut sequence is not swallowed.
    const std::vector<std::optional<char32_t>> expected = {U'a',         std::nullopt, U'\u00E9',
                                                           std::nullopt, std::nullopt, U'b'};
    EXPECT_EQ(decoded, expected);
}

// The assigned bytes of 0x80-0x9F, and the same characters as this file's own UTF-8.
constexpr const char* kHighRowBytes =
    "\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E"
    "\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F";
// Must keep the order of the 27 bytes above, since the two strings are compared as wholes in both
// directions. The source has to be compiled as UTF-8.
constexpr const char* kHighRowText = "€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ";

// Holds std::string rather than pointers so that a text can contain a zero byte.
struct ConversionCase {
    const char* what;
    std::string from;
    std::string to;
};

TEST(Utf8Text, FromWindowsBytes) {
    using namespace std::string_literals;
    // The `s` suffix keeps the length of "a\0b"; a plain literal would end at the zero and leave
    // only "a". Each unassigned byte becomes its own '?', five here, so no byte is lost from the
    // count.
    const ConversionCase cases[] = {
        {"empty", "", ""},
        {"ASCII with controls", "a\tb\r\n", "a\tb\r\n"},
        {"a zero byte is a character", "a\0b"s, "a\0b"s},
        {"Latin-1 takes two bytes", "caf\xE9", "caf\xC3\xA9"},
        {"no-break space and y diaeresis", "\xA0\xFF", "\xC2\xA0\xC3\xBF"},
        {"quotes around a word", "\x93hi\x94", "\xE2\x80\x9Chi\xE2\x80\x9D"},
        {"every assigned byte of the high row", kHighRowBytes, kHighRowText},
        {"unassigned bytes have no character",
         "a\x81\x8D\x8F\x90\x9D"
         "b",
         "a?????b"},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf8FromWindows1252(c.from), c.to);
    }
}

TEST(Utf8Text, ToWindowsBytes) {
    using namespace std::string_literals;
    // Two kinds of bad input part here. A well-formed character outside the set gives one '?'
    // whatever its length, so the emoji's four bytes become one; malformed bytes vanish without a
    // mark.
    const ConversionCase cases[] = {
        {"empty", "", ""},
        {"ASCII with controls", "a\tb\r\n", "a\tb\r\n"},
        {"a zero is a character", "a\0b"s, "a\0b"s},
        {"Latin-1", "caf\xC3\xA9", "caf\xE9"},
        {"every character of the high row", kHighRowText, kHighRowBytes},
        {"a character the set lacks",
         "a\xE6\x97\xA5"
         "b",
         "a?b"},
        {"an emoji is one character", "\xF0\x9F\x98\x80", "?"},
        {"a C1 control", "\xC2\x81", "?"},
        {"a stray continuation byte",
         "a\x80"
         "b",
         "ab"},
        {"an overlong form",
         "\xC0\xAF"
         "x",
         "x"},
        {"a surrogate, one byte at a time",
         "\xED\xA0\x80"
         "x",
         "x"},
        {"a truncated sequence at the end", "ok\xE2\x82", "ok"},
        {"a truncated sequence before a letter", "\xE2\x82z", "z"},
        {"a bad lead byte",
         "\xFF\xFE"
         "x",
         "x"},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Windows1252FromUtf8(c.from), c.to);
    }
}

TEST(Utf8Text, EveryAssignedByteSurvivesTheRoundTrip) {
    std::string all;
    // The counter is wider than a byte on purpose: an unsigned char would wrap from 255 to 0 and
    // never reach 256.
    for (unsigned b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        // Byte 0 needs its own test because it maps to 0 just as the unassigned bytes do.
        if (UnicodeOfWindows1252(byte) != 0 || byte == 0) all.push_back(static_cast<char>(byte));
    }
    ASSERT_EQ(all.size(), 256u - 5u);
    // The text starts with a zero byte, so a conversion that stopped at zero would return nothing.
    EXPECT_EQ(Windows1252FromUtf8(Utf8FromWindows1252(all)), all);
}

}  // namespace
}  // namespace glimra
