// WinHelp: the help window with the topic asked for, or a line that says what is missing;
// HELP_QUIT closes it; the failure switch makes it answer 0.
#include <fstream>
#include <string>

#include "frame_fixture.h"
#include "user/help/help_file.h"

namespace glimra::testing {
namespace {

class WinHelpTest : public FrameTest {
protected:
    HWND helpWindow() {
        for (HWND top : Platform::current().user().topLevelWindows()) {
            char title[32] = {};
            GetWindowText(top, title, sizeof title);
            if (std::string(title) == "Help") return top;
        }
        return 0;
    }
    void writeHelp(const std::string& name, const std::string& text) {
        std::ofstream(platform_.configDir() / name) << text;
    }
};

TEST(HelpFile, TopicsAreFoundByTheirNumber) {
    const std::string file =
        "# comment\nstray line\n[topic 1]\nTitle: One\nfirst\n[topic 9000]\nTitle:  Password \n"
        "Line one.\n\nLine three.  \n\n[topic 9000]\nTitle: Second copy\n";
    auto topic = FindHelpTopic(file, 9000);
    ASSERT_TRUE(topic);
    EXPECT_EQ(topic->title, "Password");
    EXPECT_EQ(topic->text, "Line one.\n\nLine three.");
    EXPECT_EQ(FindHelpTopic(file, 1)->text, "first");
    EXPECT_FALSE(FindHelpTopic(file, 2));
    EXPECT_FALSE(FindHelpTopic("[topic x]\nTitle: bad\n", 0));
}

TEST_F(WinHelpTest, ContextOpensTheTopicAndQuitClosesIt) {
    writeHelp("control.hlp", "[topic 9000]\nTitle: From the config folder\nText.\n");
    HWND owner = framed();
    EXPECT_NE(WinHelp(owner, "control.hlp", HELP_CONTEXT, 9000), 0);
    HWND help = helpWindow();
    ASSERT_NE(help, 0);
    EXPECT_TRUE(IsWindowVisible(help));
    auto found = LookUpHelp("control.hlp", 9000);
    EXPECT_EQ(found.status, HelpLookup::Found);
    EXPECT_EQ(found.topic.title, "From the config folder");
    // A second request reuses the window; the call does not block.
    EXPECT_NE(WinHelp(owner, "control.hlp", HELP_CONTEXT, 9000), 0);
    EXPECT_EQ(helpWindow(), help);
    EXPECT_NE(WinHelp(owner, "control.hlp", HELP_QUIT, 0), 0);
    EXPECT_FALSE(IsWindow(help));
    EXPECT_NE(WinHelp(owner, "control.hlp", HELP_QUIT, 0), 0);  // nothing open: still fine
}

TEST_F(WinHelpTest, TheShippedFileHasThePasswordTopic) {
    auto found = LookUpHelp("control.hlp", 9000);
    ASSERT_EQ(found.status, HelpLookup::Found);
    for (const char* word : {"password", "CONTROL.INI", "all screen savers", "scrambled"})
        EXPECT_NE(found.topic.text.find(word), std::string::npos) << word;
}

TEST_F(WinHelpTest, MissingFileOrTopicStillOpensTheWindow) {
    writeHelp("other.hlp", "[topic 1]\nTitle: One\n");
    struct MissCase {
        const char* file;
        DWORD context;
        HelpLookup status;
    };
    for (MissCase c : {MissCase{"nowhere.hlp", 9000, HelpLookup::NoFile},
                       MissCase{"other.hlp", 9000, HelpLookup::NoTopic}}) {
        SCOPED_TRACE(c.file);
        EXPECT_NE(WinHelp(0, c.file, HELP_CONTEXT, c.context), 0);
        EXPECT_NE(helpWindow(), 0);
        EXPECT_EQ(LookUpHelp(c.file, c.context).status, c.status);
        WinHelp(0, c.file, HELP_QUIT, 0);
        EXPECT_EQ(helpWindow(), 0);
    }
}

TEST_F(WinHelpTest, FailureSwitchAnswersZero) {
    platform_.failures().failNext(Service::WinHelp);
    EXPECT_EQ(WinHelp(0, "control.hlp", HELP_CONTEXT, 9000), 0);
    EXPECT_EQ(helpWindow(), 0);
    EXPECT_NE(WinHelp(0, "control.hlp", HELP_CONTEXT, 9000), 0);
}

}  // namespace
}  // namespace glimra::testing
