// The setup dialog as a window of a real X server, worked with the real mouse: a preset chosen from
// the combo box's list and OK pressed leave that preset's values in control.ini.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "kernel/ini_document.h"
#include "resources/dialog_setup.h"
#include "setup_template_places.h"
#include "text_file.h"
#include "xvfb_session.h"

namespace glimra::testing {
namespace {

// What the combo box and its list measure on this system: the height of a list row (the
// dialog font's) and the width of the button that drops the list.
struct ComboMetrics {
    int rowHeight = 0;
    int buttonWidth = 0;
};

ComboMetrics MeasureCombo() {
    TestPlatform platform;
    ComboMetrics metrics;
    HDC dc = GetDC(0);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm{};
    if (GetTextMetrics(dc, &tm)) metrics.rowHeight = tm.tmHeight;
    SelectObject(dc, old);
    ReleaseDC(0, dc);
    metrics.buttonWidth = GetSystemMetrics(SM_CXVSCROLL);
    return metrics;
}

std::map<std::string, std::string> SettingsIn(const std::filesystem::path& ini) {
    const IniDocument document(ReadText(ini));
    std::map<std::string, std::string> values;
    for (const std::string& key : document.keys("Screen Saver.Glimra"))
        values[key] = document.value("Screen Saver.Glimra", key).value_or("");
    return values;
}

class SetupOnX : public ::testing::Test {
protected:
    void SetUp() override {
        if (!BuiltWithSdl()) GTEST_SKIP() << "built without the SDL backend";
        tools_ = XTools::find();
        if (!tools_)
            return MissingOnThisMachine("needs Xvfb, xdpyinfo, xdotool and ImageMagick's import");
        session_ = std::make_unique<XvfbSession>(*tools_, 640, 480);
    }
    void TearDown() override {
        setup_.reset();
        session_.reset();
    }

    // A press and a release apart, at a place of the emulated screen.
    void click(int x, int y) {
        session_->xdotool({"mousemove", "--sync", std::to_string(origin_.first + x),
                           std::to_string(origin_.second + y)});
        session_->xdotool({"mousedown", "1"});
        std::this_thread::sleep_for(300ms);
        session_->xdotool({"mouseup", "1"});
    }

    // The middle of a control's template rectangle, on the emulated screen.
    std::pair<int, int> middleOf(int id) const {
        const DIALOGITEM& item = Control(id);
        return {client_.first + UnitsAcross(item.x) + UnitsAcross(item.cx) / 2,
                client_.second + UnitsDown(item.y) + UnitsDown(item.cy) / 2};
    }

    std::optional<XTools> tools_;
    std::unique_ptr<XvfbSession> session_;
    std::unique_ptr<GlimraOnX> setup_;
    TempDir config_;
    TempDir files_;
    std::pair<int, int> origin_{0, 0};  // the dialog's window's top-left on the X screen
    // The dialog's client area in its window: inside the modal frame and below the caption.
    std::pair<int, int> client_{4, 4 + 18 + 1};
};

TEST_F(SetupOnX, APresetChosenByMouseIsSavedWithOk) {
    const ComboMetrics combo = MeasureCombo();
    ASSERT_GT(combo.rowHeight, 0);
    ASSERT_GT(combo.buttonWidth, 0);

    setup_ = std::make_unique<GlimraOnX>(*session_, config_.path(),
                                         std::vector<std::string>{"--display=sdl", "/c"});
    const std::string window = setup_->waitForWindow("Glimra Setup");
    ASSERT_FALSE(window.empty()) << setup_->finish().err;
    const std::vector<int> geometry = session_->geometry(window);
    origin_ = {geometry[0], geometry[1]};

    // The button at the combo box's right end drops the list below the field, which is a
    // list row tall plus its padding. The presets are listed sorted: Pulse is the fifth.
    const DIALOGITEM& selections = Control(IDC_SELECTIONS);
    const int left = client_.first + UnitsAcross(selections.x);
    const int right = left + UnitsAcross(selections.cx);
    const int top = client_.second + UnitsDown(selections.y);
    const int fieldHeight = combo.rowHeight + 8;
    click(right - combo.buttonWidth / 2, top + fieldHeight / 2);
    const int pulseRow = 4;
    click(left + 40, top + fieldHeight + 1 + pulseRow * combo.rowHeight + combo.rowHeight / 2);
    ASSERT_TRUE(setup_->running()) << setup_->finish().err;

    // The dialog showing the chosen preset.
    const char* pictures = std::getenv("GLIMRA_WRITE_README_PICTURES");
    const std::filesystem::path images =
        std::filesystem::path(GLIMRA_TEST_DATA).parent_path().parent_path() / "docs/images";
    if (pictures != nullptr) std::filesystem::create_directories(images);
    const std::filesystem::path picture =
        (pictures != nullptr ? images : files_.path()) / "setup-x11.png";
    Screenshot shot = session_->screenshot(picture);
    EXPECT_EQ(shot.width, 640);

    const auto [okX, okY] = middleOf(IDOK);
    click(okX, okY);
    if (!EndsWithin(setup_->child(), 5000ms)) {
        ADD_FAILURE() << "the setup dialog stayed open after OK";
        setup_->child().sendSignal(SIGKILL);
    }
    RunResult result = setup_->finish();
    // The module answers 1 when the setup ran, whatever the dialog's own answer.
    EXPECT_EQ(result.exitCode, 1) << result.err;

    const std::map<std::string, std::string> expected = {
        {"Roughness", "24"},      {"Speed", "70"},  {"Gradient", "6"}, {"ImageDuration", "22"},
        {"PaletteDuration", "1"}, {"Shifted", "0"}, {"Effect", "1"},
    };
    const auto saved = SettingsIn(config_.path() / "control.ini");
    for (const auto& [key, value] : expected) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(saved.count(key)) << "not written";
        EXPECT_EQ(saved.at(key), value);
    }
}

}  // namespace
}  // namespace glimra::testing
