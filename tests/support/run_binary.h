// Runs a program (the built glimra, mostly) as a child process and collects what it
// says, with a guard that kills it when it does not end in time.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace glimra::testing {

struct RunResult {
    int exitCode;     // the exit status; 128 + N when killed by signal N
    std::string out;  // standard output
    std::string err;  // standard error
    bool timedOut = false;
};

struct RunSettings {
    // Variables to set (a value) or to remove (nullopt) in the child's environment.
    std::map<std::string, std::optional<std::string>> environment;
    std::chrono::milliseconds timeout{60000};
    // Standard error is a terminal (a pseudo-terminal, whose output is collected as the
    // result's `err`, with the terminal's own line ends).
    bool errorToTerminal = false;
};

// A child process started from `program` with `args` (not counting the program name).
class ChildProcess {
public:
    ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                 const RunSettings& settings = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    void sendSignal(int signal) const;
    // Reads its output until it ends (or the timeout of the settings, counted from the
    // start, kills it) and reaps it.
    RunResult finish();

private:
    pid_t pid_ = -1;
    int outFd_ = -1;
    int errFd_ = -1;
    std::chrono::steady_clock::time_point deadline_;
    std::optional<RunResult> result_;
};

RunResult RunBinary(const std::filesystem::path& program, const std::vector<std::string>& args,
                    const RunSettings& settings = {});

#ifdef GLIMRA_BINARY
// The built glimra binary (its path is a compile definition of the test programs).
inline RunResult RunGlimra(const std::vector<std::string>& args, const RunSettings& settings = {}) {
    return RunBinary(GLIMRA_BINARY, args, settings);
}
#endif

}  // namespace glimra::testing
