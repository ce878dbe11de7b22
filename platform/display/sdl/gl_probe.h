// Who draws OpenGL on this display, found out in a short-lived child process: making a
// context loads the driver for good (Mesa's processor renderer brings some 50 MB and a
// thread a core, which unloading SDL's GL library does not give back), so the process
// that shows the frames loads it only when it is going to draw with it.
#pragma once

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

// Runs SDL's video with the hints set so far in a child of this process, which must not
// have started SDL's video itself (the child would share its connection to the display)
// nor other threads (only this one goes on in the child).
OpenGlProbe ProbeOpenGl();

}  // namespace glimra
