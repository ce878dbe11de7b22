// The stored form of a password: the character mix, the two scramble passes, upper-casing
// and the comparison rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "case_name.h"
#include "password/password.h"

namespace {

// Each byte becomes two digits, high half first, so 0x5E reads "5e". The loop variable is unsigned
// because a plain char from 0x80 up may be negative and would index before the table.
std::string Hex(const std::string& text) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : text) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

// EncodePassword rewrites its buffer in place, so it gets a writable copy of at least
// PasswordBufferSize bytes, or of the text and its terminator if that is longer. Growing the
// vector fills it with zeros, which supplies the terminator.
std::string Encoded(std::string text) {
    std::vector<char> buffer(text.begin(), text.end());
    buffer.resize(PasswordBufferSize > buffer.size() + 1 ? PasswordBufferSize : buffer.size() + 1);
    EncodePassword(buffer.data());
    // The string ends at the first zero byte, so a mix that produced one would show up as a
    // shorter result.
    return buffer.data();
}

// States the rule apart from MixChar, so that the sweeps do not check the code against itself. The
// three refused characters lie inside 0x21 to 0x7E and have to be ruled out first. Blank, 0x7F,
// 0x80 to 0x90 and 0x93 to 0x9F fail the range test.
bool Storable(unsigned char c) {
    if (c == '=' || c == '[' || c == ']') return false;
    return (c >= 0x21 && c <= 0x7E) || c == 0x91 || c == 0x92 || c >= 0xA0;
}

struct MixCase {
    const char* name;
    unsigned char character;
    // Wider than a character, but only its low byte counts: 0x1201 has to act as 0x01.
    WORD key;
    unsigned char result;
    // The expected return value, which tells whether the mix was accepted and not whether the byte
    // differs: key 0 on 'Q' returns 1 and leaves 'Q'.
    BOOL changed;
};

class MixCharTest : public ::testing::TestWithParam<MixCase> {};

// The mix is an exclusive or, written back only if the result can be stored. 'A' is 0x41: key 0x01
// gives 0x40, '@', which is kept, while key 0x61 gives 0x20, a blank, so 'A' stays and the call
// returns 0.
TEST_P(MixCharTest, KeepsTheMixOnlyWhenItIsStorable) {
    char c = static_cast<char>(GetParam().character);
    EXPECT_EQ(MixChar(&c, GetParam().key), GetParam().changed);
    EXPECT_EQ(static_cast<unsigned char>(c), GetParam().result);
}

// Key 0x01 flips just the lowest bit, which lets neighbouring characters probe both sides of a
// limit: 0x7F becomes 0x7E and is kept, 0x7E would become 0x7F and is refused. In the same way
// '<', 0x3C, would turn into '=', 0x3D.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, MixCharTest,
    ::testing::Values(
        MixCase{"Letter", 'A', 0x01, '@', 1},
        MixCase{"OnlyTheLowByteOfTheKey", 'A', 0x1201, '@', 1},
        MixCase{"KeyZeroLeavesAStorableCharacterAsItWas", 'Q', 0x00, 'Q', 1},
        MixCase{"KeyZeroOnAnEqualsSign", '=', 0x00, '=', 0},
        MixCase{"ToBlankRefused", 'A', 0x61, 'A', 0},
        MixCase{"ToControlRefused", 'A', 0x40, 'A', 0},
        MixCase{"ToExclamationMark", 'A', 0x60, 0x21, 1}, MixCase{"ToTilde", 0x7F, 0x01, 0x7E, 1},
        MixCase{"ToDeleteRefused", 0x7E, 0x01, 0x7E, 0},
        MixCase{"To80Refused", 0x81, 0x01, 0x81, 0}, MixCase{"To90Refused", 0x91, 0x01, 0x91, 0},
        MixCase{"To91", 0x90, 0x01, 0x91, 1}, MixCase{"To92", 0x93, 0x01, 0x92, 1},
        MixCase{"To93Refused", 0x92, 0x01, 0x92, 0}, MixCase{"To9FRefused", 0x9E, 0x01, 0x9E, 0},
        MixCase{"ToA0", 0xA1, 0x01, 0xA0, 1}, MixCase{"ToFF", 0xFE, 0x01, 0xFF, 1},
        MixCase{"ToEqualsRefused", '<', 0x01, '<', 0},
        MixCase{"ToLeftBracketRefused", 'Z', 0x01, 'Z', 0},
        MixCase{"ToRightBracketRefused", '\\', 0x01, '\\', 0}),
    glimra::testing::CaseName());

