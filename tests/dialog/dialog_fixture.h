// The dialog tests' own module: probe controls that behave just enough like buttons,
// labels and edit boxes for the dialog manager to act on, a dialog procedure that
// records what it gets, and input helpers.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <win31.h>

#include "message_log.h"
#include "rect_point.h"
#include "test_platform.h"
#include "user/controls/button.h"
#include "user/user_system.h"
#include "user/window_text.h"

namespace glimra::testing {

// Probe control classes. "ProbeButton" reads its BS_ kind from its style, as a button
// does; "ProbeLabel" is a static text; "ProbeEdit" takes characters and arrows.
inline constexpr const char* ProbeButton = "ProbeButton";
inline constexpr const char* ProbeLabel = "ProbeLabel";
inline constexpr const char* ProbeEdit = "ProbeEdit";

// What the dialog procedure received, in order.
struct DialogCall {
    HWND dialog;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class DialogTest : public ::testing::Test {
public:
    explicit DialogTest(TestPlatformOptions options = {});
    ~DialogTest() override;

    HINSTANCE instance() const { return instance_; }

    // The dialog procedure's own answer for a message; nothing means FALSE (not handled).
    using Handler = std::function<std::optional<BOOL>(HWND, UINT, WPARAM, LPARAM)>;
    void on(UINT message, Handler handler) { handlers_.emplace_back(message, std::move(handler)); }

    // Runs DialogBox with the test procedure.
    int run(WORD templateId, HWND owner = 0);
    // Ends the dialog with `result` at `offset` ms after the start (a timer of the dialog).
    void endAt(std::uint32_t offset, int result);

    // Scheduled input, `offset` ms after the start.
    void key(std::uint32_t offset, WPARAM vk, unsigned char character = 0);
    void keyWith(std::uint32_t offset, WPARAM modifier, WPARAM vk, unsigned char character = 0);
    void typeChar(std::uint32_t offset, unsigned char character);

    // Control ids the focus was on, in order, as WM_SETFOCUS reached probes.
    std::vector<int> focusHistory() const;
    // The WM_COMMAND ids the dialog procedure got (not those of notifications).
    std::vector<int> commands() const;
    std::vector<DialogCall> callsOf(UINT message) const;

    TestPlatform platform_;
    MessageLog log_;
    HINSTANCE instance_ = 0;
    std::vector<DialogCall> calls_;
    std::vector<std::pair<UINT, Handler>> handlers_;
    HWND dialog_ = 0;  // the dialog running now, once WM_INITDIALOG came
    std::vector<int> focusIds_;
    std::optional<std::uint32_t> endOffset_;
    int endResult_ = 0;

    static DialogTest* current_;
    static BOOL Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
};

// ---- the probe controls ----

// The radio buttons of `button`'s group, as a button finds them among its siblings.
inline std::vector<HWND> RadioGroupOf(HWND button) {
    HWND first = button;
    while ((StyleOf(first) & WS_GROUP) == 0 && GetWindow(first, GW_HWNDPREV) != 0)
        first = GetWindow(first, GW_HWNDPREV);
    std::vector<HWND> group;
    for (HWND c = first; c != 0; c = GetWindow(c, GW_HWNDNEXT)) {
        if (c != first && (StyleOf(c) & WS_GROUP) != 0) break;
        if ((StyleOf(c) & 0x0F) == BS_AUTORADIOBUTTON) group.push_back(c);
    }
    return group;
}

// Every probe notes the id of each control that gets the focus.
inline LRESULT LogProbe(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETFOCUS && DialogTest::current_ != nullptr)
        DialogTest::current_->focusIds_.push_back(
            static_cast<INT16>(GetWindowWord(window, GWW_ID)));
    return MessageLog::Proc(window, message, wParam, lParam);
}

inline LRESULT ProbeButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT logged = LogProbe(window, message, wParam, lParam);
    DWORD kind = StyleOf(window) & 0x0F;
    switch (message) {
    case WM_GETDLGCODE: return ButtonDialogCode(StyleOf(window));
    case BM_SETSTYLE:
        SetWindowLong(window, GWL_STYLE,
                      static_cast<LONG>((StyleOf(window) & ~0x0Fu) | (wParam & 0x0F)));
        return 0;
    case BM_GETCHECK: return GetWindowWord(window, 0);
    case BM_SETCHECK: SetWindowWord(window, 0, wParam); return 0;
    case WM_LBUTTONDOWN: SetFocus(window); return 0;
    case WM_LBUTTONUP: {
        if (kind == BS_AUTOCHECKBOX) SetWindowWord(window, 0, GetWindowWord(window, 0) ? 0 : 1);
        if (kind == BS_AUTORADIOBUTTON)
            for (HWND r : RadioGroupOf(window)) SetWindowWord(r, 0, r == window ? 1 : 0);
        HWND parent = GetParent(window);
        SendMessage(parent, WM_COMMAND, GetWindowWord(window, GWW_ID),
                    MAKELPARAM(window, BN_CLICKED));
        return 0;
    }
    default: return logged;
    }
}

