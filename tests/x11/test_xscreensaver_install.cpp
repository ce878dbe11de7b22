// What `cmake --install` puts in a prefix: a program that runs, a manual page that man
// reads, the help file, and what XScreenSaver needs to list and start the saver.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "xvfb_session.h"

namespace glimra::testing {
namespace {

std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(XScreenSaverInstall, InstallsARunnableProgramItsManualPageAndTheHostsDescription) {
    auto cmake = FindTool("cmake");
    auto man = FindTool("man");
    if (!cmake || !man) return MissingOnThisMachine("needs cmake and man");
    TempDir dir;
    const std::filesystem::path prefix = dir.path() / "prefix";
    const std::filesystem::path build = std::filesystem::path(GLIMRA_BINARY).parent_path();
    RunResult install =
        RunBinary(*cmake, {"--install", build.string(), "--prefix", prefix.string()});
    ASSERT_EQ(install.exitCode, 0) << install.out << install.err;

    RunResult version = RunBinary(prefix / "bin/glimra", {"--version"});
    EXPECT_EQ(version.exitCode, 0) << version.err;
    EXPECT_EQ(version.out.rfind("glimra ", 0), 0u) << version.out;
    // XScreenSaver puts its own folder of hacks first on the PATH.
    RunResult hack = RunBinary(prefix / "libexec/xscreensaver/glimra", {"--version"});
    EXPECT_EQ(hack.out, version.out) << hack.err;

    RunSettings plain;
    // Wide enough that no installed path is broken over two lines.
    plain.environment["MANWIDTH"] = "200";
    plain.environment["MAN_KEEP_FORMATTING"] = std::nullopt;
    RunResult page = RunBinary(*man, {"-l", (prefix / "share/man/man6/glimra.6").string()}, plain);
    EXPECT_EQ(page.exitCode, 0) << page.err;
    for (const char* text :
         {"GLIMRA(6)", "KT Glimra", "--window-id", "control.ini", "~/.xscreensaver"})
        EXPECT_NE(page.out.find(text), std::string::npos) << text << " is not in the page:\n"
                                                          << page.out;
    // Each spelling of the option in one piece, and the files where this prefix has them.
    const std::string installedFiles[] = {
        "--window-id ID, -window-id ID, --window-id=ID",
        (prefix / "share/glimra/control.hlp").string(),
        (prefix / "lib/glimra/glimra-video.so").string(),
        (prefix / "share/xscreensaver/config/glimra.xml").string(),
    };
    for (const std::string& text : installedFiles)
        EXPECT_NE(page.out.find(text), std::string::npos) << text << " is not in the page:\n"
                                                          << page.out;
    for (const char* text : {"--window-id= ", "/usr/lib/glimra", "/usr/share/glimra", "@"})
        EXPECT_EQ(page.out.find(text), std::string::npos) << text << " is in the page:\n"
                                                          << page.out;

    const std::string description = Contents(prefix / "share/xscreensaver/config/glimra.xml");
    EXPECT_NE(description.find(R"(<screensaver name="glimra" _label="KT Glimra">)"),
              std::string::npos)
        << description;
    EXPECT_NE(description.find(R"(<command arg="--root"/>)"), std::string::npos) << description;
    EXPECT_NE(description.find(R"(arg-set="--tick=55")"), std::string::npos)
        << "the classic tick's check box";
    EXPECT_NE(description.find("<_description>"), std::string::npos) << description;
    // A hack never asks for glimra's password: the host's settings must not offer one.
    std::string lower = description;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    EXPECT_EQ(lower.find("password"), std::string::npos) << description;
    // XScreenSaver looks for descriptions in its own folder only: an install elsewhere says
    // how to put it there.
    if (std::filesystem::is_directory("/usr/share/xscreensaver/config")) {
        EXPECT_NE(install.out.find("sudo install -m 644 " +
                                   (prefix / "share/xscreensaver/config/glimra.xml").string() +
                                   " /usr/share/xscreensaver/config/"),
                  std::string::npos)
            << install.out;
    }

    EXPECT_EQ(Contents(prefix / "share/glimra/control.hlp"),
              Contents(std::filesystem::path(GLIMRA_SOURCE_DATA_DIR) / "control.hlp"));
}

}  // namespace
}  // namespace glimra::testing
