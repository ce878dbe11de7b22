// SDL's side of the real-screen tests, in plain types: SDL's events pumped and SDL ended
// between cases, and one window of the sdl backend on its own, its video started.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "gdi/surface.h"
#include "gdi/system_palette.h"

namespace glimra::testing {

// Lets SDL take in what the display sent, and answer what it must (a clipboard request).
void PumpSdlEvents();
// Ends every part of SDL that a case started.
void QuitSdl();

class ProbeWindow {
public:
    // A window of the emulated screen's size times `scale` on the desktop, hidden until
    // `show`. Null with `error` set when SDL cannot open it.
    static std::unique_ptr<ProbeWindow> open(int screenWidth, int screenHeight, int scale,
                                             std::string& error);
    ~ProbeWindow();
    ProbeWindow(const ProbeWindow&) = delete;
    ProbeWindow& operator=(const ProbeWindow&) = delete;

    void show(const std::string& title);
    // Shows the emulated screen as the backend does; see SdlWindow::present.
    void present(const Surface& pixels, std::uint64_t version, const SystemPalette* palette);
    // How frames reach the window: "opengl", an SDL renderer's name, or "window pixels".
    std::string presentation() const;
    // The frames go through OpenGL from now on, in the same window, also where it runs on
    // the processor; see SdlWindow::switchToOpenGl.
    bool switchToOpenGl(std::string& why);
    // The X window the frames are shown in.
    unsigned long xWindow() const;
    // Where the window is on the desktop, and its size.
    std::pair<int, int> position() const;
    std::pair<int, int> size() const;

private:
    ProbeWindow() = default;
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace glimra::testing
