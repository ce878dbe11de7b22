// The host keyboard as the emulated system reads it: virtual keys and the characters keys
// type. No display needed.
#include <gtest/gtest.h>

#ifdef GLIMRA_HAVE_SDL

#include <win31.h>

#include "display/sdl/key_map.h"

namespace glimra {
namespace {

// Checks the two lookups of the key map against tables of expected results. VirtualKeyFor turns a
// host key, its position and the modifiers into a virtual key; CharacterWithoutText turns a
// virtual key and the modifiers into the character a key has when the host sends no text for it.
// The two are tested apart: the second table starts from virtual keys written by hand, so a
// mistake in the first lookup cannot show up there. In both, zero means that there is none.
struct KeyCase {
    const char* what;
    // What the host's layout or remapping makes of the key. It decides for Latin letters, so
    // SDLK_a at the position of Q still gives 'A', and for a Caps Lock remapped to Ctrl or Escape.
    SDL_Keycode key;
    // The physical position, which decides where the keycode gives no usable answer: '&' at the
    // position of 1 gives '1'. On the keypad it even outranks the keycode, as SDLK_END at KP_1
    // with Num Lock gives VK_NUMPAD0 + 1.
    SDL_Scancode scancode;
    // SDL's KMOD bits. The rows here set no bit but KMOD_NUM, which picks between digit and
    // navigation key on the keypad.
    std::uint16_t modifiers;
    // Zero for a key without a virtual key. Left and right Shift, Ctrl and Alt expect the same
    // side-less code.
    WPARAM vk;
};

TEST(SdlKeyMap, VirtualKeys) {
    // Neighbouring rows often differ in one input only, to pin down which one decides: a new rule
    // needs a row on either side of its boundary.
    const KeyCase cases[] = {
        {"letter", SDLK_a, SDL_SCANCODE_A, KMOD_NONE, 'A'},
        {"letter z", SDLK_z, SDL_SCANCODE_Z, KMOD_NONE, 'Z'},
        {"letter on an AZERTY layout follows the layout", SDLK_a, SDL_SCANCODE_Q, KMOD_NONE, 'A'},
        {"letter Q where US has A", SDLK_q, SDL_SCANCODE_A, KMOD_NONE, 'Q'},
        {"a non-Latin letter takes its position", 0x0444, SDL_SCANCODE_A, KMOD_NONE, 'A'},
        {"digit", SDLK_1, SDL_SCANCODE_1, KMOD_NONE, '1'},
        {"digit zero", SDLK_0, SDL_SCANCODE_0, KMOD_NONE, '0'},
        {"digit row of an AZERTY layout", '&', SDL_SCANCODE_1, KMOD_NONE, '1'},
        {"F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, VK_F1},
        {"F12", SDLK_F12, SDL_SCANCODE_F12, KMOD_NONE, VK_F12},
        {"F13", SDLK_F13, SDL_SCANCODE_F13, KMOD_NONE, VK_F13},
        {"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, VK_LEFT},
        {"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE, VK_RIGHT},
        {"Up", SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, VK_UP},
        {"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_NONE, VK_DOWN},
        {"Home", SDLK_HOME, SDL_SCANCODE_HOME, KMOD_NONE, VK_HOME},
        {"End", SDLK_END, SDL_SCANCODE_END, KMOD_NONE, VK_END},
        {"PageUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KMOD_NONE, VK_PRIOR},
        {"PageDown", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, KMOD_NONE, VK_NEXT},
        {"Insert", SDLK_INSERT, SDL_SCANCODE_INSERT, KMOD_NONE, VK_INSERT},
        {"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, KMOD_NONE, VK_DELETE},
        {"Return", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, VK_RETURN},
        {"Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, VK_ESCAPE},
        {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_NONE, VK_TAB},
        {"Space", SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE, VK_SPACE},
        {"Back", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, VK_BACK},
        {"left Shift", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_NONE, VK_SHIFT},
        {"right Shift", SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, KMOD_NONE, VK_SHIFT},
        {"left Ctrl", SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_NONE, VK_CONTROL},
        {"right Ctrl", SDLK_RCTRL, SDL_SCANCODE_RCTRL, KMOD_NONE, VK_CONTROL},
        {"left Alt", SDLK_LALT, SDL_SCANCODE_LALT, KMOD_NONE, VK_MENU},
        {"right Alt", SDLK_RALT, SDL_SCANCODE_RALT, KMOD_NONE, VK_MENU},
        {"Caps Lock made a Ctrl", SDLK_LCTRL, SDL_SCANCODE_CAPSLOCK, KMOD_NONE, VK_CONTROL},
        {"Caps Lock made an Escape", SDLK_ESCAPE, SDL_SCANCODE_CAPSLOCK, KMOD_NONE, VK_ESCAPE},
        {"Caps Lock", SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, KMOD_NONE, VK_CAPITAL},
        {"keypad digit with Num Lock", SDLK_KP_1, SDL_SCANCODE_KP_1, KMOD_NUM, VK_NUMPAD0 + 1},
        {"keypad 0 with Num Lock", SDLK_KP_0, SDL_SCANCODE_KP_0, KMOD_NUM, VK_NUMPAD0},
        {"keypad 9 with Num Lock", SDLK_KP_9, SDL_SCANCODE_KP_9, KMOD_NUM, VK_NUMPAD0 + 9},
        {"keypad 1 without Num Lock is End", SDLK_KP_1, SDL_SCANCODE_KP_1, KMOD_NONE, VK_END},
        {"keypad 8 without Num Lock is Up", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NONE, VK_UP},
        {"keypad 5 without Num Lock is Clear", SDLK_KP_5, SDL_SCANCODE_KP_5, KMOD_NONE, VK_CLEAR},
        {"keypad 0 without Num Lock is Insert", SDLK_KP_0, SDL_SCANCODE_KP_0, KMOD_NONE, VK_INSERT},
        {"keypad point with Num Lock", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NUM, VK_DECIMAL},
        {"keypad point without Num Lock", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NONE, VK_DELETE},
        {"keypad key reported as End follows the lock", SDLK_END, SDL_SCANCODE_KP_1, KMOD_NUM, VK_NUMPAD0 + 1},
        {"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NONE, VK_RETURN},
        {"keypad plus", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, KMOD_NUM, VK_ADD},
        {"keypad minus", SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, KMOD_NONE, VK_SUBTRACT},
        {"keypad times", SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, KMOD_NONE, VK_MULTIPLY},
        {"keypad divide", SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, KMOD_NONE, VK_DIVIDE},
        {"Num Lock", SDLK_NUMLOCKCLEAR, SDL_SCANCODE_NUMLOCKCLEAR, KMOD_NONE, VK_NUMLOCK},
        {"semicolon", SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, KMOD_NONE, VK_OEM_1},
        {"o umlaut where US has the semicolon", 0xF6, SDL_SCANCODE_SEMICOLON, KMOD_NONE, VK_OEM_1},
        {"minus", SDLK_MINUS, SDL_SCANCODE_MINUS, KMOD_NONE, VK_OEM_MINUS},
        {"comma", SDLK_COMMA, SDL_SCANCODE_COMMA, KMOD_NONE, VK_OEM_COMMA},
        {"slash", SDLK_SLASH, SDL_SCANCODE_SLASH, KMOD_NONE, VK_OEM_2},
        {"grave", SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, KMOD_NONE, VK_OEM_3},
        {"extra ISO key", '<', SDL_SCANCODE_NONUSBACKSLASH, KMOD_NONE, VK_OEM_102},
        {"Pause", SDLK_PAUSE, SDL_SCANCODE_PAUSE, KMOD_NONE, VK_PAUSE},
        {"Print Screen", SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, KMOD_NONE, VK_SNAPSHOT},
        {"a media key", SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, KMOD_NONE, 0},
        {"an unknown key", SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, KMOD_NONE, 0},
    };
    for (const KeyCase& c : cases) {
        // The trace lasts for one turn of the loop and names the row in a failure. EXPECT then
        // lets the remaining rows run.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(VirtualKeyFor(c.key, c.scancode, c.modifiers), c.vk);
    }
}

struct CharacterCase {
    const char* what;
    // Letters are given as capitals whatever the case typed; the case of the result comes from the
    // modifiers alone.
    WPARAM vk;
    // Left and right keys have separate bits, so some rows use the right Ctrl or Alt to show that
    // either side counts.
    std::uint16_t modifiers;
    // Zero also stands for a plain letter, whose character comes from the host's text instead.
    unsigned char character;
};

TEST(SdlKeyMap, CharactersOfKeysWithoutText) {
    // Ctrl with a letter gives its place in the alphabet: 'Z' is 0x5A, less 0x40 is 0x1A. With
    // Alt, Shift and Caps Lock cancel each other, so both together give 'p' again. Ctrl and Alt
    // together give nothing.
    const CharacterCase cases[] = {
        {"Back", VK_BACK, KMOD_NONE, 0x08},
        {"Tab", VK_TAB, KMOD_NONE, 0x09},
        {"Shift+Tab", VK_TAB, KMOD_LSHIFT, 0x09},
        {"Return", VK_RETURN, KMOD_NONE, 0x0D},
        {"Ctrl+Return", VK_RETURN, KMOD_LCTRL, 0x0A},
        {"Escape", VK_ESCAPE, KMOD_NONE, 0x1B},
        {"Ctrl+A", 'A', KMOD_LCTRL, 0x01},
        {"Ctrl+Z with the right Ctrl", 'Z', KMOD_RCTRL, 0x1A},
        {"a letter types what the host's text says", 'A', KMOD_NONE, 0},
        {"Alt+P", 'P', KMOD_LALT, 'p'},
        {"Alt+Shift+P", 'P', KMOD_LALT | KMOD_LSHIFT, 'P'},
        {"Alt+P with Caps Lock", 'P', KMOD_LALT | KMOD_CAPS, 'P'},
        {"Alt+Shift+P with Caps Lock", 'P', KMOD_LALT | KMOD_LSHIFT | KMOD_CAPS, 'p'},
        {"Alt+5", '5', KMOD_RALT, '5'},
        {"Alt+Shift+5 has no character of its own", '5', KMOD_LALT | KMOD_LSHIFT, 0},
        {"Ctrl+Alt+P", 'P', KMOD_LCTRL | KMOD_LALT, 0},
        {"Ctrl+1", '1', KMOD_LCTRL, 0},
        {"F1", VK_F1, KMOD_NONE, 0},
        {"Alt+F4", VK_F4, KMOD_LALT, 0},
        {"Shift", VK_SHIFT, KMOD_LSHIFT, 0},
    };
    for (const CharacterCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CharacterWithoutText(c.vk, c.modifiers), c.character);
    }
}

}  // namespace
}  // namespace glimra

#else

// Keeps the suite visible as skipped in a build without SDL. It can share the suite's name because
// the preprocessor keeps only one of the two branches.
TEST(SdlKeyMap, NeedsTheSdlBackend) { GTEST_SKIP() << "built without the SDL backend"; }

#endif
