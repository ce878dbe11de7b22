// The pointer through the Wayland backend, on a headless sway with two outputs and a
// virtual pointer of the test's own: a move of more than three pixels (across plus down)
// from where the pointer rested ends the saver, on either output, and a smaller one does
// not; in setup a click sets a check box and a click on OK saves it, and a drag of the
// caption hands the window's move to the compositor, which moves it with the pointer.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "../x11/setup_template_places.h"
#include "glimra_on_sway.h"
#include "kernel/ini_document.h"
#include "text_file.h"
#include "virtual_pointer.h"

namespace glimra::testing {
namespace {

constexpr std::size_t ManyColours = 100;

bool Fractal(const Screenshot& shot, int output) {
    return ColoursIn(shot, SwayOutputs::output(output)).size() > ManyColours;
}

struct Place {
    int x = 0;
    int y = 0;
};

// The number after `"key": ` in `text`.
int NumberAfter(const std::string& text, const std::string& key) {
    const std::size_t at = text.find("\"" + key + "\": ");
    if (at == std::string::npos) throw std::runtime_error("no " + key + " in " + text);
    return std::stoi(text.substr(at + key.size() + 4));
}

class PointerOnSway : public GlimraOnSway {
protected:
    void SetUp() override {
        GlimraOnSway::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(sway_->addOutput());
        std::string why;
        pointer_ = VirtualPointer::connect(sway_->socket(), sway_->layoutWidth(),
                                           sway_->layoutHeight(), why);
        if (!pointer_) return MissingOnThisMachine(why);
    }

    void TearDown() override {
        end(glimra_);
        pointer_.reset();
        GlimraOnSway::TearDown();
    }

    std::string said() { return StillRunning(*glimra_) ? "" : glimra_->finish().err; }

    // The top-left corner of the window titled `title` on the layout, when sway shows it.
    // In swaymsg's tree a window's rectangle comes before its name, after its "id".
    std::optional<Place> windowPlace(const std::string& title) const {
        const std::string tree = sway_->run({"swaymsg", "-t", "get_tree"}).out;
        const std::size_t name = tree.find("\"name\": \"" + title + "\"");
        if (name == std::string::npos) return std::nullopt;
        const std::size_t id = tree.rfind("\"id\": ", name);
        const std::size_t rect = tree.find("\"rect\": {", id);
        if (id == std::string::npos || rect == std::string::npos || rect > name)
            return std::nullopt;
        const std::string fields = tree.substr(rect, tree.find('}', rect) - rect);
        return Place{NumberAfter(fields, "x"), NumberAfter(fields, "y")};
    }

    // Whether the node of the window titled `title` in sway's tree has `field` (as
    // "focused": true) among its own fields, those before its name.
    bool nodeSays(const std::string& title, const std::string& field) const {
        const std::string tree = sway_->run({"swaymsg", "-t", "get_tree"}).out;
        const std::size_t name = tree.find("\"name\": \"" + title + "\"");
        if (name == std::string::npos) return false;
        const std::size_t id = tree.rfind("\"id\": ", name);
        if (id == std::string::npos) return false;
        return tree.substr(id, name - id).find(field) != std::string::npos;
    }

    // A press and a release at `at` of the layout, apart as a hand makes them.
    void click(Place at) {
        ASSERT_TRUE(pointer_->moveTo(at.x, at.y));
        ASSERT_TRUE(pointer_->press());
        std::this_thread::sleep_for(100ms);
        ASSERT_TRUE(pointer_->release());
    }

    // The middle of a control of the setup dialog whose window's top-left is `window`.
    static Place middleOf(Place window, int id) {
        const DIALOGITEM& item = Control(id);
        return {window.x + ClientLeft + UnitsAcross(item.x) + UnitsAcross(item.cx) / 2,
                window.y + ClientTop + UnitsDown(item.y) + UnitsDown(item.cy) / 2};
    }

    // The dialog's client area in its window: inside the modal frame, below the caption.
    static constexpr int ClientLeft = 4;
    static constexpr int ClientTop = 4 + 18 + 1;
    static constexpr int CaptionMiddle = 4 + 9;

