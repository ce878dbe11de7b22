/*
 * Fills a table of OpenGL functions by asking the context for each by name, and tells from a
 * renderer's name whether it draws in software. The table is handed out only when every lookup
 * succeeded, so its user need not test single pointers.
 */
#include "display/sdl/gl_functions.h"

namespace glimra {

namespace {

// The pointer type is deduced from the field, and the cast is unchecked: field and name must be
// paired correctly by hand.
template <typename F>
bool Load(const GlContext& context, F& function, const char* name, std::string& missing) {
    function = reinterpret_cast<F>(context.procAddress(name));
    // Keeps the first name that failed; later failures leave it alone.
    if (function == nullptr && missing.empty()) missing = name;
    return function != nullptr;
}

}  // namespace

std::optional<GlFunctions> GlFunctions::load(const GlContext& context, std::string& missing) {
    GlFunctions gl{};
    // A name left from an earlier call would make this one fail even with every function found.
    missing.clear();
    // The results are ignored because `missing` gathers the outcome. The order decides which name
    // is reported: if glClear and glUseProgram both fail, it is glClear.
    Load(context, gl.GetString, "glGetString", missing);
    Load(context, gl.GetError, "glGetError", missing);
    Load(context, gl.Viewport, "glViewport", missing);
    Load(context, gl.ClearColor, "glClearColor", missing);
    Load(context, gl.Clear, "glClear", missing);
    Load(context, gl.PixelStorei, "glPixelStorei", missing);
    Load(context, gl.GenTextures, "glGenTextures", missing);
    Load(context, gl.DeleteTextures, "glDeleteTextures", missing);
    Load(context, gl.BindTexture, "glBindTexture", missing);
    Load(context, gl.TexParameteri, "glTexParameteri", missing);
    Load(context, gl.TexImage2D, "glTexImage2D", missing);
    Load(context, gl.TexSubImage2D, "glTexSubImage2D", missing);
    Load(context, gl.DrawArrays, "glDrawArrays", missing);
    // From here on the functions are newer than OpenGL 1.1, so a context offering just that
    // version's names fails with glActiveTexture.
    Load(context, gl.ActiveTexture, "glActiveTexture", missing);
    Load(context, gl.CreateShader, "glCreateShader", missing);
    Load(context, gl.ShaderSource, "glShaderSource", missing);
    Load(context, gl.CompileShader, "glCompileShader", missing);
    Load(context, gl.GetShaderiv, "glGetShaderiv", missing);
    Load(context, gl.GetShaderInfoLog, "glGetShaderInfoLog", missing);
    Load(context, gl.DeleteShader, "glDeleteShader", missing);
    Load(context, gl.CreateProgram, "glCreateProgram", missing);
    Load(context, gl.AttachShader, "glAttachShader", missing);
    Load(context, gl.BindAttribLocation, "glBindAttribLocation", missing);
    Load(context, gl.LinkProgram, "glLinkProgram", missing);
    Load(context, gl.GetProgramiv, "glGetProgramiv", missing);
    Load(context, gl.GetProgramInfoLog, "glGetProgramInfoLog", missing);
    Load(context, gl.DeleteProgram, "glDeleteProgram", missing);
    Load(context, gl.UseProgram, "glUseProgram", missing);
    Load(context, gl.GetUniformLocation, "glGetUniformLocation", missing);
    Load(context, gl.Uniform1i, "glUniform1i", missing);
    Load(context, gl.Uniform2f, "glUniform2f", missing);
    Load(context, gl.VertexAttribPointer, "glVertexAttribPointer", missing);
    Load(context, gl.EnableVertexAttribArray, "glEnableVertexAttribArray", missing);
    // Still empty only if no lookup returned null.
    if (!missing.empty()) return std::nullopt;
    return gl;
}

bool RendererRunsOnTheProcessor(std::string_view rendererName) {
    // A case-sensitive search anywhere in the name, since drivers add details around it: "llvmpipe
    // (LLVM, 256 bits)" matches. An empty or unlisted name counts as not software.
    for (std::string_view software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (rendererName.find(software) != std::string_view::npos) return true;
    return false;
}

}  // namespace glimra
