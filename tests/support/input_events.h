// Input as a keyboard and a mouse deliver it to USER, for tests to queue or schedule.
#pragma once

#include <string_view>
#include <vector>

#include <win31.h>

#include "display/input_event.h"

namespace glimra::testing {

using InputEvents = std::vector<InputEvent>;

InputEvent KeyDown(WPARAM vk, unsigned char character = 0);
InputEvent KeyUp(WPARAM vk);
// A key's press, carrying the character it types (0: none), and its release.
InputEvents KeyStroke(WPARAM vk, unsigned char character = 0);
// `vk` pressed and released while `modifier` is held down.
InputEvents KeyStrokeWith(WPARAM modifier, WPARAM vk, unsigned char character = 0);
// The key a character is typed with: a letter's capital, else the character itself.
WPARAM KeyOf(unsigned char character);
// Each character as a keyboard types it: its key's press with the character, the release.
InputEvents Typing(std::string_view text);

InputEvent MouseMove(int x, int y);
InputEvent ButtonDown(InputEvent::Button button = InputEvent::Button::Left);
InputEvent ButtonUp(InputEvent::Button button = InputEvent::Button::Left);
// A move to the screen point, a press and a release there.
InputEvents ClickAt(int x, int y, InputEvent::Button button = InputEvent::Button::Left);
InputEvent WheelTurn(int delta);

}  // namespace glimra::testing
