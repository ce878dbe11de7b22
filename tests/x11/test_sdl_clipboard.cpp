// The sdl backend's clipboard on a real X server: text sent to the host reaches another
// X client as UTF-8, and another client's UTF-8 text comes in in the Windows character
// set.
#include "display/sdl/sdl_backend.h"
#include "display/sdl/testing/clipboard_peer.h"
#include "display/sdl/testing/sdl_probe.h"
#include "xvfb_session.h"

namespace glimra::testing {
namespace {

#ifdef GLIMRA_HAVE_SDL

class SdlClipboard : public ::testing::Test {
protected:
    void SetUp() override {
        auto tools = XTools::find();
        if (!tools)
            return MissingOnThisMachine("needs Xvfb, xdpyinfo, xdotool and ImageMagick's import");
        session_ = std::make_unique<XvfbSession>(*tools, 320, 240);
        setenv("DISPLAY", session_->display().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        PlatformConfig config;
        config.display = DisplayKind::Sdl;
        config.window = true;
        config.screenWidth = 320;
        config.screenHeight = 240;
        std::string error;
        backend_ = MakeSdlBackend(config, error);
        ASSERT_NE(backend_, nullptr) << error;
        peer_ = std::make_unique<ClipboardPeer>(session_->display());
    }
    void TearDown() override {
        peer_.reset();
        backend_.reset();
        QuitSdl();
    }

    std::unique_ptr<XvfbSession> session_;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<ClipboardPeer> peer_;
};

TEST_F(SdlClipboard, TextSentToTheHostReachesOtherProgramsAsUtf8) {
    backend_->setHostClipboardText("caf\xe9 \x80 5\xb0\nline two");
    auto seen = peer_->read([] { PumpSdlEvents(); });
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(*seen, "caf\xc3\xa9 \xe2\x82\xac 5\xc2\xb0\nline two");
    // And the backend reads back what it sent.
    EXPECT_EQ(backend_->hostClipboardText(), "caf\xe9 \x80 5\xb0\nline two");
}

TEST_F(SdlClipboard, OtherProgramsTextComesInInTheWindowsCharacterSet) {
    // U+4E2D has no byte of its own in the Windows set and comes in as '?'.
    peer_->own("na\xc3\xafve \xe2\x82\xac \xe4\xb8\xad\nend");
    EXPECT_EQ(backend_->hostClipboardText(), "na\xefve \x80 ?\nend");
}

#endif

}  // namespace
}  // namespace glimra::testing
