// Runs the real setup dialog in-process on the headless platform: scripted input on the
// virtual clock, checks that run at set times inside its modal loop, and the places of its
// controls on the screen, worked out from the template as dialog creation places them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <win31.h>

#include "combo_entries.h"
#include "dialog_probes.h"
#include "kernel/kernel.h"
#include "platform.h"
#include "resources/dialog_setup.h"
#include "settings/settings.h"
#include "settings/setup_dialog.h"
#include "shell/shell_state.h"
#include "test_platform.h"
#include "text_file.h"
#include "user/dialog/dialog_units.h"
#include "user/user_system.h"
#include "user/window_text.h"

namespace glimra::testing {

// A screen point.
struct Spot {
    int x;
    int y;
};

// Where a control of template 2003 lies on the screen when the dialog has no owner: `fx`
// and `fy` are fractions of its width and height (0.5, 0.5 is its centre).
inline Spot SetupControlSpot(int id, double fx = 0.5, double fy = 0.5) {
    for (int i = 0; i < SetupTemplate.itemCount; ++i) {
        const DIALOGITEM& item = SetupTemplate.items[i];
        if (item.id != id) continue;
        Rect box = DialogUnitsToPixels(item.x, item.y, item.cx, item.cy);
        int originX = DialogUnitsToPixelsX(SetupTemplate.x);
        int originY = DialogUnitsToPixelsY(SetupTemplate.y);
        return {originX + box.left + static_cast<int>(box.width() * fx),
                originY + box.top + static_cast<int>(box.height() * fy)};
    }
    ADD_FAILURE() << "no control " << id << " in the setup template";
    return {0, 0};
}

// Script lines that move to a spot and click there at time `at`.
inline std::string ClickLines(std::uint32_t at, Spot spot) {
    std::string t = std::to_string(at);
    return t + " move " + std::to_string(spot.x) + " " + std::to_string(spot.y) + "\n" + t +
           " click left\n";
}

// The keys of a section of an initialisation-file text, in file order, as "key=value".
inline std::vector<std::string> SectionLines(const std::string& ini, const std::string& section) {
    std::vector<std::string> lines;
    std::istringstream in(ini);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '[') {
            inside = line == "[" + section + "]";
            continue;
        }
        if (inside && !line.empty()) lines.push_back(line);
    }
    return lines;
}

// The SAVED_ lines of the settings section.
inline std::vector<std::string> SavedLines(const std::string& ini) {
    std::vector<std::string> saved;
    for (const std::string& line : SectionLines(ini, "Screen Saver.Glimra")) {
        if (line.rfind("SAVED_", 0) == 0) saved.push_back(line);
    }
    return saved;
}

class SetupSession {
public:
    explicit SetupSession(TestPlatformOptions options = {}) : tp_(options), probes_(tp_) {
        current_ = this;
        ModuleInstance = tp_.instance();
    }
    ~SetupSession() { current_ = nullptr; }
    SetupSession(const SetupSession&) = delete;
    SetupSession& operator=(const SetupSession&) = delete;

    TestPlatform& tp() { return tp_; }
    std::filesystem::path iniPath() const { return tp_.configDir() / "control.ini"; }
    void writeIni(const std::string& text) { std::ofstream(iniPath(), std::ios::binary) << text; }
    std::string ini() const { return ReadText(iniPath()); }
    // The file once this process's edits are written out, as when the loop next waits.
    std::string flushedIni() const {
        WritePrivateProfileString(nullptr, nullptr, nullptr, "control.ini");
        return ini();
    }

    // Script lines ("T type Mine", "T key Return") scheduled for the run.
    void script(std::string_view text) { ScheduleScript(tp_, text); }
    void click(std::uint32_t at, int id, double fx = 0.5, double fy = 0.5) {
        script(ClickLines(at, SetupControlSpot(id, fx, fy)));
    }

    // A check at a time after the start, inside the dialog's loop.
    void at(std::uint32_t offset, std::function<void()> check) {
        probes_.at(offset, std::move(check));
    }

    // Runs the dialog until it ends and answers its result; a dialog still open after
    // `deadline` fails the test and is cancelled.
    int run(HWND owner = 0, std::uint32_t deadline = 60000) {
        probes_.atIfStillOpen(deadline, [this] {
            ADD_FAILURE() << "the setup dialog was still open at the deadline";
            if (dialog_ != 0) EndDialog(dialog_, -2);
        });
        int result = DialogBox(tp_.instance(), MAKEINTRESOURCE(IDD_SETUP), owner, Recorded);
        // As the start-up does when the module returns: its last edits go to disk.
        tp_.platform().kernel().flushProfiles();
        return result;
    }

    // The dialog from its WM_INITDIALOG on.
    HWND dialog() const { return dialog_; }
    HWND item(int id) const { return GetDlgItem(dialog_, id); }
    std::string text(int id) const { return TextOf(item(id)); }
    int position(int id) const { return GetScrollPos(item(id), SB_CTL); }
    bool checked(int id) const { return IsDlgButtonChecked(dialog_, id) != 0; }
    // The five number boxes, in the order Roughness, Speed, Gradient, ImageDuration,
    // PaletteDuration.
    std::vector<std::string> boxes() const {
        std::vector<std::string> texts;
        for (int setting = 0; setting < NumericSettingCount; ++setting)
            texts.push_back(text(NumericBoxId(setting)));
        return texts;
    }
    std::vector<int> positions() const {
        std::vector<int> values;
        for (int setting = 0; setting < NumericSettingCount; ++setting)
            values.push_back(position(NumericBarId(setting)));
        return values;
    }
    // The effect radio buttons that are checked, by text.
    std::vector<std::string> checkedEffects() const {
        std::vector<std::string> names;
        for (int id : {IDC_RAMP, IDC_FADE, IDC_SMOOTH, IDC_COARSE, IDC_RANDOM})
            if (checked(id)) names.push_back(text(id));
        return names;
    }
    std::vector<std::string> listEntries() const { return ComboEntries(item(IDC_SELECTIONS)); }
    // A scroll request as a scroll bar sends it to the dialog.
    void scroll(int barId, WPARAM request, int thumb = 0) {
        SendMessage(dialog_, WM_HSCROLL, request,
                    MAKELPARAM(static_cast<WORD>(thumb), item(barId)));
    }

private:
    static BOOL Recorded(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_INITDIALOG && current_ != nullptr) current_->dialog_ = dialog;
        return SCREENSAVERCONFIGUREDIALOG(dialog, message, wParam, lParam);
    }
    static inline SetupSession* current_ = nullptr;
    TestPlatform tp_;
    DialogProbes probes_;
    HWND dialog_ = 0;
};

// The built-in entries in the order the sorted list shows them.
inline const std::vector<std::string> SortedBuiltIns = {
    "Color Blast ..... [100,34,1,22,14,1,2]", "Crawler ..... [1,100,30,22,14,0,0]",
    "Default ..... [50,30,15,30,15,1,4]",     "Electric ..... [36,100,6,22,14,0,0]",
    "Pulse ..... [24,70,6,22,1,0,1]",         "Transition ..... [62,34,1,22,1,1,3]",
};

}  // namespace glimra::testing
