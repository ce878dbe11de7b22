// Who draws OpenGL on this display, found out in a short-lived child process: making a
// context loads the driver for good (Mesa's processor renderer brings some 50 MB and a
// thread a core, which unloading SDL's GL library does not give back), so the process
// that shows the frames loads it only when it is going to draw with it.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace glimra {

struct OpenGlProbe {
    // The child made an OpenGL 2.1 context: its GL_RENDERER.
    std::optional<std::string> renderer;
    // The child ended by a signal or gave no answer in time (a GL library that ends the
    // process, as Mesa's GLX does without its DRI driver): OpenGL is not to be touched.
    bool childFailed = false;

    bool onGraphicsProcessor() const;
};

// SDL's video with the hints set so far, run in a child of this process, which must not
// have started SDL's video itself (the child would share its connection to the display)
// nor other threads (only this one goes on in the child). The child works while this
// process goes on; its answer is taken once, waited for or as it comes.
class OpenGlProbeChild {
public:
    // `held`: the child waits to begin until `release`, so that it takes neither the
    // processor nor the display from this process meanwhile.
    static OpenGlProbeChild start(bool held = false);
    ~OpenGlProbeChild();
    OpenGlProbeChild(OpenGlProbeChild&& other) noexcept;
    OpenGlProbeChild& operator=(OpenGlProbeChild&&) = delete;
    OpenGlProbeChild(const OpenGlProbeChild&) = delete;
    OpenGlProbeChild& operator=(const OpenGlProbeChild&) = delete;

    // Lets a held child begin; its time to answer counts from now.
    void release();
    // Waits for the answer (a held child is released first).
    OpenGlProbe answer();
    // The answer once it has come or its time is up; nothing yet, without waiting (and
    // nothing while the child is held).
    std::optional<OpenGlProbe> answerIfCome();
    // What to wait on for the answer to come: -1 once it is taken.
    int fd() const { return pid_ >= 0 ? fd_ : -1; }

private:
    OpenGlProbeChild() = default;
    // Reads what came within `wait`; true once the child has closed its end or its time
    // is up.
    bool read(std::chrono::milliseconds wait);
    OpenGlProbe finish();

    int fd_ = -1;
    int holdFd_ = -1;  // closed to release the child
    int pid_ = -1;     // none: no child could be started, or it has answered
    std::chrono::steady_clock::time_point deadline_;
    std::string sent_;
    bool ended_ = false;  // the child closed its end
};

}  // namespace glimra
