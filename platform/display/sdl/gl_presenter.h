// Frames drawn by the graphics processor. On the 256-colour device the slot numbers go to
// it as an 8-bit picture, once for every change of the pixels, and the system palette as
// 256 colours with every frame: the processor looks each pixel's colour up, so a palette
// step costs the host a kilobyte instead of a pass over the screen. In the other modes the
// composed pixels go as they stand. Frames wait for the display's refresh.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/sdl/gl_context.h"
#include "display/sdl/gl_functions.h"
#include "display/shared/viewport.h"
#include "gdi/surface.h"
#include "gdi/system_palette.h"

namespace glimra {

class GlPresenter {
public:
    // Draws into `window`, which was made for OpenGL. None, with `why` set, when it has no
    // OpenGL 2.1, or when OpenGL runs on the processor and `acceptProcessor` is false
    // (`onProcessor` then says so): there, writing the window's own pixels costs less.
    static std::unique_ptr<GlPresenter> create(SDL_Window* window, bool acceptProcessor,
                                               std::string& why, bool& onProcessor);
    // The same through a context made some other way.
    static std::unique_ptr<GlPresenter> create(std::unique_ptr<GlContext> context,
                                               bool acceptProcessor, std::string& why,
                                               bool& onProcessor);
    ~GlPresenter();
    GlPresenter(const GlPresenter&) = delete;
    GlPresenter& operator=(const GlPresenter&) = delete;

    // The window's size in pixels of the display.
    void drawableSize(int& width, int& height) const;
    // Shows `pixels` through `palette` (null: no palette device) in the part `place` of the
    // window, black beside it. The pixels are sent again only when `version` differs from
    // the last one shown.
    void present(const Surface& pixels, std::uint64_t version, const SystemPalette* palette,
                 const Viewport& place);

private:
    GlPresenter() = default;
    bool setUp(std::string& why);
    void sendPicture(const Surface& pixels, bool slots);
    void sendPalette(const SystemPalette& palette);

    std::unique_ptr<GlContext> context_;
    GlFunctions gl_{};
    GLuint slotsProgram_ = 0;   // colours looked up in the palette
    GLuint directProgram_ = 0;  // colours as they stand
    // The same on a window smaller than the picture, averaged over each window pixel.
    GLuint slotsShrinkingProgram_ = 0;
    GLuint directShrinkingProgram_ = 0;
    GLuint picture_ = 0;
    GLuint colours_ = 0;
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    bool pictureIsSlots_ = false;
    std::optional<std::uint64_t> version_;
    std::vector<std::uint8_t> palette_;
};

}  // namespace glimra
