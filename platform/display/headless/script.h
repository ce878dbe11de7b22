// Scripted input for the headless display: one timed event a line.
//
//   T move X Y                  the cursor to (X, Y), clamped to the screen; a move to
//                               where the cursor is sends nothing
//   T key [Shift+|Ctrl+|Alt+]...NAME
//                               press and release a key; NAME and the modifiers in any
//                               letter case: a letter, a digit, Escape, Return, Tab, Space,
//                               Back, Delete, Insert, Left, Right, Up, Down, Home, End,
//                               PageUp, PageDown, F1..F12
//   T down|up|click left|right|middle
//                               a mouse button at the cursor
//   T type TEXT                 TEXT, the rest of the line after one blank, typed key by key
//                               on a US keyboard layout
//
// T is milliseconds after the start tick, non-decreasing from line to line (at most
// 2147483647, so that it stays ahead of the counter across its wrap). Blank lines, lines
// whose first non-blank character is '#', and a trailing CR are ignored. The file is
// UTF-8 (a leading byte-order mark is skipped); the characters of event lines must lie
// in the Windows character set (Windows-1252).
//
// What a key gives: the modifiers' own key events (VK_SHIFT, VK_CONTROL, VK_MENU) around
// the key's KeyDown and KeyUp. KeyDown carries the character the key types: a letter's
// lower-case form, its capital with Shift, the control code with Ctrl (Ctrl+A is 0x01,
// Ctrl+Return 0x0A, Ctrl+Back 0x7F); a digit, or its US shifted symbol with Shift;
// Escape 0x1B, Return 0x0D, Tab 0x09, Space 0x20, Back 0x08; nothing (0) for the other
// keys and with Ctrl and Alt together. Alt alone does not change the character.
// A typed character of the upper half has no key of its own on that layout: it comes as a
// KeyDown with key code 0 that carries it, and a KeyUp.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "display/backend.h"

namespace glimra {

struct ScriptEvent {
    std::uint32_t time;  // milliseconds after the start tick
    InputEvent event;
};

// Where the script's moves are clamped to, and where the cursor rests at the start.
struct ScriptScreen {
    int width;
    int height;
    int cursorX;
    int cursorY;
};

class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& what) : std::runtime_error(what), line_(line) {}
    // 0 when the file as a whole is at fault.
    int line() const { return line_; }

private:
    int line_;
};

// The events of a whole script text. Throws ScriptError for the first malformed line.
std::vector<ScriptEvent> ParseScript(std::string_view text, const ScriptScreen& screen);

// Reads and parses a script file. Throws ScriptError whose text is one line naming the
// file and the line: "FILE:LINE: what is wrong" (or "FILE: cannot read: why").
std::vector<ScriptEvent> LoadScript(const std::filesystem::path& file, const ScriptScreen& screen);

}  // namespace glimra
