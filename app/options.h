// The start-up's own options: what comes before the module's command line.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform_config.h"

namespace glimra {

enum class StartupAction { Run, Help, Version, ModuleInfo };

struct StartupOptions {
    StartupAction action = StartupAction::Run;
    PlatformConfig config;
    std::string commandLine;  // what the module receives, as Windows would pass it
};

// A bad option or value; the text is one line for standard error: a control character
// that an argument brought into it is written out as \xNN.
class OptionError : public std::runtime_error {
public:
    explicit OptionError(const std::string& what);
};

// Reads an environment variable; nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The process's own environment.
std::optional<std::string> ProcessEnvironment(const std::string& name);

class OptionParser {
public:
    explicit OptionParser(EnvironmentLookup environment = ProcessEnvironment);

    // `args` are the arguments after the program name. Throws OptionError.
    StartupOptions parse(const std::vector<std::string>& args) const;

    static std::string helpText();

private:
    EnvironmentLookup environment_;
};

// "-h", "-help", "help", "/?" or "-?" in any letter case: the command lines that ask for
// --help's text instead of setup.
bool IsHelpCommandLine(std::string_view commandLine);

// "/s", "-s" or "s" in any letter case: the command lines that start the saver.
bool IsSaverCommandLine(std::string_view commandLine);

}  // namespace glimra
