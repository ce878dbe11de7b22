/*
 * Turns the text of an input script into a list of timed input events. ParseScript cuts the text
 * into lines, converts each to the Windows character set and gives those that are neither blank
 * nor comments to a single LineParser, which appends to the shared list. The parser carries the
 * cursor position and the latest time from line to line, so lines must be parsed in file order. An
 * error throws ScriptError with its line number and ends the parse, so a caller gets the whole
 * list or none; LoadScript adds the file name to the message.
 */
#include "display/headless/script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <optional>

#include "kernel/host_file.h"
#include "kernel/windows_1252.h"
#include "win31/user.h"

namespace glimra {

namespace {

// The largest positive signed 32-bit value. The headless backend orders times by the sign of a
// 32-bit difference, and two script times within this limit are never too far apart for that.
constexpr std::uint32_t LatestTime = 0x7FFFFFFF;

// The index is the digit: position 2 holds '@', which is Shift+2. StrokeFor searches it by
// character and characterOf indexes it by digit.
constexpr std::string_view DigitShifted = ")!@#$%^&*(";

// The key to press for one character, and whether Shift is held; a vk of 0 stands for a character
// that has no key of its own here.
struct KeyStroke {
    WPARAM vk;
    bool shift;
};

struct PunctuationKey {
    WPARAM vk;
    char plain;
    char shifted;
};

// Punctuation of the US layout; digits and their shifted signs are handled through DigitShifted
// instead.
constexpr std::array<PunctuationKey, 11> PunctuationKeys = {{
    {VK_OEM_1, ';', ':'},
    {VK_OEM_PLUS, '=', '+'},
    {VK_OEM_COMMA, ',', '<'},
    {VK_OEM_MINUS, '-', '_'},
    {VK_OEM_PERIOD, '.', '>'},
    {VK_OEM_2, '/', '?'},
    {VK_OEM_3, '`', '~'},
    {VK_OEM_4, '[', '{'},
    {VK_OEM_5, '\\', '|'},
    {VK_OEM_6, ']', '}'},
    {VK_OEM_7, '\'', '"'},
}};

// How a US keyboard types a character of the Windows character set; none for the
// control characters other than tab.
std::optional<KeyStroke> StrokeFor(unsigned char c) {
    // A letter's virtual key is its upper-case code, so 'q' and 'Q' both press 'Q' and differ in
    // Shift alone.
    if (c >= 'a' && c <= 'z') return KeyStroke{static_cast<WPARAM>(c - 'a' + 'A'), false};
    if (c >= 'A' && c <= 'Z') return KeyStroke{c, true};
    if (c >= '0' && c <= '9') return KeyStroke{c, false};
    if (c == ' ') return KeyStroke{VK_SPACE, false};
    if (c == '\t') return KeyStroke{VK_TAB, false};
    // '%' is found at position 5, which gives the key '5' with Shift.
    if (auto at = DigitShifted.find(static_cast<char>(c)); at != std::string_view::npos)
        return KeyStroke{static_cast<WPARAM>('0' + at), true};
    for (const auto& key : PunctuationKeys) {
        if (c == static_cast<unsigned char>(key.plain)) return KeyStroke{key.vk, false};
        if (c == static_cast<unsigned char>(key.shifted)) return KeyStroke{key.vk, true};
    }
    // Characters such as accented letters have no key on this layout; type() still sends the
    // character itself along with vk 0.
    if (c >= 0x80) return KeyStroke{0, false};
    // What is left are control characters and 0x7F, which type() turns into an error.
    return std::nullopt;
}

std::string DescribeCodePoint(char32_t c) {
    char buffer[16];
    // At least four digits, padded with zeros: 0x3B1 reads U+03B1.
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

// Decodes one line of UTF-8; with `toWindows`, into the Windows character set.
std::string DecodeLine(std::string_view line, int number, bool toWindows) {
    std::string out;
    std::size_t i = 0;
    while (i < line.size()) {
        // DecodeUtf8 moves i past what it read, which is what brings the loop to its end.
        auto c = DecodeUtf8(line, i);
        if (!c) throw ScriptError(number, "not valid UTF-8");
        // A skipped line is still checked for valid UTF-8, but may hold characters that Windows
        // lacks; its result stays empty.
        if (!toWindows) continue;
        auto windows = Windows1252FromCodePoint(*c);
        if (!windows)
            throw ScriptError(number,
                              DescribeCodePoint(*c) + " is not in the Windows character set");
        // One byte per character from here on, so the parser can go through a line byte by byte.
        out.push_back(static_cast<char>(*windows));
    }
    return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Lower(std::string_view text) {
    std::string out(text);
    // tolower is undefined for negative values other than EOF, and a char from 0x80 up may be
    // negative, hence the cast to unsigned char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A word of a line as the file spells it (the line is held in the Windows character set),
// with control characters written out, so that the message stays one readable line.
std::string Quoted(std::string_view windowsText) {
    std::string out = "'";
    for (char c : Utf8FromWindows1252(windowsText)) {
        auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up belong to UTF-8 sequences and pass unchanged; a byte such as 0x07
        // becomes the four characters \x07.
        if (byte >= 0x20 && byte != 0x7F) {
            out += c;
            continue;
        }
        char code[8];
        std::snprintf(code, sizeof code, "\\x%02X", byte);
        out += code;
    }
    return out + "'";
}

// The words of a line, and where each begins.
class Words {
public:
    explicit Words(std::string_view line) : line_(line) {}

    // The next word, empty at the end of the line.
    std::string_view next() {
        while (at_ < line_.size() && IsBlank(line_[at_])) ++at_;
        std::size_t begin = at_;
        while (at_ < line_.size() && !IsBlank(line_[at_])) ++at_;
        return line_.substr(begin, at_ - begin);
    }
    // What follows the last word read, after exactly one blank.
    std::optional<std::string_view> restAfterOneBlank() const {
        // at_ stands on the blank that ended the last word. Only that one is dropped: with two
        // blanks after "type", the text begins with a blank.
        if (at_ >= line_.size()) return std::nullopt;
        return line_.substr(at_ + 1);
    }

private:
    // A view, as are the words cut from it, so the caller's line must outlive them all.
    std::string_view line_;
    std::size_t at_ = 0;
};

// Parses one line at a time into events. Its state outlives the line: the cursor is where earlier
// moves left it, and times may not go back.
class LineParser {
public:
    LineParser(const ScriptScreen& screen, std::vector<ScriptEvent>& events)
        : screen_(screen), events_(events), cursorX_(screen.cursorX), cursorY_(screen.cursorY) {}

    void parse(std::string_view line, int number) {
        number_ = number;
        Words words(line);
        std::string_view timeWord = words.next();
        std::uint32_t time = parseTime(timeWord);
        // Equal times are allowed; their events keep the order of the lines.
        if (lastTime_ && time < *lastTime_)
            fail("time " + std::to_string(time) + " comes before the time " +
                 std::to_string(*lastTime_) + " of an earlier line");
        lastTime_ = time;
        time_ = time;

        std::string_view verb = words.next();
        if (verb.empty()) fail("an event must follow the time");
        if (verb == "move") {
            std::string_view x = words.next();
            std::string_view y = words.next();
            if (x.empty() || y.empty()) fail("move needs X and Y");
            // Extra words are refused before the coordinates are read, so that error is the one
            // reported when both are wrong.
            expectEnd(words);
            move(parseCoordinate(x), parseCoordinate(y));
        } else if (verb == "key") {
            std::string_view name = words.next();
            if (name.empty()) fail("key needs a key name");
            expectEnd(words);
            key(name);
        } else if (verb == "down" || verb == "up" || verb == "click") {
            std::string_view name = words.next();
            if (name.empty()) fail(std::string(verb) + " needs a button: left, right or middle");
            expectEnd(words);
            InputEvent::Button button = parseButton(name);
            // "click" passes both tests and gives a press and a release at the same time and
            // place; "down" gives just the first, "up" just the second.
            if (verb != "up") push(buttonEvent(InputEvent::Kind::ButtonDown, button));
            if (verb != "down") push(buttonEvent(InputEvent::Kind::ButtonUp, button));
        } else if (verb == "type") {
            // The text is taken as it stands, with inner and trailing blanks and any '#'.
            auto text = words.restAfterOneBlank();
            if (!text || text->empty()) fail("type needs a text after one blank");
            type(*text);
        } else {
            fail("unknown event " + Quoted(verb) + " (move, key, down, up, click or type)");
        }
    }

private:
    [[noreturn]] void fail(const std::string& what) const { throw ScriptError(number_, what); }

    std::uint32_t parseTime(std::string_view word) const {
        // Digits alone are accepted, so a sign, a decimal point or a missing time ends here.
        if (word.empty() ||
            !std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; }))
            fail("a line must start with a time in milliseconds, not " + Quoted(word));
        std::uint64_t value = 0;
        for (char c : word) {
            value = value * 10 + static_cast<std::uint64_t>(c - '0');
            // Checked after each digit, so value cannot overflow 64 bits however long the word is.
            // 2147483647 passes; 2147483648 fails at its last digit.
            if (value > LatestTime)
                fail("time " + std::string(word) + " is too late (at most " +
                     std::to_string(LatestTime) + ")");
        }
        return static_cast<std::uint32_t>(value);
    }

    // Any integer; the screen clamps it, so a huge one only needs to stay huge.
    int parseCoordinate(std::string_view word) const {
        std::string_view digits = word;
        bool negative = !digits.empty() && digits.front() == '-';
        if (negative) digits.remove_prefix(1);
        // A lone "-" leaves no digits and is refused, as is a leading '+'.
        if (digits.empty() ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            fail(Quoted(word) + " is not a whole number");
        long long value = 0;
        // Capping at each step keeps the product small and the result within int: "99999999999"
        // becomes 1000000000, which move() then clamps to the screen's edge.
        for (char c : digits) value = std::min(value * 10 + (c - '0'), 1000000000LL);
        return static_cast<int>(negative ? -value : value);
    }

    void expectEnd(Words& words) const {
        std::string_view extra = words.next();
        if (!extra.empty()) fail("unexpected " + Quoted(extra) + " at the end of the line");
    }

    InputEvent::Button parseButton(std::string_view name) const {
        // Button, key and modifier names are taken in any case, while parse() compares the verbs
        // exactly as written.
        std::string n = Lower(name);
        if (n == "left") return InputEvent::Button::Left;
        if (n == "right") return InputEvent::Button::Right;
        if (n == "middle") return InputEvent::Button::Middle;
        fail("unknown button " + Quoted(name) + " (left, right or middle)");
    }

    // Each event gets the time of its line, so a whole typed text arrives at one time.
    void push(const InputEvent& event) { events_.push_back({time_, event}); }

    // A button event carries the tracked cursor position, since the script names no place for it.
    InputEvent buttonEvent(InputEvent::Kind kind, InputEvent::Button button) const {
        InputEvent event;
        event.kind = kind;
        event.button = button;
        event.x = cursorX_;
        event.y = cursorY_;
        return event;
    }

    // The character stays 0 for modifiers and for releases; the press of the key itself carries
    // it.
    void keyEvent(InputEvent::Kind kind, WPARAM vk, unsigned char character = 0) {
        InputEvent event;
        event.kind = kind;
        event.vk = vk;
        event.character = character;
        push(event);
    }

    void move(int x, int y) {
        // The screen must be at least one pixel wide and high, as clamp needs ordered bounds. On a
        // 640-pixel-wide screen, X 9999 becomes 639.
        x = std::clamp(x, 0, screen_.width - 1);
        y = std::clamp(y, 0, screen_.height - 1);
        // Compared after clamping, so pushing further against an edge gives no event.
        if (x == cursorX_ && y == cursorY_) return;
        cursorX_ = x;
        cursorY_ = y;
        InputEvent event;
        event.kind = InputEvent::Kind::MouseMove;
        event.x = x;
        event.y = y;
        push(event);
    }

    // A key as the script names it; a character of 0 means that it types none, and the name is
    // left empty for keys worked out rather than looked up.
    struct NamedKey {
        std::string_view name;  // lower case
        WPARAM vk;
        unsigned char character;
    };

    static std::optional<NamedKey> namedKey(std::string_view name) {
        static constexpr std::array<NamedKey, 15> Keys = {{
            {"escape", VK_ESCAPE, 0x1B},
            {"return", VK_RETURN, 0x0D},
            {"tab", VK_TAB, 0x09},
            {"space", VK_SPACE, ' '},
            {"back", VK_BACK, 0x08},
            {"delete", VK_DELETE, 0},
            {"insert", VK_INSERT, 0},
            {"left", VK_LEFT, 0},
            {"right", VK_RIGHT, 0},
            {"up", VK_UP, 0},
            {"down", VK_DOWN, 0},
            {"home", VK_HOME, 0},
            {"end", VK_END, 0},
            {"pageup", VK_PRIOR, 0},
            {"pagedown", VK_NEXT, 0},
        }};
        std::string n = Lower(name);
        // The name is lower case by now, so "A" alone types 'a'; it takes "Shift+A" to type 'A'.
        if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z')
            return NamedKey{
                {}, static_cast<WPARAM>(n[0] - 'a' + 'A'), static_cast<unsigned char>(n[0])};
        if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
            return NamedKey{{}, static_cast<WPARAM>(n[0]), static_cast<unsigned char>(n[0])};
        // F1..F12: one or two digits, no leading zero; anything longer is no key at all.
        if ((n.size() == 2 || n.size() == 3) && n[0] == 'f' && n[1] >= '1' && n[1] <= '9' &&
            (n.size() == 2 || (n[2] >= '0' && n[2] <= '9'))) {
            // "f12" gives 12 and so VK_F1 + 11; "f13" falls through to the table, which has no
            // such name.
            int f = n.size() == 2 ? n[1] - '0' : (n[1] - '0') * 10 + (n[2] - '0');
            if (f <= 12) return NamedKey{{}, static_cast<WPARAM>(VK_F1 + f - 1), 0};
        }
        for (const auto& key : Keys)
            if (key.name == n) return key;
        return std::nullopt;
    }

    // The character a key types with the modifiers held.
    static unsigned char characterOf(const NamedKey& key, bool shift, bool ctrl, bool alt) {
        unsigned char c = key.character;
        // Tested before Ctrl alone, which would otherwise give a control character.
        if (ctrl && alt) return 0;
        bool letter = key.vk >= 'A' && key.vk <= 'Z' && c != 0;
        bool digit = key.vk >= '0' && key.vk <= '9';
        if (ctrl) {
            // The low five bits make the control code: 'C' is 0x43 and gives 0x03. Shift makes no
            // difference here, as Ctrl is handled first.
            if (letter) return static_cast<unsigned char>(key.vk & 0x1F);
            if (key.vk == VK_RETURN) return 0x0A;
            if (key.vk == VK_BACK) return 0x7F;
            if (key.vk == VK_ESCAPE || key.vk == VK_SPACE) return c;
            // Other keys type nothing with Ctrl, digits and Tab among them.
            return 0;
        }
        if (shift && letter) return static_cast<unsigned char>(key.vk);
        if (shift && digit) return static_cast<unsigned char>(DigitShifted[key.vk - '0']);
        // Reached with no modifier, with Alt alone, or with Shift on a key it does not change,
        // such as Return.
        return c;
    }

    void key(std::string_view combination) {
        std::vector<WPARAM> modifiers;
        bool shift = false, ctrl = false, alt = false;
        std::size_t begin = 0;
        // Each part before a '+' must be a modifier and what follows the last '+' is the key, so
        // "Ctrl+Shift+F4" goes round twice and leaves "F4".
        for (;;) {
            std::size_t plus = combination.find('+', begin);
            if (plus == std::string_view::npos) break;
            std::string_view part = combination.substr(begin, plus - begin);
            std::string m = Lower(part);
            // held points at the flag of the named modifier, so one test serves all three for
            // unknown and repeated names.
            bool* held = m == "shift" ? &shift : m == "ctrl" ? &ctrl : m == "alt" ? &alt : nullptr;
            if (held == nullptr)
                fail("unknown modifier " + Quoted(part) + " in " + Quoted(combination) +
                     " (Shift, Ctrl or Alt)");
            if (*held) fail(Quoted(part) + " stands twice in " + Quoted(combination));
            *held = true;
            modifiers.push_back(m == "shift" ? VK_SHIFT : m == "ctrl" ? VK_CONTROL : VK_MENU);
            begin = plus + 1;
        }
        std::string_view name = combination.substr(begin);
        auto named = namedKey(name);
        // "Ctrl+" leaves an empty name, so the message quotes the whole combination instead.
        if (!named) fail("unknown key " + Quoted(name.empty() ? combination : name));

        // Nothing is pushed until the whole combination is known to be good. Modifiers go down as
        // written and come up in reverse: Ctrl+Shift+A gives Ctrl, Shift and A down, then A, Shift
        // and Ctrl up.
        for (WPARAM m : modifiers) keyEvent(InputEvent::Kind::KeyDown, m);
        keyEvent(InputEvent::Kind::KeyDown, named->vk, characterOf(*named, shift, ctrl, alt));
        keyEvent(InputEvent::Kind::KeyUp, named->vk);
        for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m)
            keyEvent(InputEvent::Kind::KeyUp, *m);
    }

    void type(std::string_view text) {
        for (char ch : text) {
            auto c = static_cast<unsigned char>(ch);
            auto stroke = StrokeFor(c);
            if (!stroke) {
                char code[8];
                std::snprintf(code, sizeof code, "0x%02X", c);
                fail(std::string("the control character ") + code + " cannot be typed");
            }
            // Shift is pressed and released around each character that needs it, so "HI" presses
            // it twice and no key stays down after the text.
            if (stroke->shift) keyEvent(InputEvent::Kind::KeyDown, VK_SHIFT);
            // The character comes straight from the text, not through characterOf, so it arrives
            // even where vk is 0.
            keyEvent(InputEvent::Kind::KeyDown, stroke->vk, c);
            keyEvent(InputEvent::Kind::KeyUp, stroke->vk);
            if (stroke->shift) keyEvent(InputEvent::Kind::KeyUp, VK_SHIFT);
        }
    }

    // Both references belong to the caller and must outlive the parser.
    const ScriptScreen& screen_;
    std::vector<ScriptEvent>& events_;
    int cursorX_;
    int cursorY_;
    int number_ = 0;
    std::uint32_t time_ = 0;
    // Empty until the first parsed line, which may therefore start at any time up to LatestTime.
    std::optional<std::uint32_t> lastTime_;
};

}  // namespace

std::vector<ScriptEvent> ParseScript(std::string_view text, const ScriptScreen& screen) {
    std::vector<ScriptEvent> events;
    LineParser parser(screen, events);
    // A UTF-8 byte order mark would otherwise become part of the first word and spoil its time.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int number = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline takes all that is left and ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Blank and comment lines count too, so the numbers match what an editor shows.
        ++number;
        // '\r' is no blank to IsBlank, so an empty line with a Windows ending would otherwise be
        // parsed as an event.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        std::size_t first = 0;
        while (first < line.size() && IsBlank(line[first])) ++first;
        // '#' starts a comment only as the first character after the blanks.
        bool skipped = first == line.size() || line[first] == '#';
        std::string windows = DecodeLine(line, number, !skipped);
        // The parser copies what it needs into events, so the converted line may go at the end of
        // each round.
        if (!skipped) parser.parse(windows, number);
    }
    return events;
}

std::vector<ScriptEvent> LoadScript(const std::filesystem::path& file, const ScriptScreen& screen) {
    struct stat status {};
    std::error_code problem;
    auto content = ReadRegularFile(file, status, problem);
    if (!content) {
        // A failure that set no error code is reported as a missing file, so the message has a
        // cause.
        if (!problem) problem = std::make_error_code(std::errc::no_such_file_or_directory);
        throw ScriptError(0, file.string() + ": cannot read: " + problem.message());
    }
    try {
        return ParseScript(*content, screen);
    } catch (const ScriptError& error) {
        // The line number is kept and the message gains its place, as in "demo.txt:12: " before
        // the cause.
        throw ScriptError(error.line(),
                          file.string() + ":" + std::to_string(error.line()) + ": " + error.what());
    }
}

}  // namespace glimra
