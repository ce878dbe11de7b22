// The text of a selection entry and the video-mode note, as tables of cases.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "case_name.h"
#include "settings/selections.h"
#include "settings/setup_dialog.h"

namespace {

using Values = std::array<INT16, SelectionValueCount>;

// Rows are matched to BuiltInPresets by index, so both tables must keep the same order.
struct PresetCase {
    const char* name;
    Values values;  // in entry order: the five numbers, Shifted, Effect
};

// The six built-ins as the list shows them, by their name and values.
const PresetCase Presets[BuiltInPresetCount] = {
    {"Default", {50, 30, 15, 30, 15, 1, 4}}, {"Color Blast", {100, 34, 1, 22, 14, 1, 2}},
    {"Crawler", {1, 100, 30, 22, 14, 0, 0}}, {"Electric", {36, 100, 6, 22, 14, 0, 0}},
    {"Pulse", {24, 70, 6, 22, 1, 0, 1}},     {"Transition", {62, 34, 1, 22, 1, 1, 3}},
};

// Checks the format in both directions: building from name and values must give the stored text
// exactly, and reading the stored text must give all seven values back.
TEST(SelectionText, TheBuiltInsAreTheirNamesAndValuesInTheEntryFormat) {
    for (int i = 0; i < BuiltInPresetCount; ++i) {
        char built[SelectionEntrySize];
        BuildSelectionEntry(built, Presets[i].name, Presets[i].values.data());
        EXPECT_STREQ(built, BuiltInPresets[i]);
        Values read{};
        BOOL present[SelectionValueCount];
        EXPECT_EQ(ReadSelectionValues(BuiltInPresets[i], read.data(), present), 7);
        EXPECT_EQ(read, Presets[i].values) << Presets[i].name;
    }
}

// An entry holds at most 255 characters before its terminator, and the values are never shortened.
// The tail here has 31 characters, which leaves 224 for the name: 224 fits whole, 225 loses one
// character, and 400 is cut to 224. An empty name is allowed.
TEST(SelectionText, ANameIsCutOnlyWhereTheValuesWouldNotFit) {
    const Values values = {100, 100, 30, 600, 600, 1, 4};
    const std::string tail = " ..... [100,100,30,600,600,1,4]";
    for (std::size_t length : {std::size_t{0}, std::size_t{224}, 255 - tail.size(),
                               256 - tail.size(), std::size_t{255}, std::size_t{400}}) {
        const std::string name(length, 'a');
        // Eight spare bytes behind the entry, filled with '#', reveal a write beyond its size.
        char built[SelectionEntrySize + 8];
        std::fill(std::begin(built), std::end(built), '#');
        BuildSelectionEntry(built, name.c_str(), values.data());
        // The name loses characters only from its end, and only as many as the tail needs.
        const std::string kept = name.substr(0, std::min(length, 255 - tail.size()));
        EXPECT_EQ(std::string(built), kept + tail) << length;
        EXPECT_EQ(built[SelectionEntrySize], '#') << "wrote past the entry";
    }
    // Values stored outside 16 bits' sign print as the words they are.
    char built[SelectionEntrySize];
    // The value is printed as an unsigned 16-bit word, so -1 gives 65535.
    const Values negative = {-1, 0, 0, 0, 0, 0, 0};
    BuildSelectionEntry(built, "x", negative.data());
    EXPECT_STREQ(built, "x ..... [65535,0,0,0,0,0,0]");
}

struct ReadCase {
    const char* name;
    const char* entry;
    // Separates a value that was read as 0 from one that was missing, which the number alone could
    // not tell.
    const char* present;  // one letter a value: y present, n absent
    Values values;        // absent ones stay at 99
};

class SelectionRead : public ::testing::TestWithParam<ReadCase> {};

// An empty piece keeps its place: "[10,,30,,,1,]" fills the first, third and sixth values. A piece
// without a number, such as "abc", counts as present and reads as 0. 70000 wraps to 4464, an
// eighth number is ignored, and without a closing bracket reading goes on to the end of the text.
// A second bracket group is not looked at.
TEST_P(SelectionRead, TakesTheValuesAfterTheFirstBracket) {
    const ReadCase& c = GetParam();
    Values read;
    // A prior value of 99 in every slot shows that ReadSelectionValues leaves absent ones alone,
    // so callers can put their fallback values there beforehand.
    read.fill(99);
    BOOL present[SelectionValueCount];
    int count = ReadSelectionValues(c.entry, read.data(), present);
    std::string marks;
    for (BOOL p : present) marks += p ? 'y' : 'n';
    EXPECT_EQ(marks, c.present);
    // The returned count must agree with the flags, also when the gaps lie in the middle.
    EXPECT_EQ(count, static_cast<int>(std::count(marks.begin(), marks.end(), 'y')));
    EXPECT_EQ(read, c.values);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Entries, SelectionRead,
    ::testing::Values(
        ReadCase{"Plain", "Pulse ..... [24,70,6,22,1,0,1]", "yyyyyyy", {24, 70, 6, 22, 1, 0, 1}},
        ReadCase{"BracketInTheName", "Pulse ..... [24,70,6,22,1,0,1] ..... [50,30,15,30,15,1,4]",
                 "yyyyyyy", {24, 70, 6, 22, 1, 0, 1}},
        ReadCase{"UnknownEffect", "Hand ..... [10,20,5,40,50,0,9]", "yyyyyyy",
                 {10, 20, 5, 40, 50, 0, 9}},
        ReadCase{"TwoValues", "Short ..... [70,80]", "yynnnnn", {70, 80, 99, 99, 99, 99, 99}},
        ReadCase{"EmptyPieces", "Gap ..... [10,,30,,,1,]", "ynynnyn", {10, 99, 30, 99, 99, 1, 99}},
        ReadCase{"NoBracket", "Nothing here", "nnnnnnn", {99, 99, 99, 99, 99, 99, 99}},
        ReadCase{"EmptyBrackets", "x []", "nnnnnnn", {99, 99, 99, 99, 99, 99, 99}},
        ReadCase{"NoClosingBracket", "x [1,2,3", "yyynnnn", {1, 2, 3, 99, 99, 99, 99}},
        ReadCase{"SignsBlanksAndWords", "x [ 5,-1,70000,+3,abc,1,2,9]", "yyyyyyy",
                 {5, -1, 4464, 3, 0, 1, 2}},
        ReadCase{"TextAfterTheBracket", "x [1,2,3,4,5,6,7]8,9", "yyyyyyy", {1, 2, 3, 4, 5, 6, 7}}),
    glimra::testing::CaseName());
// clang-format on

struct NoteCase {
    const char* name;
    // Bits and planes count only through their product: 8 bits in 1 plane and 1 bit in 8 planes
    // both mean 256 colours.
    int bitsPerPixel;
    int planes;
    const char* colors;  // nullptr: the full-function note
};

class VideoModeNote : public ::testing::TestWithParam<NoteCase> {};

// The number named is 2 to the power of bits times planes: 1 bit in 4 planes gives 2^4 = 16.
// Exactly 8 bits in total selects the full-function note; fewer or more give the warning.
TEST_P(VideoModeNote, NamesTheNumberOfColoursOutside256) {
    const NoteCase& c = GetParam();
    char note[256];
    FormatVideoModeNote(note, c.bitsPerPixel, c.planes);
    if (c.colors == nullptr) {
        EXPECT_STREQ(note, "All screen saver features are fully functional in this video mode.");
    } else {
        EXPECT_EQ(std::string(note),
                  std::string("You are running in a ") + c.colors +
                      " color video mode.  Some animation features are available only in 256 "
                      "color video modes.  Please consult the docs for more info.");
    }
}

// 63 bits give 9223372036854775808, the largest power of two that fits an unsigned 64-bit integer.
// 32 bits in 2 planes make 64, one step too far, so that case expects the written form "2^64". No
// bits at all give 2^0 = 1.
INSTANTIATE_TEST_SUITE_P(
    Devices, VideoModeNote,
    ::testing::Values(NoteCase{"EightBits", 8, 1, nullptr}, NoteCase{"EightPlanes", 1, 8, nullptr},
                      NoteCase{"FourPlanes", 1, 4, "16"}, NoteCase{"FourBits", 4, 1, "16"},
                      NoteCase{"Monochrome", 1, 1, "2"}, NoteCase{"HighColour", 16, 1, "65536"},
                      NoteCase{"TrueColour", 24, 1, "16777216"},
                      NoteCase{"ThirtyTwoBits", 32, 1, "4294967296"},
                      NoteCase{"SixtyThreeBits", 63, 1, "9223372036854775808"},
                      NoteCase{"BeyondSixtyFourBits", 32, 2, "2^64"},
                      NoteCase{"NoBits", 0, 1, "1"}),
    glimra::testing::CaseName());

}  // namespace
