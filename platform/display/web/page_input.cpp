/*
 * Turns one input record of the page into a platform event, or into nothing when the platform has
 * no use for it. InputEventOf chooses by kind, checks the fields that kind depends on and copies
 * only those into the event. A key press also goes through CharacterOf, which needs the held
 * modifiers in the platform's own bits.
 */
#include "display/web/page_input.h"

#include "display/shared/key_map.h"
#include "kernel/windows_1252.h"

namespace glimra {

namespace {

// The page's bits do not tell left from right, so each held modifier counts as the left key: 5 (1
// + 4) gives LeftShift and LeftAlt.
std::uint16_t KeyModifiersOf(int modifiers) {
    std::uint16_t held = KeyModifier::None;
    if ((modifiers & 1) != 0) held |= KeyModifier::LeftShift;
    if ((modifiers & 2) != 0) held |= KeyModifier::LeftCtrl;
    if ((modifiers & 4) != 0) held |= KeyModifier::LeftAlt;
    return held;
}

// Back, Tab, Return, Escape and Ctrl+letter type their control characters; otherwise the
// page's character, when the Windows character set has it and Ctrl is not held.
unsigned char CharacterOf(const page::PageInput& input, std::uint16_t vk) {
    const std::uint16_t held = KeyModifiersOf(input.modifiers);
    // This has to come before the Ctrl test below, which would otherwise answer 0 for Ctrl+letter
    // too.
    if (unsigned char control = CharacterWithoutText(vk, held); control != 0) return control;
    if ((held & KeyModifier::Ctrl) != 0 || input.codePoint < 0x20) return 0;
    // A character outside the set gives 0; the key press is still delivered, only without a
    // character.
    return Windows1252FromCodePoint(static_cast<char32_t>(input.codePoint)).value_or(0);
}

InputEvent::Button ButtonOf(int domButton) {
    switch (domButton) {
    case 1: return InputEvent::Button::Middle;
    case 2: return InputEvent::Button::Right;
    default: return InputEvent::Button::Left;
    }
}

}  // namespace

std::optional<InputEvent> InputEventOf(const page::PageInput& input) {
    InputEvent event;
    switch (input.kind) {
    case page::PageInput::KeyDown:
    case page::PageInput::KeyUp:
        // A key no keyboard of the time had (a media key) is no key at all.
        if (input.keyCode <= 0 || input.keyCode > 0xFE) return std::nullopt;
        // The range check above leaves 1 to 0xFE, so the narrowing loses nothing.
        event.vk = static_cast<std::uint16_t>(input.keyCode);
        if (input.kind == page::PageInput::KeyUp) {
            event.kind = InputEvent::Kind::KeyUp;
        } else {
            event.kind = InputEvent::Kind::KeyDown;
            // Only a press types a character; a release leaves `event.character` at its default.
            event.character = CharacterOf(input, event.vk);
        }
        return event;
    case page::PageInput::MouseMove:
        event.kind = InputEvent::Kind::MouseMove;
        event.x = input.x;
        event.y = input.y;
        return event;
    case page::PageInput::ButtonDown:
    case page::PageInput::ButtonUp:
        // ButtonOf takes every number it does not know as the left button, so without this check a
        // mouse's extra button 3 would arrive as a left click.
        if (input.button < 0 || input.button > 2) return std::nullopt;
        event.kind = input.kind == page::PageInput::ButtonDown ? InputEvent::Kind::ButtonDown
                                                               : InputEvent::Kind::ButtonUp;
        event.button = ButtonOf(input.button);
        return event;
    case page::PageInput::Wheel:
        if (input.delta == 0) return std::nullopt;
        event.kind = InputEvent::Kind::Wheel;
        event.delta = input.delta;
        return event;
    case page::PageInput::Blur: event.kind = InputEvent::Kind::FocusLost; return event;
    case page::PageInput::Focus: event.kind = InputEvent::Kind::FocusGained; return event;
    default: return std::nullopt;
    }
}

}  // namespace glimra
