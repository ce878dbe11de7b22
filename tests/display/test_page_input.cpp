// The page's input as the platform takes it: DOM key codes are the virtual keys, and a key
// types what a Windows keyboard driver would make it type.
#include <gtest/gtest.h>

#include <ostream>

#include "display/web/page_input.h"

namespace glimra::testing {
namespace {

// Each modifier is a bit of its own, so a case could join several with |; every case below sets
// one at most.
constexpr int Shift = 1, Ctrl = 2, Alt = 4;

// One key press and the character it must type. The keyCode goes in as the DOM code and is
// expected back unchanged as the virtual key. A codePoint of 0 stands for a key that brings no
// character along, and a character of 0 means that nothing is typed.
struct KeyCase {
    const char* name;
    int keyCode;
    int codePoint;
    int modifiers;
    unsigned char character;
};

// GoogleTest prints a failing case's parameter through this, finding it by argument lookup, so it
// has to stay in the namespace of KeyCase.
std::ostream& operator<<(std::ostream& out, const KeyCase& c) { return out << c.name; }

class PageKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PageKeys, TypeWhatTheKeyboardDriverTypes) {
    const KeyCase& c = GetParam();
    page::PageInput input;
    input.kind = page::PageInput::KeyDown;
    input.keyCode = c.keyCode;
    input.codePoint = c.codePoint;
    input.modifiers = c.modifiers;
    auto event = InputEventOf(input);
    // Stops here when the input was dropped, since the lines below read through the optional.
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(event->kind, InputEvent::Kind::KeyDown);
    EXPECT_EQ(event->vk, c.keyCode);
    EXPECT_EQ(event->character, c.character);
}

// Return, Back, Escape and Tab come with code point 0, so their character must be derived from the
// key code. That may not be done for every key: 0x70 and 0x2E are also the ASCII codes of 'p' and
// '.', yet both keys must give 0. Ctrl with 'a' gives 0x61 & 0x1F = 0x01.
INSTANTIATE_TEST_SUITE_P(
    Keys, PageKeys,
    ::testing::Values(KeyCase{"a letter", 'A', 'a', 0, 'a'},
                      KeyCase{"a capital", 'A', 'A', Shift, 'A'},
                      KeyCase{"Ctrl and a letter: its control character", 'A', 'a', Ctrl, 0x01},
                      KeyCase{"Alt and a letter: the letter, for the mnemonic", 'P', 'p', Alt, 'p'},
                      KeyCase{"Return", 0x0D, 0, 0, '\r'}, KeyCase{"Back", 0x08, 0, 0, '\b'},
                      KeyCase{"Escape", 0x1B, 0, 0, 0x1B}, KeyCase{"Tab", 0x09, 0, 0, '\t'},
                      KeyCase{"a shifted digit", '1', '!', Shift, '!'},
                      KeyCase{"the euro sign: its byte in the character set", 0xBF, 0x20AC, 0,
                              0x80},
                      KeyCase{"a character the set lacks types nothing", 0xBF, 0x4E2D, 0, 0},
                      KeyCase{"a function key types nothing", 0x70, 0, 0, 0},
                      KeyCase{"Delete types nothing here", 0x2E, 0, 0, 0}));

TEST(PageInputs, KeyUpsCarryNoCharacterAndKeysBeyondThePcKeyboardAreDropped) {
    page::PageInput up;
    up.kind = page::PageInput::KeyUp;
    up.keyCode = 'A';
    // Set on purpose: the 0 expected below shows that a key's release drops a character even when
    // the page supplies one.
    up.codePoint = 'a';
    auto event = InputEventOf(up);
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(event->kind, InputEvent::Kind::KeyUp);
    EXPECT_EQ(event->character, 0);
    // Codes from both ends outside the accepted range. 300 does not fit a byte: cut to one it
    // would become 44, a different key, instead of being refused.
    for (int code : {0, 0xFF, 300}) {
        page::PageInput odd;
        odd.kind = page::PageInput::KeyDown;
        odd.keyCode = code;
        EXPECT_FALSE(InputEventOf(odd).has_value()) << code;
    }
}

TEST(PageInputs, TheMouseTheWheelAndTheFocus) {
    page::PageInput move;
    move.kind = page::PageInput::MouseMove;
    move.x = 12;
    move.y = 34;
    auto moved = InputEventOf(move);
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(moved->kind, InputEvent::Kind::MouseMove);
    EXPECT_EQ(moved->x, 12);
    EXPECT_EQ(moved->y, 34);

    struct ButtonCase {
        int dom;
        InputEvent::Button button;
    };
    // The DOM numbers the middle button 1 and the right one 2.
    for (ButtonCase c :
         {ButtonCase{0, InputEvent::Button::Left}, ButtonCase{1, InputEvent::Button::Middle},
          ButtonCase{2, InputEvent::Button::Right}}) {
        page::PageInput down;
        down.kind = page::PageInput::ButtonDown;
        down.button = c.dom;
        auto event = InputEventOf(down);
        ASSERT_TRUE(event.has_value());
        EXPECT_EQ(event->kind, InputEvent::Kind::ButtonDown);
        EXPECT_EQ(event->button, c.button) << c.dom;
    }
    page::PageInput back;  // the "back" button of a five-button mouse
    back.kind = page::PageInput::ButtonUp;
    back.button = 3;
    EXPECT_FALSE(InputEventOf(back).has_value());

    page::PageInput wheel;
    wheel.kind = page::PageInput::Wheel;
    // Two notches of 120 towards the user; sign and size must both come through.
    wheel.delta = -240;
    auto turned = InputEventOf(wheel);
    ASSERT_TRUE(turned.has_value());
    EXPECT_EQ(turned->kind, InputEvent::Kind::Wheel);
    EXPECT_EQ(turned->delta, -240);
    // Only the delta changes from the accepted event above, so the zero alone is what makes it no
    // event.
    wheel.delta = 0;
    EXPECT_FALSE(InputEventOf(wheel).has_value());

    page::PageInput blur;
    blur.kind = page::PageInput::Blur;
    EXPECT_EQ(InputEventOf(blur)->kind, InputEvent::Kind::FocusLost);
    page::PageInput focus;
    focus.kind = page::PageInput::Focus;
    EXPECT_EQ(InputEventOf(focus)->kind, InputEvent::Kind::FocusGained);
    page::PageInput none;
    EXPECT_FALSE(InputEventOf(none).has_value());
}

}  // namespace
}  // namespace glimra::testing
