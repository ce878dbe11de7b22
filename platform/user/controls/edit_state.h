// What an edit box keeps, and the geometry and painting that its behaviour relies on.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "user/controls/edit_text.h"
#include "user/window.h"
#include "win31/types.h"

namespace glimra::controls {

constexpr std::size_t DefaultEditLimit = 30000;

struct EditState final : ControlState {
    EditText text;
    std::size_t anchor = 0;  // where the selection started; the caret is its other end
    std::size_t caret = 0;
    std::size_t limit = DefaultEditLimit;
    std::size_t firstShown = 0;  // the first character in view (single-line boxes scroll)
    char passwordChar = 0;       // shown for every character when not 0
    HFONT font = 0;
    bool focused = false;
    bool tracking = false;  // a mouse drag is selecting
    bool modified = false;

    std::size_t selectionStart() const { return anchor < caret ? anchor : caret; }
    std::size_t selectionEnd() const { return anchor < caret ? caret : anchor; }
    // The characters as the box shows them.
    std::string shown() const {
        return passwordChar != 0 ? std::string(text.size(), passwordChar)
                                 : std::string(text.view());
    }
};

// Where a single-line box draws its line, in client coordinates.
struct EditLine {
    int left = 0;   // the first shown character's left edge
    int right = 0;  // the text may run up to here
    int top = 0;
    int height = 0;
};

EditLine LineOf(HWND edit, const EditState& state);
// The width of shown characters [from, to) in the box's font.
int ShownWidth(HWND edit, const EditState& state, std::size_t from, std::size_t to);
// The character boundary nearest to a client x.
std::size_t PositionAt(HWND edit, const EditState& state, int x);
// Moves the view so that the caret can be seen (ES_AUTOHSCROLL boxes only).
void ScrollToCaret(HWND edit, EditState& state);
// Whether a text, shown as the box shows its own, fits the box's width (what a box
// without ES_AUTOHSCROLL keeps to).
bool FitsWidth(HWND edit, const EditState& state, std::string_view text);

void PaintEdit(HWND edit, const EditState& state);

}  // namespace glimra::controls
