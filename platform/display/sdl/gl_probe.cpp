/*
 * Learns which renderer OpenGL uses by letting a forked child make a hidden window and a context
 * and write the name down a pipe. `start` forks, with a second pipe holding the child back until
 * `release` closes it and starts the clock. `answer` and `answerIfCome` gather the bytes through
 * `read` until the child closes its end or time runs out, and `finish` then reaps the child and
 * judges its exit. A `pid_` of -1 marks a probe with no child to wait for.
 */
#include "display/sdl/gl_probe.h"

#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <string>

#include "display/sdl/gl_functions.h"

namespace glimra {

namespace {

// A display that is there answers well within this; one that hangs must not hang the
// saver's start.
constexpr std::chrono::milliseconds AnswerTime{5000};

// In the child: the renderer's name on `fd`, nothing when there is no context.
[[noreturn]] void AnswerInChild(int fd) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_Window* window = SDL_CreateWindow(
            "", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS);
        SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
        using GetString = const GLubyte*(APIENTRY*)(GLenum);
        auto getString = context != nullptr
                             ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))
                             : nullptr;
        const auto* name =
            getString != nullptr ? reinterpret_cast<const char*>(getString(GL_RENDERER)) : nullptr;
        if (name != nullptr) {
            // The newline marks a whole name: `finish` takes no name without it, so one cut off
            // midway is not used.
            const std::string text = std::string(name) + "\n";
            for (std::size_t sent = 0; sent < text.size();) {
                const ssize_t n = write(fd, text.data() + sent, text.size() - sent);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
        }
    }
    // No clean-up: the parent's atexit handlers and buffers are not the child's to run.
    _exit(0);
}

}  // namespace

bool OpenGlProbe::onGraphicsProcessor() const {
    return !childFailed && renderer && !RendererRunsOnTheProcessor(*renderer);
}

OpenGlProbeChild OpenGlProbeChild::start(bool held) {
    OpenGlProbeChild probe;
    int fds[2];
    int hold[2];
    if (pipe(fds) != 0) return probe;
    if (pipe(hold) != 0) {
        close(fds[0]);
        close(fds[1]);
        return probe;
    }
    const pid_t child = fork();
    if (child == 0) {
        // The child drops its copy of the hold pipe's writing end; while it kept one, its read
        // below would never see the end of the pipe.
        close(fds[0]);
        close(hold[1]);
        // Begins when the parent closes its end.
        char byte = 0;
        while (::read(hold[0], &byte, 1) < 0 && errno == EINTR) {
        }
        close(hold[0]);
        AnswerInChild(fds[1]);
    }
    // With the parent's copy closed, the pipe ends as soon as the child exits, and that end is
    // what `read` waits for.
    close(fds[1]);
    close(hold[0]);
    if (child < 0) {
        close(fds[0]);
        close(hold[1]);
        return probe;
    }
    probe.fd_ = fds[0];
    probe.holdFd_ = hold[1];
    probe.pid_ = child;
    if (!held) probe.release();
    return probe;
}

OpenGlProbeChild::OpenGlProbeChild(OpenGlProbeChild&& other) noexcept
    : fd_(other.fd_),
      holdFd_(other.holdFd_),
      pid_(other.pid_),
      deadline_(other.deadline_),
      sent_(std::move(other.sent_)),
      ended_(other.ended_) {
    // The moved-from object then has no child, so its destructor neither kills it nor closes the
    // descriptors.
    other.fd_ = -1;
    other.holdFd_ = -1;
    other.pid_ = -1;
}

OpenGlProbeChild::~OpenGlProbeChild() {
    if (pid_ < 0) return;
    // Never asked: the child is not waited for.
    kill(pid_, SIGKILL);
    close(fd_);
    if (holdFd_ >= 0) close(holdFd_);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
}

void OpenGlProbeChild::release() {
    // A second call changes nothing, so `answer` cannot lengthen the time of a child already
    // released.
    if (holdFd_ < 0) return;
    close(holdFd_);
    holdFd_ = -1;
    deadline_ = std::chrono::steady_clock::now() + AnswerTime;
}

bool OpenGlProbeChild::read(std::chrono::milliseconds wait) {
    // The wait is cut to the time left and never goes below 0, as a negative one would make `poll`
    // wait without end: 5000 asked with 1200 left waits 1200 ms, and -3 left waits 0.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline_ - std::chrono::steady_clock::now());
    pollfd watched{fd_, POLLIN, 0};
    const int ready = poll(&watched, 1,
                           static_cast<int>(std::max<std::chrono::milliseconds::rep>(
                               std::min(wait, left).count(), 0)));
    if (ready < 0 && errno == EINTR) return false;
    if (ready <= 0) return std::chrono::steady_clock::now() >= deadline_;
    std::array<char, 256> chunk;
    const ssize_t n = ::read(fd_, chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) return false;
    if (n <= 0) ended_ = true;
    else sent_.append(chunk.data(), static_cast<std::size_t>(n));
    return ended_;
}

OpenGlProbe OpenGlProbeChild::finish() {
    OpenGlProbe probe;
    close(fd_);
    if (!ended_) kill(pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    fd_ = -1;
    // A child that found no context exits with 0 and sends nothing: that is no failure, and
    // `renderer` stays empty.
    probe.childFailed = !ended_ || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    if (const std::size_t end = sent_.find('\n'); end != std::string::npos)
        probe.renderer = sent_.substr(0, end);
    return probe;
}

OpenGlProbe OpenGlProbeChild::answer() {
    if (pid_ < 0) {
        OpenGlProbe probe;
        probe.childFailed = true;  // none could be started
        return probe;
    }
    release();
    while (!read(AnswerTime)) {
    }
    return finish();
}

std::optional<OpenGlProbe> OpenGlProbeChild::answerIfCome() {
    if (pid_ < 0) return answer();
    // A held child has no deadline yet, and `read` would take its time as already up.
    if (holdFd_ >= 0) return std::nullopt;
    // All that came, without waiting for more.
    for (;;) {
        if (read(std::chrono::milliseconds{0})) return finish();
        pollfd watched{fd_, POLLIN, 0};
        if (poll(&watched, 1, 0) <= 0) return std::nullopt;
    }
}

}  // namespace glimra