inline LRESULT ProbeLabelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT logged = LogProbe(window, message, wParam, lParam);
    return message == WM_GETDLGCODE ? DLGC_STATIC : logged;
}

inline LRESULT ProbeEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT logged = LogProbe(window, message, wParam, lParam);
    if (message != WM_GETDLGCODE) return logged;
    LRESULT code = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
    if ((StyleOf(window) & ES_MULTILINE) != 0) code |= DLGC_WANTALLKEYS;
    return code;
}

inline void RegisterProbe(LPCSTR name, WNDPROC proc, HINSTANCE instance) {
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = 2;
    wc.hInstance = instance;
    wc.lpszClassName = name;
    ASSERT_NE(RegisterClass(&wc), 0) << name;
}

// ---- the test module ----

inline constexpr WORD ProbeDialog = 100;      // every probe kind, DS_SETFONT
inline constexpr WORD EmptyDialog = 101;      // no controls, no font
inline constexpr WORD BrokenDialog = 102;     // a control of a class nobody has
inline constexpr WORD PlainDialog = 103;      // no default button, no DS_SETFONT
inline constexpr WORD MultiLineDialog = 104;  // a multi-line edit box that wants every key
inline constexpr WORD QuietDialog = 105;      // DS_NOIDLEMSG, WS_VISIBLE in the template

// Ids of ProbeDialog's controls.
enum : INT16 {
    NameLabel = 10,
    NameEdit = 11,
    Alpha = 12,
    Beta = 13,
    Gamma = 14,  // disabled
    Delta = 15,
    CheckBox = 16,
    HiddenButton = 17,
    DisabledButton = 18,
    HelpButton = 19,
    PlainButton = 20,
    PlainEdit = 21,
    MultiLineEdit = 22,
};

inline constexpr DWORD Child = WS_CHILD | WS_VISIBLE;

inline const DIALOGITEM ProbeItems[] = {
    {NameLabel, ProbeLabel, "&Name:", Child, 4, 4, 40, 10},
    {NameEdit, ProbeEdit, "", Child | WS_TABSTOP | WS_GROUP, 50, 4, 100, 12},
    {Alpha, ProbeButton, "&Alpha", Child | BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 4, 20, 60,
     10},
    {Beta, ProbeButton, "&Beta", Child | BS_AUTORADIOBUTTON, 4, 32, 60, 10},
    {Gamma, ProbeButton, "&Gamma", Child | BS_AUTORADIOBUTTON | WS_DISABLED, 4, 44, 60, 10},
    {Delta, ProbeButton, "&Delta", Child | BS_AUTORADIOBUTTON, 4, 56, 60, 10},
    {CheckBox, ProbeButton, "&Check", Child | BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 80, 20, 60,
     10},
    {HiddenButton, ProbeButton, "&Hidden", WS_CHILD | BS_PUSHBUTTON | WS_TABSTOP, 80, 32, 40, 14},
    {DisabledButton, ProbeButton, "&Off", Child | BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, 80, 48,
     40, 14},
    {IDOK, ProbeButton, "OK", Child | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 150, 20, 40, 14},
    {IDCANCEL, ProbeButton, "Cancel", Child | BS_PUSHBUTTON | WS_TABSTOP, 150, 38, 40, 14},
    {HelpButton, ProbeButton, "&Help", Child | BS_PUSHBUTTON | WS_TABSTOP, 150, 56, 40, 14},
};

inline const DIALOGITEM BrokenItems[] = {
    {PlainButton, ProbeButton, "Fine", Child | WS_TABSTOP, 4, 4, 40, 14},
    {PlainEdit, "NoSuchClass", "", Child | WS_TABSTOP, 4, 20, 40, 14},
};

inline const DIALOGITEM PlainItems[] = {
    {PlainEdit, ProbeEdit, "", Child | WS_TABSTOP, 4, 4, 60, 12},
    {PlainButton, ProbeButton, "&Go", Child | BS_PUSHBUTTON | WS_TABSTOP, 4, 20, 40, 14},
};

inline const DIALOGITEM MultiLineItems[] = {
    {MultiLineEdit, ProbeEdit, "", Child | ES_MULTILINE | WS_TABSTOP, 4, 4, 100, 40},
    {IDOK, ProbeButton, "OK", Child | BS_DEFPUSHBUTTON | WS_TABSTOP, 4, 50, 40, 14},
};

inline constexpr DWORD DialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// clang-format off
inline const DIALOGRESOURCE ProbeTemplate = {
    ProbeDialog, DialogStyle | DS_SETFONT, 20, 16, 200, 80, "Probe", 8, "Helv",
    ProbeItems, static_cast<int>(std::size(ProbeItems))};
// clang-format on
// clang-format off
inline const DIALOGRESOURCE EmptyTemplate = {EmptyDialog, DialogStyle, 0, 0, 100, 40, "Empty",
                                             0, nullptr, nullptr, 0};