    std::unique_ptr<VirtualPointer> pointer_;
    std::unique_ptr<ChildProcess> glimra_;
};

TEST_F(PointerOnSway, AMoveOfMoreThanThreePixelsEndsTheSaver) {
    struct Case {
        const char* why;
        Place rest;  // on the layout: the first output is 0-639 across, the second 640-1279
        int across;
        int down;
        bool ends;
    };
    const Case cases[] = {
        {"three pixels: two across and one down", {320, 240}, 2, 1, false},
        {"four pixels across", {320, 240}, 4, 0, true},
        {"four pixels: two across and two up", {320, 240}, 2, -2, true},
        {"three pixels up, on the second output", {960, 240}, 0, -3, false},
        {"four pixels left, on the second output", {960, 240}, -4, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The pointer rests where the saver finds it.
        ASSERT_TRUE(pointer_->moveTo(c.rest.x, c.rest.y));
        glimra_ = startGlimra({"/s"});
        ASSERT_TRUE(Eventually(
            [&] {
                if (!StillRunning(*glimra_)) return true;
                const Screenshot shot = sway_->screenshot();
                return Fractal(shot, 0) && Fractal(shot, 1);
            },
            5000ms));
        ASSERT_TRUE(StillRunning(*glimra_)) << said();
        ASSERT_TRUE(pointer_->moveTo(c.rest.x + c.across, c.rest.y + c.down));
        if (c.ends) {
            ASSERT_TRUE(EndsWithin(*glimra_, 2000ms)) << "the move did not end the saver";
        } else {
            EXPECT_FALSE(EndsWithin(*glimra_, 1500ms)) << "the move ended the saver: " << said();
            // A larger one from there ends it: the pointer reaches the saver.
            ASSERT_TRUE(pointer_->moveTo(c.rest.x + c.across + 10, c.rest.y + c.down));
            ASSERT_TRUE(EndsWithin(*glimra_, 2000ms)) << "a larger move did not end the saver";
        }
        const RunResult result = glimra_->finish();
        EXPECT_EQ(result.exitCode, 0) << result.err;
        glimra_.reset();
    }
}

TEST_F(PointerOnSway, InSetupAClickSetsACheckBoxAndAClickOnOkSavesIt) {
    const std::filesystem::path ini = config_ / "control.ini";
    std::ofstream(ini, std::ios::binary) << "[Screen Saver.Glimra]\r\nShifted=0\r\n";
    // Written here, saved by glimra as the session's user.
    std::filesystem::permissions(ini, std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::add);
    glimra_ = startGlimra({"/c"});
    std::optional<Place> window;
    ASSERT_TRUE(
        Eventually([&] { return (window = windowPlace("Glimra Setup")).has_value(); }, 5000ms))
        << "no setup window; " << said();
    click(middleOf(*window, IDC_SHIFTED));
    click(middleOf(*window, IDOK));
    ASSERT_TRUE(EndsWithin(*glimra_, 5000ms)) << "setup stayed open after OK";
    const RunResult result = glimra_->finish();
    // The module answers 1 when the setup ran, whatever the dialog's own answer.
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_EQ(IniDocument(ReadText(ini)).value("Screen Saver.Glimra", "Shifted"), "1");
}

TEST_F(PointerOnSway, ADragOfTheCaptionMovesSetupThroughTheCompositor) {
    glimra_ = startGlimra({"/c"});
    std::optional<Place> before;
    ASSERT_TRUE(
        Eventually([&] { return (before = windowPlace("Glimra Setup")).has_value(); }, 5000ms))
        << "no setup window; " << said();
    const Place grip{before->x + 100, before->y + CaptionMiddle};
    const Place moved{before->x + 60, before->y + 40};
    ASSERT_TRUE(pointer_->moveTo(grip.x, grip.y));
    ASSERT_TRUE(pointer_->press());
    // The compositor moves the window with the pointer once it has taken the move.
    std::this_thread::sleep_for(200ms);
    for (int step = 1; step <= 4; ++step) {
        ASSERT_TRUE(pointer_->moveTo(grip.x + 60 * step / 4, grip.y + 40 * step / 4));
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(pointer_->release());
    std::optional<Place> after;
    EXPECT_TRUE(Eventually(
        [&] {
            after = windowPlace("Glimra Setup");
            return after && after->x == moved.x && after->y == moved.y;
        },
        3000ms))
        << "from " << before->x << "," << before->y << " to "
        << (after ? std::to_string(after->x) + "," + std::to_string(after->y) : "nowhere")
        << ", not " << moved.x << "," << moved.y;
    ASSERT_TRUE(StillRunning(*glimra_)) << said();
}

// A click on setup while Change Password is open over it asks the compositor to give the
// focus back to Change Password, as a click on a modal dialog's owner does: sway would leave
// setup focused and raised over it. sway's answer is its setting's: by default it only marks
// the window as wanting the focus.
TEST_F(PointerOnSway, AClickOnSetupUnderChangePasswordAsksForChangePassword) {
    struct Case {
        const char* activation;  // sway's focus_on_window_activation
        const char* answer;      // what Change Password's node says then
    };
    const Case cases[] = {{"urgent", "\"urgent\": true"}, {"focus", "\"focused\": true"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.activation);
        ASSERT_EQ(sway_->run({"swaymsg", "focus_on_window_activation", c.activation}).exitCode, 0);
        glimra_ = startGlimra({"/c"});
        std::optional<Place> window;
        ASSERT_TRUE(
            Eventually([&] { return (window = windowPlace("Glimra Setup")).has_value(); }, 5000ms))
            << "no setup window; " << said();
        // Password Protected makes Set Password available; it opens Change Password.
        click(middleOf(*window, IDC_PASSWORD_PROTECTED));
        click(middleOf(*window, IDC_SET_PASSWORD));
        ASSERT_TRUE(
            Eventually([&] { return nodeSays("Change Password", "\"focused\": true"); }, 5000ms))
            << "Change Password did not open with the focus; " << said();
        // Setup's top-left corner, beside Change Password.
        click({window->x + ClientLeft + 4, window->y + ClientTop + 4});
        EXPECT_TRUE(Eventually([&] { return nodeSays("Change Password", c.answer); }, 3000ms))
            << "Change Password's node does not say " << c.answer;
        ASSERT_TRUE(StillRunning(*glimra_)) << said();
        end(glimra_);
    }
}

}  // namespace
}  // namespace glimra::testing
