// Every text of the module's dialogs fits the room its control draws it in, with the bold
// dialog font: nothing is cut at a control's edge or at the edge of the dialog, and a
// wrapped text has the lines it needs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <win31.h>

#include "resources/dialog_setup.h"
#include "resources/dialogs_password.h"
#include "settings/setup_dialog.h"
#include "test_platform.h"
#include "user/look/look.h"
#include "user/window_text.h"

namespace glimra::testing {
namespace {

struct Misfit {
    std::string text;
    int needed;  // pixels across, or down for a wrapped text
    int room;
};

// The control's client rectangle cut to what its dialog's client area shows of it.
RECT VisiblePart(HWND dialog, HWND control) {
    RECT client;
    GetClientRect(control, &client);
    POINT origin{0, 0};
    ClientToScreen(control, &origin);
    POINT dialogOrigin{0, 0};
    ClientToScreen(dialog, &dialogOrigin);
    RECT dialogClient;
    GetClientRect(dialog, &dialogClient);
    // The dialog's client area in the control's coordinates.
    const int dx = dialogOrigin.x - origin.x;
    const int dy = dialogOrigin.y - origin.y;
    RECT visible = client;
    visible.left = static_cast<INT16>(std::max<int>(client.left, dialogClient.left + dx));
    visible.top = static_cast<INT16>(std::max<int>(client.top, dialogClient.top + dy));
    visible.right = static_cast<INT16>(std::min<int>(client.right, dialogClient.right + dx));
    visible.bottom = static_cast<INT16>(std::min<int>(client.bottom, dialogClient.bottom + dy));
    return visible;
}

// Whether the control's left (or right) side lies on or past its dialog's client edge.
bool VisibleAtDialogEdge(HWND dialog, HWND control, bool left) {
    RECT c;
    GetWindowRect(control, &c);
    RECT d;
    GetClientRect(dialog, &d);
    POINT origin{0, 0};
    ClientToScreen(dialog, &origin);
    return left ? c.left <= origin.x : c.right >= origin.x + d.right;
}

class Measure {
public:
    explicit Measure(HWND control) : control_(control), dc_(GetDC(control)) {
        previous_ = SelectObject(dc_, static_cast<HFONT>(SendMessage(control, WM_GETFONT, 0, 0)));
    }
    ~Measure() {
        SelectObject(dc_, previous_);
        ReleaseDC(control_, dc_);
    }
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;

    // Width and height of the text as DrawText lays it out within `width`.
    std::pair<int, int> laidOut(const std::string& text, int width, UINT format) {
        RECT r{0, 0, static_cast<INT16>(width), 0};
        DrawText(dc_, text.c_str(), static_cast<int>(text.size()), &r, format | DT_CALCRECT);
        return {r.right - r.left, r.bottom - r.top};
    }

private:
    HWND control_;
    HDC dc_;
    HGDIOBJ previous_;
};

void CheckAcross(std::vector<Misfit>& misfits, const std::string& text, int needed, int room) {
    if (needed > room) misfits.push_back({text, needed, room});
}

// Where the control's own paint code puts its text, measured as it measures it.
void CheckControl(HWND dialog, HWND control, const std::string& cls, const std::string& text,
                  std::vector<Misfit>& misfits) {
    if (text.empty()) return;
    const DWORD style = StyleOf(control);
    RECT client;
    GetClientRect(control, &client);
    const RECT visible = VisiblePart(dialog, control);
    const int visibleWidth = visible.right - visible.left;
    Measure measure(control);
    if (cls == "BUTTON") {
        const DWORD kind = style & 0x0F;
        auto [width, height] = measure.laidOut(text, 10000, DT_SINGLELINE);
        (void)height;
        if (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON) {
            RECT room = look::ButtonTextArea(visible, kind == BS_DEFPUSHBUTTON);
            CheckAcross(misfits, text, width, room.right - room.left);
        } else if (kind == BS_GROUPBOX) {
            CheckAcross(misfits, text, width, visibleWidth - look::GroupTextIndent - 1);
        } else {
            const bool radio = kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
            const int mark = radio ? look::RadioButtonSize : look::CheckBoxSize;
            CheckAcross(misfits, text, width, visibleWidth - mark - look::MarkTextGap);
        }
    } else if (cls == "STATIC") {
        if ((style & 0x0F) == SS_ICON) return;
        // A static wraps within its visible part, a column clear of each edge of the
        // dialog it reaches, so that no word touches the frame.
        int wrapWidth = visibleWidth;
        if (VisibleAtDialogEdge(dialog, control, true)) --wrapWidth;
        if (VisibleAtDialogEdge(dialog, control, false)) --wrapWidth;
        auto [width, height] = measure.laidOut(text, wrapWidth, DT_WORDBREAK | DT_EXPANDTABS);
        CheckAcross(misfits, text, width, wrapWidth);
        CheckAcross(misfits, text, height, visible.bottom - visible.top);
    } else if (cls == "EDIT" && (style & ES_MULTILINE) != 0) {
        const int margin = look::EditTextMargin;
        const int bordered = (style & WS_BORDER) != 0 ? 1 : 0;
        const int width = client.right - client.left - 2 * (bordered + margin);
        const int height = client.bottom - client.top - 2 * (bordered + 1);
        auto laid = measure.laidOut(text, width, DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
        CheckAcross(misfits, text, laid.first, width);
        CheckAcross(misfits, text, laid.second, height);
    }
}

std::vector<Misfit>* Found = nullptr;
const DIALOGRESOURCE* Inspected = nullptr;

// The controls are the dialog's children in the template's order, each of the template's
// class.
BOOL Inspect(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) return FALSE;
    int index = 0;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != 0;
         child = GetWindow(child, GW_HWNDNEXT), ++index) {
        if (index >= Inspected->itemCount) break;
        CheckControl(dialog, child, Inspected->items[index].className, TextOf(child), *Found);
    }
    EXPECT_EQ(index, Inspected->itemCount);
    // The setup dialog's note says how many colours the display has: each text it can show.
    if (HWND note = GetDlgItem(dialog, IDC_VIDEO_NOTE); note != 0) {
        for (int bits : {8, 4, 16, 24}) {
            char text[256];
            FormatVideoModeNote(text, bits, 1);
            CheckControl(dialog, note, "EDIT", text, *Found);
        }
    }
    EndDialog(dialog, 0);
    return TRUE;
}

TEST(DialogTextsFit, EveryTextOfTheModulesDialogsFitsItsControl) {
    TestPlatform tp;
    for (const DIALOGRESOURCE* dialog : {&SetupTemplate, &PasswordPromptTemplate,
                                         &InvalidPasswordTemplate, &ChangePasswordTemplate}) {
        const UINT id = dialog->id;
        std::vector<Misfit> misfits;
        Found = &misfits;
        Inspected = dialog;
        ASSERT_EQ(DialogBox(tp.instance(), MAKEINTRESOURCE(id), 0, Inspect), 0) << id;
        for (const Misfit& m : misfits)
            ADD_FAILURE() << "dialog " << id << ": \"" << m.text << "\" needs " << m.needed
                          << " pixels, has " << m.room;
    }
    Found = nullptr;
}

}  // namespace
}  // namespace glimra::testing
