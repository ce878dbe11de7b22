/*
 * Turns one SDL event into the HostEvent that the input translator reads, copying SDL's numbers
 * across instead of looking them up in a table. The static assertions make that sound: a key,
 * modifier or button number that they compare and that differs from SDL's stops the build. The
 * conversion keeps no state and calls no SDL function, so its result depends on the event alone.
 */
#include "display/sdl/sdl_events.h"

namespace glimra {

namespace {

// The key map's plain numbers are SDL's: each one it names is checked here.
constexpr bool Same(KeyPosition position, SDL_Scancode scancode) {
    // The two enums are different types, so the position is compared as a plain integer.
    return static_cast<int>(position) == scancode;
}
using K = KeyPosition;
// Only the ends of the run are compared; the letters between them rest on both lists keeping the
// same order.
static_assert(Same(K::A, SDL_SCANCODE_A) && Same(K::Z, SDL_SCANCODE_Z));
// Zero is checked apart because SDL puts it after nine: 1 is 30, 9 is 38 and 0 is 39.
static_assert(Same(K::Digit1, SDL_SCANCODE_1) && Same(K::Digit9, SDL_SCANCODE_9) &&
              Same(K::Digit0, SDL_SCANCODE_0));
static_assert(Same(K::Return, SDL_SCANCODE_RETURN) && Same(K::Escape, SDL_SCANCODE_ESCAPE) &&
              Same(K::Backspace, SDL_SCANCODE_BACKSPACE) && Same(K::Tab, SDL_SCANCODE_TAB) &&
              Same(K::Space, SDL_SCANCODE_SPACE));
static_assert(Same(K::Minus, SDL_SCANCODE_MINUS) && Same(K::Equals, SDL_SCANCODE_EQUALS) &&
              Same(K::LeftBracket, SDL_SCANCODE_LEFTBRACKET) &&
              Same(K::RightBracket, SDL_SCANCODE_RIGHTBRACKET) &&
              Same(K::Backslash, SDL_SCANCODE_BACKSLASH) &&
              Same(K::NonUsHash, SDL_SCANCODE_NONUSHASH) &&
              Same(K::Semicolon, SDL_SCANCODE_SEMICOLON) &&
              Same(K::Apostrophe, SDL_SCANCODE_APOSTROPHE) && Same(K::Grave, SDL_SCANCODE_GRAVE) &&
              Same(K::Comma, SDL_SCANCODE_COMMA) && Same(K::Period, SDL_SCANCODE_PERIOD) &&
              Same(K::Slash, SDL_SCANCODE_SLASH));
// The function keys form two separate runs in SDL, F1 to F12 at 58 to 69 and F13 to F24 at 104 to
// 115, so both runs have their ends checked.
static_assert(Same(K::CapsLock, SDL_SCANCODE_CAPSLOCK) && Same(K::F1, SDL_SCANCODE_F1) &&
              Same(K::F4, SDL_SCANCODE_F4) && Same(K::F12, SDL_SCANCODE_F12) &&
              Same(K::F13, SDL_SCANCODE_F13) && Same(K::F24, SDL_SCANCODE_F24));
static_assert(Same(K::PrintScreen, SDL_SCANCODE_PRINTSCREEN) &&
              Same(K::ScrollLock, SDL_SCANCODE_SCROLLLOCK) && Same(K::Pause, SDL_SCANCODE_PAUSE) &&
              Same(K::Insert, SDL_SCANCODE_INSERT) && Same(K::Home, SDL_SCANCODE_HOME) &&
              Same(K::PageUp, SDL_SCANCODE_PAGEUP) && Same(K::Delete, SDL_SCANCODE_DELETE) &&
              Same(K::End, SDL_SCANCODE_END) && Same(K::PageDown, SDL_SCANCODE_PAGEDOWN) &&
              Same(K::Right, SDL_SCANCODE_RIGHT) && Same(K::Left, SDL_SCANCODE_LEFT) &&
              Same(K::Down, SDL_SCANCODE_DOWN) && Same(K::Up, SDL_SCANCODE_UP));
static_assert(Same(K::NumLock, SDL_SCANCODE_NUMLOCKCLEAR) &&
              Same(K::KeypadDivide, SDL_SCANCODE_KP_DIVIDE) &&
              Same(K::KeypadMultiply, SDL_SCANCODE_KP_MULTIPLY) &&
              Same(K::KeypadMinus, SDL_SCANCODE_KP_MINUS) &&
              Same(K::KeypadPlus, SDL_SCANCODE_KP_PLUS) &&
              Same(K::KeypadEnter, SDL_SCANCODE_KP_ENTER) && Same(K::Keypad1, SDL_SCANCODE_KP_1) &&
              Same(K::Keypad9, SDL_SCANCODE_KP_9) && Same(K::Keypad0, SDL_SCANCODE_KP_0) &&
              Same(K::KeypadPeriod, SDL_SCANCODE_KP_PERIOD) &&
              Same(K::KeypadComma, SDL_SCANCODE_KP_COMMA));
static_assert(Same(K::NonUsBackslash, SDL_SCANCODE_NONUSBACKSLASH) &&
              Same(K::Application, SDL_SCANCODE_APPLICATION) &&
              Same(K::Return2, SDL_SCANCODE_RETURN2) && Same(K::MediaPlay, SDL_SCANCODE_AUDIOPLAY));
static_assert(Same(K::LeftCtrl, SDL_SCANCODE_LCTRL) && Same(K::LeftShift, SDL_SCANCODE_LSHIFT) &&
              Same(K::LeftAlt, SDL_SCANCODE_LALT) && Same(K::LeftGui, SDL_SCANCODE_LGUI) &&
              Same(K::RightCtrl, SDL_SCANCODE_RCTRL) && Same(K::RightShift, SDL_SCANCODE_RSHIFT) &&
              Same(K::RightAlt, SDL_SCANCODE_RALT) && Same(K::RightGui, SDL_SCANCODE_RGUI));
// SDL marks the symbol of a key without a character by setting bit 30 over its scancode.
static_assert(KeyPositionCount == SDL_NUM_SCANCODES && NamedKeyBit == SDLK_SCANCODE_MASK);
// F1 has scancode 58, or 0x3A, so its symbol is 0x4000003A; keys with a character use the
// character's own code.
static_assert(NamedKey(K::F1) == static_cast<KeySymbol>(SDLK_F1) && 'a' == SDLK_a &&
              '\r' == SDLK_RETURN && 0x1B == SDLK_ESCAPE && '\b' == SDLK_BACKSPACE &&
              '\t' == SDLK_TAB && 0x7F == SDLK_DELETE);
// Equal bits let the modifier word be copied whole, with no translation bit by bit.
static_assert(KeyModifier::LeftShift == KMOD_LSHIFT && KeyModifier::RightShift == KMOD_RSHIFT &&
              KeyModifier::LeftCtrl == KMOD_LCTRL && KeyModifier::RightCtrl == KMOD_RCTRL &&
              KeyModifier::LeftAlt == KMOD_LALT && KeyModifier::RightAlt == KMOD_RALT &&
              KeyModifier::NumLock == KMOD_NUM && KeyModifier::CapsLock == KMOD_CAPS);
static_assert(HostEvent::LeftButton == SDL_BUTTON_LEFT &&
              HostEvent::MiddleButton == SDL_BUTTON_MIDDLE &&
              HostEvent::RightButton == SDL_BUTTON_RIGHT);

}  // namespace

HostEvent HostEventOf(const SDL_Event& event) {
    using Kind = HostEvent::Kind;
    // Fields that a case leaves alone keep their defaults, so an unhandled event still comes out
    // as Other.
    HostEvent host;
    // SDL's event structures share their leading type and timestamp, so this can be read before
    // the type is known.
    host.ticks = event.common.timestamp;
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        host.kind = event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp;
        host.windowId = event.key.windowID;
        host.symbol = static_cast<KeySymbol>(event.key.keysym.sym);
        host.position = static_cast<KeyPosition>(event.key.keysym.scancode);
        host.modifiers = event.key.keysym.mod;
        break;
    case SDL_TEXTINPUT:
        host.kind = Kind::Text;
        host.windowId = event.text.windowID;
        // SDL's text is UTF-8 ending in a zero byte, and one event may carry several characters.
        host.text = event.text.text;
        break;
    case SDL_MOUSEMOTION:
        host.kind = Kind::Motion;
        host.windowId = event.motion.windowID;
        // Positions count from the window's top left corner, not the desktop's.
        host.x = event.motion.x;
        host.y = event.motion.y;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        host.kind = event.type == SDL_MOUSEBUTTONDOWN ? Kind::ButtonDown : Kind::ButtonUp;
        host.windowId = event.button.windowID;
        host.button = event.button.button;
        break;
    case SDL_MOUSEWHEEL:
        host.kind = Kind::Wheel;
        host.windowId = event.wheel.windowID;
        // Here x and y are scroll steps, not a place; positive y is away from the user.
        host.x = event.wheel.x;
        host.y = event.wheel.y;
        // The steps are passed on as SDL gave them, with their sign unchanged; this flag tells the
        // reader that the direction is reversed.
        host.flipped = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED;
        break;
    case SDL_WINDOWEVENT:
        host.windowId = event.window.windowID;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: host.kind = Kind::FocusGained; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: host.kind = Kind::FocusLost; break;
        case SDL_WINDOWEVENT_CLOSE: host.kind = Kind::WindowClose; break;
        // Other window changes, such as a move or resize, keep the window's id but stay of kind
        // Other.
        default: break;
        }
        break;
    // Quitting concerns the whole application, so no window id is set.
    case SDL_QUIT: host.kind = Kind::Quit; break;
    default: break;
    }
    return host;
}

}  // namespace glimra
