// Edit boxes on the control test window, with their selection read back.
#pragma once

#include <utility>

#include "controls_fixture.h"

namespace glimra::testing {

// Makes edit boxes on the shared parent window and handles their selection by messages, which pack
// start and end as two 16-bit halves.
class EditTest : public ControlTest {
protected:
    HWND edit(LPCSTR text = "", DWORD style = WS_BORDER | ES_AUTOHSCROLL, int width = 160,
              WORD id = 107) {
        return make("EDIT", text, style, 10, 10, width, 22, id);
    }
    // EM_GETSEL gives the start in the low word and the end in the high one, so 0x00050002 becomes
    // {2, 5}.
    static std::pair<int, int> selection(HWND box) {
        auto sel = static_cast<DWORD>(SendMessage(box, EM_GETSEL, 0, 0));
        return {LOWORD(sel), HIWORD(sel)};
    }
    static void select(HWND box, int start, int end) {
        SendMessage(box, EM_SETSEL, 0,
                    MAKELPARAM(static_cast<WORD>(start), static_cast<WORD>(end)));
    }
};

}  // namespace glimra::testing