// clang-format on
// clang-format off
inline const DIALOGRESOURCE BrokenTemplate = {
    BrokenDialog, DialogStyle, 0, 0, 100, 60, "Broken", 0, nullptr,
    BrokenItems, static_cast<int>(std::size(BrokenItems))};
// clang-format on
// clang-format off
inline const DIALOGRESOURCE PlainTemplate = {
    PlainDialog, DialogStyle, 4, 4, 100, 60, "Plain", 0, nullptr,
    PlainItems, static_cast<int>(std::size(PlainItems))};
// clang-format on
// clang-format off
inline const DIALOGRESOURCE MultiLineTemplate = {
    MultiLineDialog, DialogStyle | DS_SETFONT, 4, 4, 120, 80, "Notes", 8, "MS Sans Serif",
    MultiLineItems, static_cast<int>(std::size(MultiLineItems))};
// clang-format on

// clang-format off
inline const DIALOGRESOURCE QuietTemplate = {QuietDialog, DialogStyle | DS_NOIDLEMSG | WS_VISIBLE,
                                             0, 0, 100, 40, "Quiet", 0, nullptr, nullptr, 0};
// clang-format on

inline const DIALOGRESOURCE* const TestDialogs[] = {&ProbeTemplate,     &EmptyTemplate,
                                                    &BrokenTemplate,    &PlainTemplate,
                                                    &MultiLineTemplate, &QuietTemplate};

inline const MODULEDEFINITION TestDefinition = {
    "DLGTEST", "Dialog manager tests", 0x030A, 4096, 8192, nullptr, 0};

inline const MODULERESOURCES TestModule = {
    &TestDefinition, nullptr, 0, TestDialogs, static_cast<int>(std::size(TestDialogs)), nullptr, 0};

// ---- the fixture ----

// The timer that ends a dialog at the time endAt gave.
inline constexpr UINT EndTimer = 0x7E57;

inline DialogTest* DialogTest::current_ = nullptr;

inline DialogTest::DialogTest(TestPlatformOptions options) : platform_(std::move(options)) {
    instance_ = platform_.platform().loadModule(TestModule);
    current_ = this;
    RegisterProbe(ProbeButton, ProbeButtonProc, instance_);
    RegisterProbe(ProbeLabel, ProbeLabelProc, instance_);
    RegisterProbe(ProbeEdit, ProbeEditProc, instance_);
    MessageLog::RegisterLoggedClass("Owner", instance_);
}

inline DialogTest::~DialogTest() { current_ = nullptr; }

inline BOOL DialogTest::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogTest* self = current_;
    if (self == nullptr) return FALSE;
    self->calls_.push_back({dialog, message, wParam, lParam});
    if (message == WM_INITDIALOG) {
        self->dialog_ = dialog;
        if (self->endOffset_) {
            std::uint32_t elapsed =
                self->platform_.now() - self->platform_.platform().config().startTick;
            SetTimer(dialog, EndTimer, static_cast<UINT>(*self->endOffset_ - elapsed), nullptr);
        }
    }
    for (auto it = self->handlers_.rbegin(); it != self->handlers_.rend(); ++it) {
        if (it->first != message) continue;
        Handler handler = it->second;
        if (auto answer = handler(dialog, message, wParam, lParam)) return *answer;
    }
    if (message == WM_TIMER && wParam == EndTimer) {
        KillTimer(dialog, EndTimer);
        EndDialog(dialog, self->endResult_);
        return TRUE;
    }
    return FALSE;
}

inline int DialogTest::run(WORD templateId, HWND owner) {
    return DialogBox(instance_, MAKEINTRESOURCE(templateId), owner, &DialogTest::Procedure);
}

inline void DialogTest::endAt(std::uint32_t offset, int result) {
    endOffset_ = offset;
    endResult_ = result;
}

inline void DialogTest::key(std::uint32_t offset, WPARAM vk, unsigned char character) {
    platform_.scheduleAt(offset, KeyStroke(vk, character));
}

inline void DialogTest::keyWith(std::uint32_t offset, WPARAM modifier, WPARAM vk,
                                unsigned char character) {
    platform_.scheduleAt(offset, KeyStrokeWith(modifier, vk, character));
}

inline void DialogTest::typeChar(std::uint32_t offset, unsigned char character) {
    key(offset, KeyOf(character), character);
}

inline std::vector<int> DialogTest::focusHistory() const { return focusIds_; }

inline std::vector<int> DialogTest::commands() const {
    std::vector<int> ids;
    for (const DialogCall& c : calls_)
        if (c.message == WM_COMMAND) ids.push_back(static_cast<INT16>(c.wParam));
    return ids;
}

inline std::vector<DialogCall> DialogTest::callsOf(UINT message) const {
    std::vector<DialogCall> found;
    for (const DialogCall& c : calls_)
        if (c.message == message) found.push_back(c);
    return found;
}

}  // namespace glimra::testing
