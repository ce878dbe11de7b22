// The document model of an initialisation file, byte for byte.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kernel/ini_document.h"

namespace glimra {
namespace {

using std::string_literals::operator""s;

// A file as a person leaves it: CRLF, other sections, comments, odd spacing, a
// duplicate key and a duplicate section, text that is no entry, keys before any
// section, letters of the upper half, and no line end after the last line.
const std::string kHandEdited =
    "\xEF\xBB\xBF; edited by hand\r\n"
    "Orphan=1\r\n"
    "[Desktop]\r\n"
    "Wallpaper=(None)\r\n"
    "\r\n"
    "[ Screen Saver.Glimra ]   trailing words\r\n"
    "  Roughness =  72  \r\n"
    "\tTabbed\t=\tv\t\r\n"
    "speed=10\r\n"
    "SPEED=99\r\n"
    "Quoted=\"  spaced  \"\r\n"
    "Single='x'\r\n"
    "Half=\"open\r\n"
    "Empty=\r\n"
    "Equals=a=b\r\n"
    "this line is neither\r\n"
    "=no key\r\n"
    ";Effect=3\r\n"
    "[Broken\r\n"
    "AfterBroken=yes\r\n"
    "[screen saver.glimra]\r\n"
    "Gradient=5\r\n"
    "[\xE9t\xE9]\r\n"
    "\xE9t\xE9=summer\r\n"
    "\xFF=y-diaeresis\r\n"
    "\xF7=division\r\n"
    "Last=final";

// Reading and giving back without an edit must be lossless, so the model has to keep even what it
// cannot interpret: mixed line ends, stray carriage returns, blank lines and a last line without
// an end. A parser that normalised these would change lines that nobody asked to change.
TEST(IniDocumentTest, KeepsEveryByteOfWhatItReads) {
    // The text with a NUL is a std::string literal, because a plain literal would end at the NUL
    // when converted and the bytes after it would go untested.
    const std::vector<std::string> texts = {
        kHandEdited,
        "",
        "\n",
        "\r\n\r\n",
        "[S]\nk=v\n",
        "[S]\r\nk=v\nmixed=endings\r\n",
        "no line end at all",
        "[S]\nlone\rcarriage\rreturns\n",
        "[S]\nnul\0byte=1\n"s,
        "  \t  \n;\n[\n]\n==\n",
    };
    for (const auto& text : texts) EXPECT_EQ(IniDocument(text).text(), text) << text;
}

// Names are compared after trimming and folding, and only the first section of a name and the
// first such key in it count. Folding follows real capitals, not a fixed distance: 0xE9 - 0x20 is
// 0xC9 and matches, but 0xFF - 0x20 is 0xDF and 0xF7 - 0x20 is 0xD7, and those must not match.
TEST(IniDocumentTest, FindsValuesAsWindowsRead) {
    struct Case {
        const char* section;
        const char* key;
        // No value means that the key was not found; an empty string means that it was found with
        // nothing after the `=`, as with Empty.
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"Screen Saver.Glimra", "Roughness", "72"},        // blanks around name and value
        {"  Screen Saver.Glimra ", " Roughness\t", "72"},  // the request is trimmed too
        {"Screen Saver.Glimra", "Tabbed", "v"},
        {"SCREEN SAVER.GLIMRA", "Speed", "10"},             // the first of two keys
        {"Screen Saver.Glimra", "Gradient", std::nullopt},  // only in the second section
        {"Screen Saver.Glimra", "Quoted", "  spaced  "},    // one pair of quotes goes
        {"Screen Saver.Glimra", "Single", "x"},
        {"Screen Saver.Glimra", "Half", "\"open"},  // unpaired quotes stay
        {"Screen Saver.Glimra", "Empty", ""},
        {"Screen Saver.Glimra", "Equals", "a=b"},
        {"Screen Saver.Glimra", "Effect", std::nullopt},  // commented out
        {"Screen Saver.Glimra", "this line is neither", std::nullopt},
        {"Screen Saver.Glimra", "AfterBroken", "yes"},  // `[Broken` starts no section
        {"Broken", "AfterBroken", std::nullopt},
        {"Desktop", "WALLPAPER", "(None)"},
        {"Desktop", "Orphan", std::nullopt},   // before any section
        {"\xC9T\xC9", "\xC9T\xC9", "summer"},  // 0xE9 folds to 0xC9
        {"\xE9t\xE9", "\xDF", std::nullopt},   // 0xFF has no capital
        {"\xE9t\xE9", "\xFF", "y-diaeresis"},
        {"\xE9t\xE9", "\xD7", std::nullopt},  // nor has the division sign
        {"\xE9t\xE9", "Last", "final"},       // last line without line end
        {"Missing", "Last", std::nullopt},
    };
    // One document answers all the cases, so lookups after the first run on the index that the
    // first one built.
    IniDocument document(kHandEdited);
    for (const auto& c : cases)
        EXPECT_EQ(document.value(c.section, c.key), c.expected) << c.section << " / " << c.key;
}

// A value written quoted and one written bare with quotes of its own read the same;
// only the line tells them apart.
TEST(IniDocumentTest, TellsAValueThatStoodInQuotesFromOneThatStoodBare) {
    struct Case {
        const char* key;
        bool quoted;
    };
    const Case cases[] = {
        {"Quoted", true}, {"Single", true},  {"Half", false},    {"Roughness", false},
        {"Empty", false}, {"Equals", false}, {"Missing", false},
    };
    IniDocument document(kHandEdited);
    for (const auto& c : cases)
        EXPECT_EQ(document.valueQuoted("Screen Saver.Glimra", c.key), c.quoted) << c.key;
    // A missing section answers false just as a missing key does, so false alone does not tell
    // that the value exists.
    EXPECT_FALSE(document.valueQuoted("Missing", "Quoted"));

    // The first value has a pair of quotes of its own, so setValue wraps it in another and the
    // line becomes `quoted=""c""`. Reading takes one pair off, which gives back `"c"`, and reports
    // that pair as the quoting. The bare c needs no pair and is written as it is.
    IniDocument written;
    ASSERT_TRUE(written.setValue("S", "quoted", "\"c\""));
    ASSERT_TRUE(written.setValue("S", "bare", "c"));
    EXPECT_TRUE(written.valueQuoted("S", "quoted"));
    EXPECT_EQ(written.value("S", "quoted"), "\"c\"");
    EXPECT_FALSE(written.valueQuoted("S", "bare"));
    // Text that was parsed must give the same answers as a document that wrote the line itself.
    EXPECT_TRUE(IniDocument("[S]\nk=\"c\"\n").valueQuoted("S", "k"));
    EXPECT_FALSE(IniDocument("[S]\nk=c\n").valueQuoted("S", "k"));
}

TEST(IniDocumentTest, ListsKeysAndSectionsOnceEachAsFirstSpelled) {
    IniDocument document(kHandEdited);
    // SPEED is left out because it folds to speed, and Gradient because it stands in the second
    // section. AfterBroken is listed because `[Broken` has no closing bracket and so does not end
    // the section above it. A line without `=`, with nothing before the `=`, or behind a semicolon
    // gives no key.
    EXPECT_EQ(document.keys("screen saver.glimra"),
              (std::vector<std::string>{"Roughness", "Tabbed", "speed", "Quoted", "Single", "Half",
                                        "Empty", "Equals", "AfterBroken"}));
    // The second [screen saver.glimra] folds to the first and adds no name of its own. Orphan
    // stands before any header and brings no unnamed section into the list.
    EXPECT_EQ(document.sections(),
              (std::vector<std::string>{"Desktop", "Screen Saver.Glimra", "\xE9t\xE9"}));
    EXPECT_TRUE(document.keys("Missing").empty());
    EXPECT_TRUE(document.hasSection("DESKTOP"));
    EXPECT_FALSE(document.hasSection("Broken"));
}

TEST(IniDocumentTest, ReadsAByteOrderMarkedFirstSection) {
    // If the three mark bytes were not skipped, the first line would not begin with `[`, the
    // header would be missed and k would belong to no section.
    IniDocument document("\xEF\xBB\xBF[A]\nk=v\n");
    EXPECT_EQ(document.value("A", "k"), "v");
}

// One edit as data, so that a table row can name it. Parts that the operation does not use are
// null: the value for both removals, and the key as well for RemoveSection.
struct Edit {
    enum Op { Set, RemoveKey, RemoveSection } op;
    const char* section;
    const char* key;
    const char* value;
};

// With `lookupFirst`, a lookup builds the index before the edit, which must then give
// the same bytes and keep later lookups right.
std::string Apply(const std::string& before, const Edit& edit, bool lookupFirst = false) {
    IniDocument document(before);
    // A RemoveSection edit has a null key, and the lookup needs a string, so an empty one stands
    // in. The answer does not matter here; only the index that the lookup leaves behind does.
    if (lookupFirst) document.value(edit.section, edit.key == nullptr ? "" : edit.key);
    switch (edit.op) {
    case Edit::Set: EXPECT_TRUE(document.setValue(edit.section, edit.key, edit.value)); break;
    case Edit::RemoveKey: document.removeKey(edit.section, edit.key); break;
    case Edit::RemoveSection: document.removeSection(edit.section); break;
    }
    return document.text();
}

// Each row compares the whole text, so a stray change anywhere fails it. When a key is added after
// an unended last line, the line end moves: in `[S]\na=1` the line a=1 gains the LF and the new
// b=2 goes without, which leaves the file unended as before.
TEST(IniDocumentTest, EditsTouchOnlyWhatTheyWrite) {
    struct Case {
        const char* what;
        std::string before;
        Edit edit;
        std::string after;
    };
    // clang-format off
    const Case cases[] = {
        {"a new value keeps the key's spelling and the blanks",
         "[S]\r\n  Speed =  10  \r\nx=1\r\n", {Edit::Set, "s", "SPEED", "7"},
         "[S]\r\n  Speed =  7  \r\nx=1\r\n"},
        {"quotes of the old value go with it", "[S]\nk=\"a b\"\n", {Edit::Set, "S", "k", "c"},
         "[S]\nk=c\n"},
        {"an empty value gets one", "[S]\nk=\n", {Edit::Set, "S", "k", "5"}, "[S]\nk=5\n"},
        {"the first of two keys is written", "[S]\nk=1\nk=2\n", {Edit::Set, "S", "k", "3"},
         "[S]\nk=3\nk=2\n"},
        {"the first of two sections is written", "[S]\na=1\n[T]\n[s]\nb=2\n",
         {Edit::Set, "S", "b", "9"}, "[S]\na=1\nb=9\n[T]\n[s]\nb=2\n"},
        {"a new key goes after the last entry, above comments and blank lines",
         "[S]\r\na=1\r\n; note\r\n\r\n[T]\r\nb=2\r\n", {Edit::Set, "S", "c", "3"},
         "[S]\r\na=1\r\nc=3\r\n; note\r\n\r\n[T]\r\nb=2\r\n"},
        {"a new key goes after kept text", "[S]\na=1\nkept text\n\n", {Edit::Set, "S", "c", "3"},
         "[S]\na=1\nkept text\nc=3\n\n"},
        {"a new key in an empty section goes under the header", "[S]\n; c\n\n[T]\n",
         {Edit::Set, "S", "k", "v"}, "[S]\nk=v\n; c\n\n[T]\n"},
        {"a file without a last line end stays so", "[S]\na=1", {Edit::Set, "S", "b", "2"},
         "[S]\na=1\nb=2"},
        {"a key before any section is not the section's", "k=0\n[S]\n",
         {Edit::Set, "S", "k", "1"}, "k=0\n[S]\nk=1\n"},
        {"a new section goes at the end after a blank line", "[S]\r\na=1\r\n",
         {Edit::Set, "T", "k", "v"}, "[S]\r\na=1\r\n\r\n[T]\r\nk=v\r\n"},
        {"a blank last line is separation enough", "[S]\na=1\n\n", {Edit::Set, "T", "k", "v"},
         "[S]\na=1\n\n[T]\nk=v\n"},
        {"a new section in a file without any line end uses LF", "; only a comment",
         {Edit::Set, "T", "k", "v"}, "; only a comment\n\n[T]\nk=v"},
        {"a new section in a CRLF file without a last line end", "[S]\r\na=1",
         {Edit::Set, "T", "k", "v"}, "[S]\r\na=1\r\n\r\n[T]\r\nk=v"},
        {"an empty file", "", {Edit::Set, "  S  ", " k ", "v"}, "[S]\nk=v\n"},
        {"section names fold in the upper half", "[\xE9t\xE9]\nk=1\n",
         {Edit::Set, "\xC9T\xC9", "k", "2"}, "[\xE9t\xE9]\nk=2\n"},
        {"a removed key takes its line", "[S]\r\na=1\r\nb=2\r\n; c\r\n",
         {Edit::RemoveKey, "S", "A", nullptr}, "[S]\r\nb=2\r\n; c\r\n"},
        {"only the first of two keys is removed", "[S]\nk=1\nk=2\n",
         {Edit::RemoveKey, "S", "k", nullptr}, "[S]\nk=2\n"},
        {"a removed last line takes only its own bytes", "[S]\r\na=1\nb=2",
         {Edit::RemoveKey, "S", "b", nullptr}, "[S]\r\na=1\n"},
        {"a missing key removes nothing", "[S]\na=1\n", {Edit::RemoveKey, "S", "b", nullptr},
         "[S]\na=1\n"},
        {"a key of another section is not removed", "[S]\na=1\n[T]\nb=2\n",
         {Edit::RemoveKey, "S", "b", nullptr}, "[S]\na=1\n[T]\nb=2\n"},
        {"a removed section takes every line up to the next one",
         "; top\n[S]\na=1\n; about T\n\n[T]\nb=2\n", {Edit::RemoveSection, "s", nullptr, nullptr},
         "; top\n[T]\nb=2\n"},
        {"a removed last section takes the blank lines above it", "[S]\na=1\n\n[T]\nb=2\n",
         {Edit::RemoveSection, "T", nullptr, nullptr}, "[S]\na=1\n"},
        {"and leaves the line end of the line above it", "[S]\na=1\n\n[T]\nb=2",
         {Edit::RemoveSection, "T", nullptr, nullptr}, "[S]\na=1\n"},
        {"only the first of two sections is removed", "[S]\na=1\n[T]\n[S]\nb=2\n",
         {Edit::RemoveSection, "S", nullptr, nullptr}, "[T]\n[S]\nb=2\n"},
        {"a missing section removes nothing", "[S]\na=1\n",
         {Edit::RemoveSection, "T", nullptr, nullptr}, "[S]\na=1\n"},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(Apply(c.before, c.edit), c.after) << c.what;
        // The second run edits a document whose index is already built, which may take another
        // path through the code but must give the same bytes.
        EXPECT_EQ(Apply(c.before, c.edit, true), c.after) << c.what << ", after a lookup";
    }
}

// A new key goes after the last entry, or under the header if there is none. Roughness therefore
// lands under the header, Speed after it and Gradient after that; putting each one directly under
// the header would reverse them.
TEST(IniDocumentTest, AddingAfterAddingKeepsTheOrderOfWriting) {
    IniDocument document("[S]\r\n; settings\r\n\r\n[T]\r\nx=1\r\n");
    for (const char* key : {"Roughness", "Speed", "Gradient"}) document.setValue("S", key, "1");
    EXPECT_EQ(document.text(),
              "[S]\r\nRoughness=1\r\nSpeed=1\r\nGradient=1\r\n; settings\r\n\r\n[T]\r\nx=1\r\n");
}

TEST(IniDocumentTest, WrittenValuesReadBack) {
    // The quoted ones would lose their quotes or blanks to a reader if written bare; the
    // scrambled form of a password can be such a one.
    for (const char* value :
         {"", "a=b", "[x]", ";y", "Default ..... [50,30,15,30,15,1,4]", "\xFF", "'k;b}V9'", "\"x\"",
          "''", "\"\"", "\"'", "'", " lead", "trail\t", "  ", "\"\"\"", "' x '"}) {
        // The three starting texts take three ways through setValue: replacing a value, adding a
        // key to an existing section, and adding the section together with the key.
        for (const char* before : {"[S]\nk=old\n", "[S]\n", ""}) {
            IniDocument document(before);
            ASSERT_TRUE(document.setValue("S", "k", value));
            // The text is parsed afresh instead of asking the edited document, which could answer
            // from what it was just given and hide a line that reads differently.
            EXPECT_EQ(IniDocument(document.text()).value("S", "k"), value)
                << value << " in " << before;
        }
    }
}

// A pair of quotes is added when the value begins or ends with a blank, or is itself enclosed in a
// matching pair. `'k;b}V9'` written bare would read back as k;b}V9, so it gets one. `'a"` has ends
// that differ, a lone `'` is no pair and a'b' does not start with a quote, so these stay bare.
TEST(IniDocumentTest, OnlyValuesThatWouldNotReadBackAreQuoted) {
    struct Case {
        const char* value;
        const char* line;
    };
    // clang-format off
    const Case cases[] = {
        {"'k;b}V9'", "k=\"'k;b}V9'\""}, {"\"a\"", "k=\"\"a\"\""},   {" a", "k=\" a\""},
        {"a\t", "k=\"a\t\""},           {"'a\"", "k='a\""},           {"'", "k='"},
        {"a'b'", "k=a'b'"},               {"", "k="},                   {"a b", "k=a b"},
    };
    // clang-format on
    for (const auto& c : cases) {
        IniDocument document;
        ASSERT_TRUE(document.setValue("S", "k", c.value));
        EXPECT_EQ(document.text(), std::string("[S]\n") + c.line + "\n") << c.value;
    }
}

TEST(IniDocumentTest, RemovingAndWritingAgainLeavesTheOtherLinesAsTheyWere) {
    // Mixed line ends and no line end after the last line.
    IniDocument document("[S]\r\na=1\nb=2");
    document.removeKey("S", "b");
    // The old b=2 had no line end, but after its removal the text ends in one, so the new line
    // gets one too. It is CRLF like the header, although the line directly above ends in LF.
    ASSERT_TRUE(document.setValue("S", "b", "2"));
    EXPECT_EQ(document.text(), "[S]\r\na=1\nb=2\r\n");
}

TEST(IniDocumentTest, LookupsFollowEdits) {
    IniDocument document("[S]\na=1\n[T]\nb=2\n[s]\nc=3\n");
    // This lookup builds the index before the first edit, so the edits that follow have to keep it
    // right or discard it.
    EXPECT_EQ(document.value("S", "a"), "1");
    // The c=3 under the second [s] does not count as this section's key, so c is added to the
    // first [S] and that line stays as it is.
    ASSERT_TRUE(document.setValue("S", "c", "4"));
    EXPECT_EQ(document.value("s", "C"), "4");
    document.removeKey("S", "a");
    EXPECT_EQ(document.value("S", "a"), std::nullopt);
    document.removeSection("T");
    EXPECT_EQ(document.value("T", "b"), std::nullopt);
    // The second [s] is still not the section's: its c stays unread.
    document.removeKey("S", "c");
    EXPECT_EQ(document.value("S", "c"), std::nullopt);
    document.removeSection("S");
    // With the first [S] gone, the one that was second is now the first of its name, and its c=3
    // becomes readable.
    EXPECT_EQ(document.value("S", "c"), "3");
}

TEST(IniDocumentTest, NewValuesAfterLookupsReadBackAndKeepTheFirstOfDuplicates) {
    IniDocument document("[S]\nk=1\nK=2\nj=3\n[T]\nk=4\n[s]\nk=5\nm=6\n");
    EXPECT_EQ(document.value("S", "k"), "1");
    // The trimmed and folded names lead to k=1, the first of the two spellings. Its value changes
    // in place while the key stays spelled k, and K=2 below it is left alone.
    ASSERT_TRUE(document.setValue(" s ", "K", "one"));
    ASSERT_TRUE(document.setValue("T", "k", "four"));
    EXPECT_EQ(document.value("S", "k"), "one");
    EXPECT_EQ(document.value("S", "j"), "3");
    EXPECT_EQ(document.value("T", "k"), "four");
    // m lives in the second [s] only: a new key of the first, after the index is gone.
    ASSERT_TRUE(document.setValue("S", "m", "new"));
    EXPECT_EQ(document.value("S", "m"), "new");
    ASSERT_TRUE(document.setValue("S", "j", "three"));
    // The duplicates K=2, k=5 and m=6 must come through unchanged, which shows that no edit
    // reached past the first match.
    EXPECT_EQ(document.text(), "[S]\nk=one\nK=2\nj=three\nm=new\n[T]\nk=four\n[s]\nk=5\nm=6\n");
}

// Each refusal prevents a line that would parse as something else. A `]` ends a section name
// early, a key is cut at its first `=`, a leading `;` makes a comment and a line break splits the
// entry. A value ending in a carriage return would lose it to the line end, since `k=a\r` plus LF
// reads as a CRLF line.
TEST(IniDocumentTest, RefusesNamesAndValuesThatWouldNotReadBack) {
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"", "k", "v"},   {"  ", "k", "v"},  {"a]b", "k", "v"},  {"a\nb", "k", "v"},
        {"S", "", "v"},   {"S", " \t", "v"}, {"S", "a=b", "v"},  {"S", "[k", "v"},
        {"S", ";k", "v"}, {"S", "k\r", "v"}, {"S", "k", "a\nb"}, {"S", "k", "a\r"},
    };
    const std::string before = "[S]\nk=1\n";
    for (const auto& c : cases) {
        IniDocument document(before);
        EXPECT_FALSE(document.setValue(c.section, c.key, c.value))
            << c.section << " / " << c.key << " / " << c.value;
        // A refusal must come before any change, even where the key exists: k keeps its 1 when the
        // new value is refused.
        EXPECT_EQ(document.text(), before);
    }
}

}  // namespace
}  // namespace glimra
