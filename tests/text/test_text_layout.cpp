// The `&` prefixes and the breaking of DrawText's lines, on a font of fixed advances.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdi/text/layout.h"

namespace glimra::text {
namespace {

struct PrefixCase {
    const char* text;
    const char* shown;
    std::vector<std::size_t> underlined;
};

TEST(Prefixes, AmpersandUnderlinesTheNextCharacterAndDoubledIsLiteral) {
    const PrefixCase cases[] = {
        {"&OK", "OK", {0}},
        {"Ca&ncel", "Cancel", {2}},
        {"Fish && Chips", "Fish & Chips", {}},
        {"&&&Save", "&Save", {1}},
        {"trailing&", "trailing", {}},
        {"&a&b", "ab", {0, 1}},
        {"plain", "plain", {}},
        {"", "", {}},
    };
    for (const auto& c : cases) {
        ShownText s = StripPrefixes(c.text);
        EXPECT_EQ(s.text, c.shown) << c.text;
        EXPECT_EQ(s.underlined, c.underlined) << c.text;
    }
}

// Every character 1 pixel wide, so widths are counts of characters.
int Unit(unsigned char) { return SubPixels; }

std::vector<std::string> Lines(std::string_view text, bool single, bool wordBreak, int width) {
    std::vector<std::string> out;
    for (const LineSpan& l : BreakLines(text, single, wordBreak, width, Unit))
        out.emplace_back(text.substr(l.begin, l.end - l.begin));
    return out;
}

struct BreakCase {
    const char* text;
    bool single;
    bool wordBreak;
    int width;
    std::vector<std::string> expected;
};

TEST(LineBreaks, WrapAtBlanksHonourLineFeedsAndKeepLongWordsWhole) {
    using V = std::vector<std::string>;
    const BreakCase cases[] = {
        {"one two three", false, true, 7, V{"one two", "three"}},
        {"one two three", false, true, 8, V{"one two", "three"}},
        {"one two three", false, true, 13, V{"one two three"}},
        {"one  two", false, true, 4, V{"one", "two"}},             // blanks at a break go
        {"abcdefghij xy", false, true, 4, V{"abcdefghij", "xy"}},  // a long word stays whole
        {"a\nb c", false, true, 10, V{"a", "b c"}},
        {"a\r\nb", false, true, 10, V{"a", "b"}},
        {"a\n\nb", false, true, 10, V{"a", "", "b"}},
        {"a\nb", false, false, 10, V{"a", "b"}},                 // line feeds without wrap
        {"one two three", false, false, 3, V{"one two three"}},  // no wrap without the flag
        {"a\nb", true, true, 1, V{"a\nb"}},                      // single line: as it is
        {"  lead", false, true, 10, V{"  lead"}},                // the writer's own indent
        {"word   ", false, true, 4, V{"word"}},                  // trailing blanks
        {"", false, true, 5, V{""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Lines(c.text, c.single, c.wordBreak, c.width), c.expected)
            << '"' << c.text << "\" width " << c.width;
}

// Glyphs of 1.4 pixels, two pixels of ink that reach a third once moved off a whole
// pixel: a line is as wide as its glyphs' true widths add up to, plus where its last glyph
// reaches as it is drawn, not the sum of widths each rounded up.
int Fraction(unsigned char) { return SubPixels * 14 / 10; }
int TwoPixels(unsigned char, int phase) { return phase == 0 ? 2 : 3; }

TEST(TextLayout, WidthAddsTrueAdvancesAndEndsWithTheLastGlyph) {
    struct Case {
        std::string_view text;
        int width;
    };
    const Case cases[] = {
        {"", 0},
        {"a", 2},
        {"aa", 1 + 3},           // the second glyph drawn 3/8 of a pixel right of pixel 1
        {"aaaaa", 5 + 3},        // 4 x 1.4 = 5.6, rounded once
        {"aaaaaaaaaa", 12 + 3},  // 9 x 1.4 = 12.6
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextWidth(c.text, Fraction, TwoPixels), c.width) << '"' << c.text << '"';
}

// Each pen position draws its glyph from the whole pixel below it, moved by the nearest
// eighth; seven eighths and a half round up to the next whole pixel.
TEST(TextLayout, PenPlacesRoundToTheNearestEighth) {
    struct Case {
        int pen;
        int pixel;
        int phase;
    };
    const Case cases[] = {
        {0, 0, 0},   {3, 0, 0},   {4, 0, 1},   {64, 1, 0},  {96, 1, 4},
        {100, 1, 5}, {123, 1, 7}, {124, 2, 0}, {127, 2, 0}, {640, 10, 0},
    };
    for (const Case& c : cases) {
        const PenPlace place = PlaceOf(c.pen);
        EXPECT_EQ(place.pixel, c.pixel) << c.pen;
        EXPECT_EQ(place.phase, c.phase) << c.pen;
    }
}

// Breaking measures the same true widths: seven glyphs of 1.4 pixels fit in 10.
TEST(TextLayout, BreakingCountsTrueAdvances) {
    auto broken = BreakLines("aaaaaaa bb", false, true, 10, Fraction);
    ASSERT_EQ(broken.size(), 2u);
    EXPECT_EQ(broken[0].end, 7u);
}

}  // namespace
}  // namespace glimra::text
