// The few OpenGL 2.1 entry points the palette presenter draws with, looked up through the
// context that draws, so that nothing links the GL library itself.
#pragma once

#include <SDL_opengl.h>

#include <optional>
#include <string>
#include <string_view>

#include "display/sdl/gl_context.h"

namespace glimra {

struct GlFunctions {
    const GLubyte*(APIENTRY* GetString)(GLenum);
    GLenum(APIENTRY* GetError)();
    void(APIENTRY* Viewport)(GLint, GLint, GLsizei, GLsizei);
    void(APIENTRY* ClearColor)(GLclampf, GLclampf, GLclampf, GLclampf);
    void(APIENTRY* Clear)(GLbitfield);
    void(APIENTRY* PixelStorei)(GLenum, GLint);
    void(APIENTRY* GenTextures)(GLsizei, GLuint*);
    void(APIENTRY* DeleteTextures)(GLsizei, const GLuint*);
    void(APIENTRY* BindTexture)(GLenum, GLuint);
    void(APIENTRY* TexParameteri)(GLenum, GLenum, GLint);
    void(APIENTRY* TexImage2D)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum,
                               const void*);
    void(APIENTRY* TexSubImage2D)(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum,
                                  const void*);
    void(APIENTRY* DrawArrays)(GLenum, GLint, GLsizei);
    PFNGLACTIVETEXTUREPROC ActiveTexture;
    PFNGLCREATESHADERPROC CreateShader;
    PFNGLSHADERSOURCEPROC ShaderSource;
    PFNGLCOMPILESHADERPROC CompileShader;
    PFNGLGETSHADERIVPROC GetShaderiv;
    PFNGLGETSHADERINFOLOGPROC GetShaderInfoLog;
    PFNGLDELETESHADERPROC DeleteShader;
    PFNGLCREATEPROGRAMPROC CreateProgram;
    PFNGLATTACHSHADERPROC AttachShader;
    PFNGLBINDATTRIBLOCATIONPROC BindAttribLocation;
    PFNGLLINKPROGRAMPROC LinkProgram;
    PFNGLGETPROGRAMIVPROC GetProgramiv;
    PFNGLGETPROGRAMINFOLOGPROC GetProgramInfoLog;
    PFNGLDELETEPROGRAMPROC DeleteProgram;
    PFNGLUSEPROGRAMPROC UseProgram;
    PFNGLGETUNIFORMLOCATIONPROC GetUniformLocation;
    PFNGLUNIFORM1IPROC Uniform1i;
    PFNGLUNIFORM2FPROC Uniform2f;
    PFNGLVERTEXATTRIBPOINTERPROC VertexAttribPointer;
    PFNGLENABLEVERTEXATTRIBARRAYPROC EnableVertexAttribArray;

    // The entry points of `context`, current on this thread; none, with `missing` naming
    // the first one absent, when the context lacks any of them.
    static std::optional<GlFunctions> load(const GlContext& context, std::string& missing);
};

// OpenGL drawn by the processor (Mesa's llvmpipe and softpipe, the old swrast), by the
// name the context gives for its renderer (GL_RENDERER).
bool RendererRunsOnTheProcessor(std::string_view rendererName);

}  // namespace glimra
