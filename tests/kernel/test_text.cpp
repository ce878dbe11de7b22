// Text helpers of the Windows character set.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "win31.h"

namespace {

// The bytes where the Windows character set's capitals begin and end.
struct UpperCase {
    unsigned char in;
    unsigned char out;
};
// From 0xE0 to 0xFE a capital lies 0x20 lower, so 0xE9 gives 0xC9; 0xF7 in that range is no letter
// and stays. 0xB5, 0xDF and 0xFF also stay, and so does 0x9A although 0x8A is its capital in the
// set.
constexpr UpperCase kUpperCases[] = {
    {'a', 'A'},   {'m', 'M'},   {'z', 'Z'},   {'A', 'A'},   {'`', '`'},   {'{', '{'},
    {'@', '@'},   {'[', '['},   {'1', '1'},   {0x7F, 0x7F}, {0x80, 0x80}, {0x9A, 0x9A},
    {0xB5, 0xB5}, {0xC0, 0xC0}, {0xDF, 0xDF}, {0xE0, 0xC0}, {0xE9, 0xC9}, {0xF6, 0xD6},
    {0xF7, 0xF7}, {0xF8, 0xD8}, {0xFE, 0xDE}, {0xFF, 0xFF},
};

TEST(AnsiUpperTest, UpperCasesATextInPlace) {
    // All rows are joined into one text. The table must not gain a zero byte, which would end the
    // text early for AnsiUpper.
    std::string text, expected;
    for (const auto& c : kUpperCases) {
        text += static_cast<char>(c.in);
        expected += static_cast<char>(c.out);
    }
    LPSTR result = AnsiUpper(text.data());
    EXPECT_EQ(result, text.data());
    EXPECT_EQ(text, expected);
}

TEST(AnsiUpperTest, UpperCasesASingleCharacterInThePlaceOfThePointer) {
    for (const auto& c : kUpperCases) {
        // A pointer value this small is taken as a character instead of an address, and the result
        // comes back in the same form.
        LPSTR result = AnsiUpper(reinterpret_cast<LPSTR>(static_cast<std::uintptr_t>(c.in)));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(result), c.out) << int(c.in);
    }
    // Only the low byte is the character.
    LPSTR result = AnsiUpper(reinterpret_cast<LPSTR>(static_cast<std::uintptr_t>(0x1261)));
    // 0x1261 still fits in 16 bits and so counts as a character: 0x61 is 'a', giving 0x41, and the
    // 0x12 is dropped.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(result), 0x41u);
}

// The comparisons promise only a sign, not a particular number, so results are reduced to -1, 0 or
// 1.
int Sign(int value) { return (value > 0) - (value < 0); }

TEST(CompareTest, CompareTextsByteByByte) {
    struct Case {
        const char* a;
        const char* b;
        int ignoringCase;
        int exact;
    };
    // '_' is 0x5F, between 'A' (0x41) and 'a' (0x61), so its order against a letter depends on the
    // folding. The pairs 0xFF/0xDF and 0xF7/0xD7 lie 0x20 apart like letter pairs, yet must not
    // compare equal.
    const Case cases[] = {
        {"", "", 0, 0},
        {"abc", "abc", 0, 0},
        {"abc", "ABC", 0, 1},
        {"/s", "/S", 0, 1},
        {"abc", "abd", -1, -1},
        {"ab", "abc", -1, -1},
        {"abc", "ab", 1, 1},
        {"_", "a", 1, -1},      // folded to capitals, '_' comes after 'A'
        {"a", "\x80", -1, -1},  // bytes are unsigned
        {"\xE9t\xE9", "\xC9T\xC9", 0, 1},
        {"\xFF", "\xDF", 1, 1},  // no capital for 0xFF
        {"\xF7", "\xD7", 1, 1},  // nor for the division sign
        {"Crawler ..... [1]", "crawler ..... [1]", 0, -1},
        {nullptr, "", 0, 0},  // a null text reads as empty
        {nullptr, "a", -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sign(lstrcmpi(c.a, c.b)), c.ignoringCase) << (c.a ? c.a : "null") << " / " << c.b;
        // Swapping the texts must flip the sign; it also puts the null text second. Only `a` may
        // be null in the table, so `b` is printed unchecked.
        EXPECT_EQ(Sign(lstrcmpi(c.b, c.a)), -c.ignoringCase) << c.b;
        EXPECT_EQ(Sign(lstrcmp(c.a, c.b)), c.exact) << (c.a ? c.a : "null") << " / " << c.b;
        EXPECT_EQ(Sign(lstrcmp(c.b, c.a)), -c.exact) << c.b;
    }
}

TEST(CopyTest, LengthCopyAndConcatenation) {
    EXPECT_EQ(lstrlen("Screen Saver.Glimra"), 19);
    EXPECT_EQ(lstrlen(""), 0);
    EXPECT_EQ(lstrlen(nullptr), 0);
    EXPECT_EQ(lstrlen("\xFF\xFE"), 2);

    char buffer[32] = "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx";
    EXPECT_EQ(lstrcpy(buffer, "Default"), buffer);
    EXPECT_STREQ(buffer, "Default");
    // Seven characters and the zero fill indexes 0 to 7, so index 8 shows that the copy does not
    // pad the rest.
    EXPECT_EQ(buffer[8], 'x');
    EXPECT_EQ(lstrcat(buffer, " ..... ["), buffer);
    EXPECT_EQ(lstrcat(buffer, "50]"), buffer);
    EXPECT_STREQ(buffer, "Default ..... [50]");
    // A null source appends nothing here, while in lstrcpy below it empties the buffer. A null
    // destination gives null back.
    EXPECT_EQ(lstrcat(buffer, nullptr), buffer);
    EXPECT_STREQ(buffer, "Default ..... [50]");
    EXPECT_EQ(lstrcpy(buffer, nullptr), buffer);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(lstrcpy(nullptr, "a"), nullptr);
    EXPECT_EQ(lstrcat(nullptr, "a"), nullptr);
}

}  // namespace