struct EncodeCase {
    const char* name;
    std::string typed;
    // Kept as hex because stored bytes can lie outside ASCII, as in "d454d6".
    std::string storedHex;
};

class EncodePasswordTest : public ::testing::TestWithParam<EncodeCase> {};

// The row for one blank can be followed by hand: 0x20 mixed with the length 1 gives 0x21, and that
// mixed with the mark 0x1D gives 0x3C, hence "3c".
TEST_P(EncodePasswordTest, GivesTheStoredForm) {
    EXPECT_EQ(Hex(Encoded(GetParam().typed)), GetParam().storedHex);
}

// Worked through by hand from the rules: "B" is 0x42, mixed with its length 1 gives 0x43,
// then with the mark 0x1D gives 0x5E. "AB" runs both passes; its second character's mix
// with its neighbour would give a control character and is refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, EncodePasswordTest,
    ::testing::Values(EncodeCase{"Empty", "", ""},
                      // The mark's mix of 'A' would give ']', which is refused.
                      EncodeCase{"OneCharacterMarkRefused", "a", "40"},
                      EncodeCase{"OneCharacter", "b", "5e"}, EncodeCase{"OneBlank", " ", "3c"},
                      EncodeCase{"TwoCharacters", "AB", "5c5e"},
                      EncodeCase{"TwoCharactersLowerCase", "ab", "5c5e"},
                      EncodeCase{"Word", "secret", "4e454352454c"},
                      EncodeCase{"WordMixedCase", "SeCrEt", "4e454352454c"},
                      EncodeCase{"BlankInside", "hello world", "7d286d216d22427b74513b"},
                      EncodeCase{"RefusedCharactersOnly", "=[]", "634038"},
                      EncodeCase{"EqualsSignInside", "pass=word", "4d4153535f3b275f73"},
                      EncodeCase{"WindowsCharacterSetUpperCase", "\xE9t\xE9", "d454d6"},
                      EncodeCase{"TwentyCharacters", "12345678901234567890",
                                 "2c3233233536373839303132332d35363729393e"},
                      EncodeCase{"TwentyLetters", "xxxxxxxxxxxxxxxxxxxx",
                                 "4558584c584c5858585858585858585858495856"}),
    glimra::testing::CaseName());

TEST(ScrambleText, LeavesTheLetterCaseToEncodePassword) {
    // ScrambleText alone does not upper-case: "ab" scrambles differently from "AB".
    char lower[] = "ab";
    // Arrays and not pointers to literals, since ScrambleText writes into the text it is given.
    char upper[] = "AB";
    ScrambleText(lower);
    ScrambleText(upper);
    EXPECT_NE(std::string(lower), std::string(upper));
    // The same bytes as the "AB" and "ab" rows above, so for this text the upper-casing accounts
    // for the whole difference between the two functions.
    EXPECT_EQ(Hex(upper), "5c5e");
}

// A deterministic spread of texts of every length up to 20, over the whole character set.
std::vector<std::string> SweepTexts() {
    std::vector<std::string> texts;
    // A fixed seed gives the same texts in every run, so a failure can be repeated. The arithmetic
    // is unsigned and may wrap freely.
    std::uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        // Takes bits 16 to 23, because the lowest bits of such a generator repeat after very few
        // steps.
        return (seed >> 16) & 0xFF;
    };
    for (int length = 1; length <= MaxPasswordLength; ++length) {
        for (int i = 0; i < 300; ++i) {
            std::string text;
            for (int j = 0; j < length; ++j) {
                // Values below 0x30, 48 of the 256, turn into one of the three refused characters:
                // 0 gives '=', and 0x2F, which is 47, gives 47 % 3 = 2 and so ']'. As a result no
                // blank and no character from 0x21 to 0x2F appears in the sweep; blanks are left
                // to the table and the one-character test.
                unsigned c = next();
                // Plenty of the refused characters, and never the terminator.
                if (c < 0x30) c = "=[]"[c % 3];
                text += static_cast<char>(c == 0 ? 1 : c);
            }
            texts.push_back(text);
        }
    }
    return texts;
}

// Takes its text by value, since AnsiUpper changes it in place and the caller still needs what was
// typed.
std::string Upper(std::string text) {
    AnsiUpper(text.data());
    return text;
}

