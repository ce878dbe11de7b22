/*
 * Starts a child process with its output led back to the test, and collects that output until the
 * child ends or its deadline passes. The constructor makes the channels, spawns the child and sets
 * the deadline. finish drains both streams, reaps the child and keeps the result, whose presence
 * tells sendSignal and the destructor that the process id is spent. RunBinary is the two steps in
 * one call.
 */
#include "run_binary.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

extern char** environ;

namespace glimra::testing {

namespace {

// Starts from the test's own environment and lays the settings over it. An entry splits at its
// first equals sign, so A=b=c is A with the value b=c.
std::vector<std::string> ChildEnvironment(const RunSettings& settings) {
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string text(*entry);
        auto equals = text.find('=');
        if (equals == std::string::npos) continue;
        variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const auto& [name, value] : settings.environment) {
        if (value) variables[name] = *value;
        else variables.erase(name);
    }
    std::vector<std::string> out;
    for (const auto& [name, value] : variables) out.push_back(name + "=" + value);
    return out;
}

// The pointers lead into `texts`, which must outlive them unchanged; the null at the end is where
// posix_spawn stops reading.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (auto& text : texts) out.push_back(text.data());
    out.push_back(nullptr);
    return out;
}

[[noreturn]] void Fail(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace

ChildProcess::ChildProcess(const std::filesystem::path& program,
                           const std::vector<std::string>& args, const RunSettings& settings) {
    int out[2];
    int err[2];
    if (pipe2(out, O_CLOEXEC) != 0) Fail("pipe");
    if (settings.errorToTerminal) {
        err[0] = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (err[0] < 0 || grantpt(err[0]) != 0 || unlockpt(err[0]) != 0) Fail("posix_openpt");
        err[1] = open(ptsname(err[0]), O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (err[1] < 0) Fail("open the pseudo-terminal");
    } else if (pipe2(err, O_CLOEXEC) != 0) {
        Fail("pipe");
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The copies made by dup2 lose close-on-exec, so the child keeps 1 and 2 while the original
    // descriptors close at exec.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);

    // The child starts with the default signal handling, whatever the test runner set.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all;
    sigfillset(&all);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> envp = ChildEnvironment(settings);
    auto argPointers = Pointers(argv);
    auto envPointers = Pointers(envp);
    int status = posix_spawn(&pid_, program.c_str(), &actions, &attributes, argPointers.data(),
                             envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // With the parent's write ends left open, the reads in finish would never come to an end of
    // output.
    close(out[1]);
    close(err[1]);
    outFd_ = out[0];
    errFd_ = err[0];
    if (status != 0) {
        close(outFd_);
        close(errFd_);
        // posix_spawn returns its error instead of setting errno, and Fail reads errno.
        errno = status;
        Fail("posix_spawn");
    }
    deadline_ = std::chrono::steady_clock::now() + settings.timeout;
}

ChildProcess::~ChildProcess() {
    if (!result_) {
        kill(pid_, SIGKILL);
        finish();
    }
}

void ChildProcess::sendSignal(int signal) const {
    // A reaped process id may already belong to another process.
    if (!result_) kill(pid_, signal);
}

RunResult ChildProcess::finish() {
    if (result_) return *result_;
    RunResult result{0, {}, {}};
    bool killed = false;
    // Both streams are read together, since a child blocked on one full pipe could not go on to
    // finish the other.
    while (outFd_ >= 0 || errFd_ >= 0) {
        // poll passes over a negative descriptor, which is how a closed stream drops out.
        pollfd fds[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline_ - std::chrono::steady_clock::now())
                        .count();
        if (left <= 0 && !killed) {
            kill(pid_, SIGKILL);
            killed = true;
            result.timedOut = true;
        }
        // Without a kill `left` is above zero here, so poll gets no negative, endless timeout.
        int ready = poll(fds, 2, killed ? 1000 : static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                // End of output, or a read error such as EIO, which Linux gives on a
                // pseudo-terminal once its other side is closed.
                close(fds[i].fd);
                (i == 0 ? outFd_ : errFd_) = -1;
            }
        }
    }
    // It may have closed its output and run on.
    int status = 0;
    for (;;) {
        // After SIGKILL the wait may block; until then it only looks, so that the deadline can
        // still be checked.
        pid_t done = waitpid(pid_, &status, killed ? 0 : WNOHANG);
        if (done == pid_) break;
        if (done < 0 && errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "waitpid");
        if (done == 0 && std::chrono::steady_clock::now() >= deadline_) {
            kill(pid_, SIGKILL);
            killed = true;
            result.timedOut = true;
        } else if (done == 0) {
            usleep(5000);
        }
    }
    // SIGKILL is 9, so a child that it ended gives 137.
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) result.exitCode = 128 + WTERMSIG(status);
    result_ = result;
    return result;
}

RunResult RunBinary(const std::filesystem::path& program, const std::vector<std::string>& args,
                    const RunSettings& settings) {
    ChildProcess child(program, args, settings);
    return child.finish();
}

}  // namespace glimra::testing
