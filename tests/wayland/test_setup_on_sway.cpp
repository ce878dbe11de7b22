// Setup and the saver in a window through the Wayland backend under sway's default
// configuration: setup, Change Password and Help each float at the size the module drew,
// under their own frame only; Change Password opens over setup by a key and closes again;
// the clipboard carries text to and from other programs; the saver in a window is tiled
// under sway's title bar and ends on sway's close. The keys are wtype's; each run of it is a virtual
// keyboard of its own, so a modifier is a key pressed (-P) and released (-p) in the same
// run.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "glimra_on_sway.h"
#include "kernel/ini_document.h"
#include "password/password.h"
#include "text_file.h"

namespace glimra::testing {
namespace {

// A window as sway's tree describes it.
struct SwayWindow {
    std::string type;    // "floating_con" floats, "con" is a tile
    std::string border;  // "csd": the client's own frame only; "normal": sway's title bar too
    int width = 0;       // its place on the output
    int height = 0;
    int drawnWidth = 0;  // the size the client committed ("geometry")
    int drawnHeight = 0;
};

std::string Field(const std::string& node, const std::string& key) {
    const std::string tag = "\"" + key + "\": ";
    const std::size_t at = node.find(tag);
    if (at == std::string::npos) return {};
    std::size_t from = at + tag.size();
    if (node[from] == '"') {
        ++from;
        return node.substr(from, node.find('"', from) - from);
    }
    return node.substr(from, node.find_first_of(",\n}", from) - from);
}

// The size in the object that follows `key` in `node`.
void SizeIn(const std::string& node, const std::string& key, int& width, int& height) {
    const std::size_t at = node.find("\"" + key + "\": {");
    if (at == std::string::npos) return;
    const std::string rest = node.substr(at, node.find('}', at) - at);
    width = std::stoi(Field(rest, "width"));
    height = std::stoi(Field(rest, "height"));
}

// A value of control.ini, empty when it is not there.
std::string IniValue(const std::filesystem::path& ini, const std::string& section,
                     const std::string& key) {
    return IniDocument(ReadText(ini)).value(section, key).value_or("");
}

class SetupOnSway : public GlimraOnSway {
protected:
    void TearDown() override {
        end(setup_);
        end(copier_);
        GlimraOnSway::TearDown();
    }

    void start(const std::vector<std::string>& options = {"/c"}) { setup_ = startGlimra(options); }

    // The window titled `title` (or with another `key`), when sway shows one. In swaymsg's
    // tree a window's own fields come before its name, and its nodes after: its object is
    // read from its "id".
    std::optional<SwayWindow> window(const std::string& title,
                                     const std::string& key = "name") const {
        const std::string tree = sway_->run({"swaymsg", "-t", "get_tree"}).out;
        const std::size_t name = tree.find("\"" + key + "\": \"" + title + "\"");
        if (name == std::string::npos) return std::nullopt;
        const std::size_t id = tree.rfind("\"id\": ", name);
        if (id == std::string::npos) return std::nullopt;
        const std::string node = tree.substr(id, name - id) + tree.substr(name, 2000);
        SwayWindow found;
        found.type = Field(node, "type");
        found.border = Field(node, "border");
        SizeIn(node, "rect", found.width, found.height);
        SizeIn(node, "geometry", found.drawnWidth, found.drawnHeight);
        return found;
    }

    std::optional<SwayWindow> waitForWindow(const std::string& title,
                                            const std::string& key = "name") const {
        std::optional<SwayWindow> found;
        Eventually(
            [&] { return (found = window(title, key)).has_value() && found->drawnWidth > 0; },
            5000ms);
        return found;
    }

    bool goneWithin(const std::string& title, std::chrono::milliseconds limit) const {
        return Eventually([&] { return !window(title); }, limit);
    }

    // Each window floats at the size it drew, under no title bar of sway's.
    void expectFloatingAtItsOwnSize(const std::string& title) const {
        SCOPED_TRACE(title);
        const std::optional<SwayWindow> shown = waitForWindow(title);
        ASSERT_TRUE(shown) << "no window \"" << title << "\"";
        EXPECT_EQ(shown->type, "floating_con");
        // "csd" once the decoration is agreed, "none" before: no title bar of sway's.
        EXPECT_TRUE(shown->border == "csd" || shown->border == "none") << shown->border;
        EXPECT_EQ(shown->width, shown->drawnWidth);
        EXPECT_EQ(shown->height, shown->drawnHeight);
        EXPECT_LT(shown->width, SwayOutputs::OutputWidth);
    }

