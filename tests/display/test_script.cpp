/*
 * Feeds script text to the parser and compares the outcome with short, readable lines. For good
 * scripts each parsed event is turned into one line of text, so that a table can list the expected
 * events in order. For bad scripts the tables hold the line number and a piece of the message that
 * the thrown error must carry. The last test goes through real files, where the error also has to
 * name the file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "display/headless/script.h"
#include "test_platform.h"

namespace glimra {
namespace {

// 100x50 with the cursor at its centre.
constexpr ScriptScreen Screen{100, 50, 50, 25};

const char* ButtonName(InputEvent::Button button) {
    switch (button) {
    case InputEvent::Button::Left: return "left";
    case InputEvent::Button::Right: return "right";
    case InputEvent::Button::Middle: return "middle";
    }
    // Reached only by a value outside the three buttons; it shows up as a mismatch in the
    // comparison.
    return "?";
}

// One event as a short line: "T kd VK CH", "T ku VK", "T mm X Y", "T bd BUTTON X Y".
std::string Describe(const ScriptEvent& e) {
    // The longest line, a middle button event with a ten-digit time and two eleven-character
    // coordinates, needs 45 bytes with its terminator.
    char text[64];
    const InputEvent& ev = e.event;
    switch (ev.kind) {
    case InputEvent::Kind::KeyDown:
        std::snprintf(text, sizeof text, "%u kd %02X %02X", e.time, ev.vk, ev.character);
        break;
    case InputEvent::Kind::KeyUp:
        // A key release is described without a character, so the tables do not check one there.
        std::snprintf(text, sizeof text, "%u ku %02X", e.time, ev.vk);
        break;
    case InputEvent::Kind::MouseMove:
        std::snprintf(text, sizeof text, "%u mm %d %d", e.time, ev.x, ev.y);
        break;
    case InputEvent::Kind::ButtonDown:
    case InputEvent::Kind::ButtonUp:
        std::snprintf(text, sizeof text, "%u %s %s %d %d", e.time,
                      ev.kind == InputEvent::Kind::ButtonDown ? "bd" : "bu", ButtonName(ev.button),
                      ev.x, ev.y);
        break;
    // Fills the buffer for other kinds too, since it starts uninitialised and is turned into a
    // string below.
    default: std::snprintf(text, sizeof text, "%u other", e.time);
    }
    return text;
}

// Parses against the fixed Screen, so the cursor starts at 50, 25 in each case. A ScriptError is
// not caught here and would fail the calling test.
std::vector<std::string> EventsOf(const std::string& text) {
    std::vector<std::string> out;
    for (const auto& e : ParseScript(text, Screen)) out.push_back(Describe(e));
    return out;
}

using Lines = std::vector<std::string>;

// All events of one script line carry that line's time. Modifiers go down in the order written and
// come up in reverse, around the key itself. Key, modifier and button names may be in either case,
// and the case of a letter after key does not count: only Shift makes the character a capital, so
// Alt+P carries 0x70 and Alt+Shift+p carries 0x50.
TEST(Script, GoodLinesGiveTheirEvents) {
    struct Case {
        std::string text;
        Lines events;
    };
    // Moves are clamped to 0..99 and 0..49 and then compared with the cursor's place, so -5
    // followed by 0 gives a single event. For type, one space ends the word and the rest is text,
    // trailing spaces included. Shift is pressed anew for each character that needs it. Characters
    // beyond ASCII get virtual key 0 and their Windows-1252 code: the euro sign, U+20AC, is 0x80.
    const Case cases[] = {
        {"0 move 10 20", {"0 mm 10 20"}},
        {"0 move 50 25", {}},  // where the cursor rests already
        {"5 move -3 999", {"5 mm 0 49"}},
        {"5 move 99999999999 -99999999999", {"5 mm 99 0"}},
        {"1 move 1 1\n2 move 1 1\n3 move 1 2", {"1 mm 1 1", "3 mm 1 2"}},
        {"1 move -5 1\n2 move 0 1", {"1 mm 0 1"}},  // the clamped place counts
        {"7 key a", {"7 kd 41 61", "7 ku 41"}},
        {"7 key A", {"7 kd 41 61", "7 ku 41"}},
        {"7 key Shift+a", {"7 kd 10 00", "7 kd 41 41", "7 ku 41", "7 ku 10"}},
        {"7 key alt+SHIFT+escape",
         {"7 kd 12 00", "7 kd 10 00", "7 kd 1B 1B", "7 ku 1B", "7 ku 10", "7 ku 12"}},
        {"1 key Alt+P", {"1 kd 12 00", "1 kd 50 70", "1 ku 50", "1 ku 12"}},
        {"1 key Alt+Shift+p",
         {"1 kd 12 00", "1 kd 10 00", "1 kd 50 50", "1 ku 50", "1 ku 10", "1 ku 12"}},
        {"1 key Ctrl+C", {"1 kd 11 00", "1 kd 43 03", "1 ku 43", "1 ku 11"}},
        {"1 key ctrl+return", {"1 kd 11 00", "1 kd 0D 0A", "1 ku 0D", "1 ku 11"}},
        {"1 key Ctrl+Back", {"1 kd 11 00", "1 kd 08 7F", "1 ku 08", "1 ku 11"}},
        {"1 key Ctrl+Alt+Delete",
         {"1 kd 11 00", "1 kd 12 00", "1 kd 2E 00", "1 ku 2E", "1 ku 12", "1 ku 11"}},
        {"1 key Ctrl+Escape", {"1 kd 11 00", "1 kd 1B 1B", "1 ku 1B", "1 ku 11"}},
        {"1 key Shift+Tab", {"1 kd 10 00", "1 kd 09 09", "1 ku 09", "1 ku 10"}},
        {"1 key Shift+1", {"1 kd 10 00", "1 kd 31 21", "1 ku 31", "1 ku 10"}},
        {"1 key 0", {"1 kd 30 30", "1 ku 30"}},
        {"1 key F1", {"1 kd 70 00", "1 ku 70"}},
        {"1 key f12", {"1 kd 7B 00", "1 ku 7B"}},
        {"1 key Escape", {"1 kd 1B 1B", "1 ku 1B"}},
        {"1 key RETURN", {"1 kd 0D 0D", "1 ku 0D"}},
        {"1 key Tab", {"1 kd 09 09", "1 ku 09"}},
        {"1 key Space", {"1 kd 20 20", "1 ku 20"}},
        {"1 key Back", {"1 kd 08 08", "1 ku 08"}},
        {"1 key Delete", {"1 kd 2E 00", "1 ku 2E"}},
        {"1 key Insert", {"1 kd 2D 00", "1 ku 2D"}},
        {"1 key Left", {"1 kd 25 00", "1 ku 25"}},
        {"1 key Right", {"1 kd 27 00", "1 ku 27"}},
        {"1 key Up", {"1 kd 26 00", "1 ku 26"}},
        {"1 key Down", {"1 kd 28 00", "1 ku 28"}},
        {"1 key Home", {"1 kd 24 00", "1 ku 24"}},
        {"1 key End", {"1 kd 23 00", "1 ku 23"}},
        {"1 key PageUp", {"1 kd 21 00", "1 ku 21"}},
        {"1 key pagedown", {"1 kd 22 00", "1 ku 22"}},
        {"3 click left", {"3 bd left 50 25", "3 bu left 50 25"}},
        {"3 down RIGHT", {"3 bd right 50 25"}},
        {"3 up middle", {"3 bu middle 50 25"}},
        {"0 move 1 2\n4 click left", {"0 mm 1 2", "4 bd left 1 2", "4 bu left 1 2"}},
        {"2 type aB!",
         {"2 kd 41 61", "2 ku 41", "2 kd 10 00", "2 kd 42 42", "2 ku 42", "2 ku 10", "2 kd 10 00",
          "2 kd 31 21", "2 ku 31", "2 ku 10"}},
        {"2 type  x ", {"2 kd 20 20", "2 ku 20", "2 kd 58 78", "2 ku 58", "2 kd 20 20", "2 ku 20"}},
        {"2 type \tq", {"2 kd 09 09", "2 ku 09", "2 kd 51 71", "2 ku 51"}},
        {"2 type ;:", {"2 kd BA 3B", "2 ku BA", "2 kd 10 00", "2 kd BA 3A", "2 ku BA", "2 ku 10"}},
        {"2 type /\\\"",
         {"2 kd BF 2F", "2 ku BF", "2 kd DC 5C", "2 ku DC", "2 kd 10 00", "2 kd DE 22", "2 ku DE",
          "2 ku 10"}},
        {"2 type \xC3\xA9\xE2\x82\xAC", {"2 kd 00 E9", "2 ku 00", "2 kd 00 80", "2 ku 00"}},
        {"2 type \xC5\xB8", {"2 kd 00 9F", "2 ku 00"}},  // U+0178 is 0x9F
        {"1 key a\r\n2 key b\r\n", {"1 kd 41 61", "1 ku 41", "2 kd 42 62", "2 ku 42"}},
        {"# a comment\n   \n\t# another\n\n  3 key a  ", {"3 kd 41 61", "3 ku 41"}},
        {"#\xE4\xB8\xAD\n1 key a", {"1 kd 41 61", "1 ku 41"}},
        {"\xEF\xBB\xBF"
         "1 key a",
         {"1 kd 41 61", "1 ku 41"}},
        {"5 key a\n5 key b\n2147483647 key c",
         {"5 kd 41 61", "5 ku 41", "5 kd 42 62", "5 ku 42", "2147483647 kd 43 63",
          "2147483647 ku 43"}},
        {"", {}},
    };
    // Printing the script on a mismatch identifies the case, as the rows have no names.
    for (const auto& c : cases) EXPECT_EQ(EventsOf(c.text), c.events) << c.text;
}

TEST(Script, MalformedLinesNameTheLineAndTheFault) {
    struct Case {
        std::string text;
        int line;
        // Only a part of the message, so that its other wording can change without touching the
        // table.
        std::string says;
    };
    // The time may reach 2147483647, and one more is too late. Event words are matched by exact
    // case, unlike key names, so Move is unknown. The UTF-8 cases cover stray and cut-off
    // sequences, overlong forms, a surrogate and a value above U+10FFFF; a bad byte is refused
    // even inside a comment.
    const Case cases[] = {
        {"x key a", 1, "must start with a time"},
        {"-1 key a", 1, "must start with a time"},
        {"1 key a\n0 key b", 2, "time 0 comes before the time 1"},
        {"2147483648 key a", 1, "too late"},
        {"1", 1, "an event must follow the time"},
        {"1 jump", 1, "unknown event 'jump'"},
        {"1 Move 2 3", 1, "unknown event 'Move'"},
        {"1 move 2", 1, "move needs X and Y"},
        {"1 move 2 y", 1, "'y' is not a whole number"},
        {"1 move 2 -", 1, "'-' is not a whole number"},
        {"1 move 2 3 4", 1, "unexpected '4'"},
        {"1 key", 1, "key needs a key name"},
        {"1 key Foo", 1, "unknown key 'Foo'"},
        {"1 key F13", 1, "unknown key 'F13'"},
        {"1 key F0", 1, "unknown key"},
        {"1 key F01", 1, "unknown key"},
        {"1 key F120", 1, "unknown key 'F120'"},
        // Too big for any integer type: still just a key that does not exist.
        {"1 key F99999999999", 1, "unknown key 'F99999999999'"},
        // A word is quoted as the file spells it, and a control character in it cannot
        // break the message's line.
        {"1 key \xC3\xA9", 1, "unknown key '\xC3\xA9'"},
        {"1 ju\rmp\x1B[2J", 1, "unknown event 'ju\\x0Dmp\\x1B[2J'"},
        {"1 key ab", 1, "unknown key 'ab'"},
        {"1 key Meta+a", 1, "unknown modifier 'Meta'"},
        {"1 key Shift+shift+a", 1, "'shift' stands twice"},
        {"1 key Shift+", 1, "unknown key"},
        {"1 key +a", 1, "unknown modifier ''"},
        {"1 key a b", 1, "unexpected 'b'"},
        {"1 click", 1, "click needs a button"},
        {"1 down up", 1, "unknown button 'up'"},
        {"1 click left right", 1, "unexpected 'right'"},
        {"1 type", 1, "type needs a text"},
        {"1 type ", 1, "type needs a text"},
        {"1 type a\x01"
         "b",
         1, "the control character 0x01 cannot be typed"},
        {"1 type a\x7F", 1, "the control character 0x7F cannot be typed"},
        {"1 type \xE4\xB8\xAD", 1, "U+4E2D is not in the Windows character set"},
        {"1 type \xC2\x81", 1, "U+0081 is not in the Windows character set"},
        {"1 type \xF0\x9F\x98\x80", 1, "U+1F600 is not in the Windows character set"},
        {"1 type \x81", 1, "not valid UTF-8"},
        {"1 type \xE9t\xE9", 1, "not valid UTF-8"},
        {"1 type \xC0\x80", 1, "not valid UTF-8"},
        {"1 type \xE0\x80\xAF", 1, "not valid UTF-8"},
        {"1 type \xED\xA0\x80", 1, "not valid UTF-8"},
        {"1 type \xE2\x82", 1, "not valid UTF-8"},
        {"1 type \xF4\x90\x80\x80", 1, "not valid UTF-8"},
        {"# \xFF\n", 1, "not valid UTF-8"},
        {"# c\n\n1 key a\r\n2 kye b", 4, "unknown event 'kye'"},
    };
    for (const auto& c : cases) {
        try {
            ParseScript(c.text, Screen);
            // Reached only if nothing was thrown. It records a failure without leaving the test,
            // so the remaining cases still run.
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.line(), c.line) << c.text;
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos)
                << c.text << " said: " << error.what();
        }
    }
}

TEST(Script, AFileErrorIsOneLineNamingFileAndLine) {
    testing::TempDir dir;
    auto file = dir.path() / "input.txt";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before LoadScript opens it.
    std::ofstream(file) << "10 key a\n20 move 1\n";
    try {
        LoadScript(file, Screen);
        ADD_FAILURE() << "no error";
    } catch (const ScriptError& error) {
        // Compared in full: the file, the line within it and the parser's message, with no line
        // break at the end.
        EXPECT_EQ(std::string(error.what()), file.string() + ":2: move needs X and Y");
    }

    auto missing = dir.path() / "missing.txt";
    try {
        LoadScript(missing, Screen);
        ADD_FAILURE() << "no error";
    } catch (const ScriptError& error) {
        // rfind with position 0 can match only at the start, so this checks a prefix. The reason
        // after it is left open.
        EXPECT_EQ(std::string(error.what()).rfind(missing.string() + ": cannot read: ", 0), 0u)
            << error.what();
    }

    auto good = dir.path() / "good.txt";
    std::ofstream(good) << "10 key a\n";
    // One key line makes two events, the press and the release.
    EXPECT_EQ(LoadScript(good, Screen).size(), 2u);
}

}  // namespace
}  // namespace glimra
