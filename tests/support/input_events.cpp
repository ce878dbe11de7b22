/*
 * Builds InputEvent values and hands them back without queuing anything. Each single event sets
 * its kind and the fields that go with it, leaving the others at their defaults. The sequences are
 * put together from those single events, with every press ahead of its release.
 */
#include "input_events.h"

namespace glimra::testing {

InputEvent KeyDown(WPARAM vk, unsigned char character) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyDown;
    e.vk = static_cast<std::uint16_t>(vk);
    e.character = character;
    return e;
}

InputEvent KeyUp(WPARAM vk) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyUp;
    e.vk = static_cast<std::uint16_t>(vk);
    return e;
}

InputEvents KeyStroke(WPARAM vk, unsigned char character) {
    return {KeyDown(vk, character), KeyUp(vk)};
}

InputEvents KeyStrokeWith(WPARAM modifier, WPARAM vk, unsigned char character) {
    // The modifier is the outer pair, so the key goes both down and up while it is held.
    return {KeyDown(modifier), KeyDown(vk, character), KeyUp(vk), KeyUp(modifier)};
}

WPARAM KeyOf(unsigned char character) {
    // Virtual key codes of letters are their ASCII capitals: 'a' (0x61) gives 0x41, while '7'
    // stays 0x37. Only a to z are changed.
    return character >= 'a' && character <= 'z' ? static_cast<WPARAM>(character - 'a' + 'A')
                                                : static_cast<WPARAM>(character);
}

InputEvents Typing(std::string_view text) {
    InputEvents events;
    for (char c : text) {
        // Where char is signed, a byte such as 0xE9 would be negative; this keeps it at 233.
        auto character = static_cast<unsigned char>(c);
        // "a" and "A" press the same key and differ only in the character carried; no Shift event
        // is added.
        events.push_back(KeyDown(KeyOf(character), character));
        events.push_back(KeyUp(KeyOf(character)));
    }
    return events;
}

InputEvent MouseMove(int x, int y) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseMove;
    e.x = x;
    e.y = y;
    return e;
}

InputEvent ButtonDown(InputEvent::Button button) {
    InputEvent e;
    e.kind = InputEvent::Kind::ButtonDown;
    e.button = button;
    return e;
}

InputEvent ButtonUp(InputEvent::Button button) {
    InputEvent e;
    e.kind = InputEvent::Kind::ButtonUp;
    e.button = button;
    return e;
}

InputEvents ClickAt(int x, int y, InputEvent::Button button) {
    // The move comes first because the button events set no position of their own.
    return {MouseMove(x, y), ButtonDown(button), ButtonUp(button)};
}

InputEvent WheelTurn(int delta) {
    InputEvent e;
    e.kind = InputEvent::Kind::Wheel;
    e.delta = delta;
    return e;
}

}  // namespace glimra::testing