    void keys(const std::vector<std::string>& args) const {
        std::vector<std::string> command{"wtype"};
        command.insert(command.end(), args.begin(), args.end());
        sway_->run(command);
    }
    void alt(const std::string& letter) const {
        keys({"-P", "Alt_L", "-k", letter, "-p", "Alt_L"});
    }
    void ctrl(const std::string& key) const {
        keys({"-P", "Control_L", "-k", key, "-p", "Control_L"});
    }

    std::unique_ptr<ChildProcess> setup_;
    std::unique_ptr<ChildProcess> copier_;
};

TEST_F(SetupOnSway, DialogsFloatAtTheirOwnSize) {
    start();
    expectFloatingAtItsOwnSize("Glimra Setup");
    // Password Protected makes Set Password available; it opens Change Password over setup.
    alt("p");
    alt("s");
    expectFloatingAtItsOwnSize("Change Password");
    keys({"-k", "F1"});
    expectFloatingAtItsOwnSize("Help");

    // Escape closes each again, the top one first; setup stays until its own turn.
    keys({"-k", "Escape"});
    EXPECT_TRUE(goneWithin("Help", 3000ms)) << "the help window stayed";
    ASSERT_TRUE(window("Change Password")) << "Escape closed Change Password with Help";
    keys({"-k", "Escape"});
    EXPECT_TRUE(goneWithin("Change Password", 3000ms)) << "the change-password dialog stayed";
    ASSERT_TRUE(window("Glimra Setup"));
    ASSERT_TRUE(StillRunning(*setup_));
    keys({"-k", "Escape"});
    ASSERT_TRUE(EndsWithin(*setup_, 3000ms)) << "Escape did not end setup";
    EXPECT_EQ(setup_->finish().exitCode, 1);  // as on X
}

// The run's copy is what another program pastes, and another program's copy is what the
// run pastes: into both password boxes, so that the password stored is that text.
TEST_F(SetupOnSway, ClipboardGoesBothWays) {
    if (!FindTool("wl-copy") || !FindTool("wl-paste"))
        return MissingOnThisMachine("needs wl-clipboard");
    start();
    ASSERT_TRUE(waitForWindow("Glimra Setup"));
    // Password Protected, Shifted, then the selections' box.
    alt("p");
    keys({"-k", "Tab"});
    keys({"-k", "Tab"});
    keys({"copied1"});
    keys({"-P", "Shift_L", "-k", "Home", "-p", "Shift_L"});
    ctrl("Insert");
    std::string pasted;
    Eventually(
        [&] {
            pasted = sway_->run({"wl-paste", "--no-newline"}).out;
            return pasted == "copied1";
        },
        10000ms);
    EXPECT_EQ(pasted, "copied1");

    copier_ = sway_->startAsUser({"wl-copy", "--foreground", "pasted2"});
    ASSERT_TRUE(Eventually([&] { return sway_->run({"wl-paste"}).out == "pasted2\n"; }, 10000ms));
    alt("s");
    ASSERT_TRUE(waitForWindow("Change Password"));
    ctrl("v");
    keys({"-k", "Tab"});
    ctrl("v");
    keys({"-k", "Return"});
    ASSERT_TRUE(goneWithin("Change Password", 3000ms)) << "the passwords did not match";
    char stored[PasswordBufferSize] = {};
    std::strncpy(stored, "pasted2", MaxPasswordLength);
    EncodePassword(stored);
    const std::filesystem::path ini = config_ / "control.ini";
    EXPECT_TRUE(
        Eventually([&] { return IniValue(ini, "ScreenSaver", "Password") == stored; }, 3000ms))
        << "stored: " << IniValue(ini, "ScreenSaver", "Password") << ", not " << stored;
}

// The saver in a window is a window like any other: sway tiles it under its own title bar
// (the picture has no frame of its own), the picture fitted in, and sway's close ends it.
TEST_F(SetupOnSway, TheSaverInAWindowIsTiledAndEndsOnItsClose) {
    start({"--window", "/s"});
    const std::optional<SwayWindow> shown = waitForWindow("glimra", "app_id");
    ASSERT_TRUE(shown) << "no window of glimra's";
    EXPECT_EQ(shown->type, "con");
    EXPECT_EQ(shown->border, "normal");
    EXPECT_TRUE(Eventually(
        [&] { return ColoursIn(sway_->screenshot(), SwayOutputs::output(0)).size() > 100; },
        5000ms))
        << "no picture in the window";
    sway_->run({"swaymsg", "[app_id=glimra] kill"});
    ASSERT_TRUE(EndsWithin(*setup_, 3000ms)) << "sway's close did not end the saver";
    EXPECT_EQ(setup_->finish().exitCode, 0);
}

}  // namespace
}  // namespace glimra::testing