TEST(EncodePassword, PropertiesOverASweepOfTexts) {
    for (const std::string& typed : SweepTexts()) {
        std::string stored = Encoded(typed);
        std::string upper = Upper(typed);
        // The loop below uses one index for both the stored and the upper-cased text, so unequal
        // lengths have to stop the test here.
        ASSERT_EQ(stored.size(), typed.size()) << "typed " << Hex(typed);
        for (size_t i = 0; i < stored.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(stored[i]);
            // A character no mix could change stays as upper-casing left it.
            if (c != static_cast<unsigned char>(upper[i])) {
                EXPECT_TRUE(Storable(c)) << "typed " << Hex(typed) << " at " << i;
            }
            // A refused character may remain only where the upper-cased text had that same one; no
            // mix may bring one in.
            if (c == '=' || c == '[' || c == ']') {
                EXPECT_EQ(c, static_cast<unsigned char>(upper[i])) << "typed " << Hex(typed);
            }
        }
        // Letter case never matters.
        std::string lowered = typed;
        // Lowers only A to Z, by 0x20, so 'Q' 0x51 becomes 'q' 0x71. Letters above 0x7F stay as
        // typed; their case is covered by the "\xE9t\xE9" row.
        for (char& c : lowered) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 0x20);
        }
        ASSERT_EQ(Encoded(lowered), stored) << "typed " << Hex(typed);
    }
}

TEST(EncodePassword, EveryOneCharacterPasswordIsStorableOrUntouched) {
    // Starts at 1 because a zero byte would end the text and leave nothing to encode.
    for (int c = 1; c < 256; ++c) {
        std::string typed(1, static_cast<char>(c));
        std::string stored = Encoded(typed);
        ASSERT_EQ(stored.size(), 1u);
        unsigned char s = static_cast<unsigned char>(stored[0]);
        if (s != static_cast<unsigned char>(Upper(typed)[0])) {
            EXPECT_TRUE(Storable(s)) << c;
        }
    }
}

struct MatchCase {
    const char* name;
    // The encoded form of what was typed. This is the side whose surrounding quotes may be
    // forgiven.
    const char* encoded;
    const char* stored;
    BOOL storedInQuotes;  // the entry stood in quotes in the file
    BOOL matches;
};

class PasswordMatchesTest : public ::testing::TestWithParam<MatchCase> {};

// A matching pair of quotes around the encoded form is ignored only when the flag says that the
// file had quotes: "'K;B}V9'" then equals "k;b}v9". It does not work the other way round: a typed
// AB does not match a stored 'AB', even with the flag set.
TEST_P(PasswordMatchesTest, ComparesWithoutLetterCaseAndForgivesOnlyQuotesTheFileHad) {
    const MatchCase& c = GetParam();
    EXPECT_EQ(PasswordMatches(c.encoded, c.stored, c.storedInQuotes), c.matches);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, PasswordMatchesTest,
    ::testing::Values(MatchCase{"Equal", "NECREL", "NECREL", FALSE, TRUE},
                      MatchCase{"StoredInOtherCase", "NECREL", "necrel", FALSE, TRUE},
                      MatchCase{"BothEmpty", "", "", FALSE, TRUE},
                      MatchCase{"EmptyAgainstStored", "", "NECREL", FALSE, FALSE},
                      MatchCase{"PrefixOnly", "NECRE", "NECREL", FALSE, FALSE},
                      MatchCase{"OneCharacterDiffers", "NECREM", "NECREL", FALSE, FALSE},
                      MatchCase{"WindowsCharacterSetCase", "\xD4T\xD6", "\xF4t\xF6", FALSE, TRUE},
                      // Stored bare by an earlier writer, read back without the quotes.
                      MatchCase{"QuotesLostOnReading", "'K;B}V9'", "k;b}v9", TRUE, TRUE},
                      MatchCase{"DoubleQuotesLostOnReading", "\"AB\"", "AB", TRUE, TRUE},
                      MatchCase{"QuotesThatDoNotPair", "'AB\"", "AB", TRUE, FALSE},
                      MatchCase{"QuotesAroundOtherText", "'AB'", "AC", TRUE, FALSE},
                      MatchCase{"OnlyAQuotePair", "''", "", TRUE, TRUE},
                      MatchCase{"StoredHasQuotesTypedNot", "AB", "'AB'", TRUE, FALSE},
                      // A bare entry is some other password's form, never a quoted one's.
                      MatchCase{"QuotesAroundABareEntry", "\"AB\"", "AB", FALSE, FALSE},
                      MatchCase{"QuotePairAgainstABareEmptyEntry", "''", "", FALSE, FALSE},
                      // Written quoted by this platform: read back whole, quotes and all.
                      MatchCase{"QuotedFormReadWhole", "\"AB\"", "\"ab\"", TRUE, TRUE}),
    glimra::testing::CaseName());

}  // namespace
