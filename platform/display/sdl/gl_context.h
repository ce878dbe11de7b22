// An OpenGL context drawing into one window, as the presenter uses it whoever made it:
// SDL, for a window it made for OpenGL, or GLX itself, for an X window that first showed
// its own pixels (x11_gl_context.h).
#pragma once

namespace glimra {

class GlContext {
public:
    virtual ~GlContext() = default;

    // The context of this thread from now on, drawing into its window.
    virtual void makeCurrent() = 0;
    // Shows what was drawn.
    virtual void swap() = 0;
    // Swaps in step with the display's refresh where it can; else as soon as drawn.
    virtual void keepInStepWithRefresh() = 0;
    // The window's size in pixels of the display.
    virtual void drawableSize(int& width, int& height) const = 0;
    // An entry point of the context's OpenGL; null when it has none.
    virtual void* procAddress(const char* name) const = 0;
};

}  // namespace glimra
