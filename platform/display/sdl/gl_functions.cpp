#include "display/sdl/gl_functions.h"

#include <SDL.h>

namespace glimra {

namespace {

template <typename F>
bool Load(F& function, const char* name, std::string& missing) {
    function = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
    if (function == nullptr && missing.empty()) missing = name;
    return function != nullptr;
}

}  // namespace

std::optional<GlFunctions> GlFunctions::load(std::string& missing) {
    GlFunctions gl{};
    missing.clear();
    Load(gl.GetString, "glGetString", missing);
    Load(gl.GetError, "glGetError", missing);
    Load(gl.Viewport, "glViewport", missing);
    Load(gl.ClearColor, "glClearColor", missing);
    Load(gl.Clear, "glClear", missing);
    Load(gl.PixelStorei, "glPixelStorei", missing);
    Load(gl.GenTextures, "glGenTextures", missing);
    Load(gl.DeleteTextures, "glDeleteTextures", missing);
    Load(gl.BindTexture, "glBindTexture", missing);
    Load(gl.TexParameteri, "glTexParameteri", missing);
    Load(gl.TexImage2D, "glTexImage2D", missing);
    Load(gl.TexSubImage2D, "glTexSubImage2D", missing);
    Load(gl.DrawArrays, "glDrawArrays", missing);
    Load(gl.ActiveTexture, "glActiveTexture", missing);
    Load(gl.CreateShader, "glCreateShader", missing);
    Load(gl.ShaderSource, "glShaderSource", missing);
    Load(gl.CompileShader, "glCompileShader", missing);
    Load(gl.GetShaderiv, "glGetShaderiv", missing);
    Load(gl.GetShaderInfoLog, "glGetShaderInfoLog", missing);
    Load(gl.DeleteShader, "glDeleteShader", missing);
    Load(gl.CreateProgram, "glCreateProgram", missing);
    Load(gl.AttachShader, "glAttachShader", missing);
    Load(gl.BindAttribLocation, "glBindAttribLocation", missing);
    Load(gl.LinkProgram, "glLinkProgram", missing);
    Load(gl.GetProgramiv, "glGetProgramiv", missing);
    Load(gl.GetProgramInfoLog, "glGetProgramInfoLog", missing);
    Load(gl.DeleteProgram, "glDeleteProgram", missing);
    Load(gl.UseProgram, "glUseProgram", missing);
    Load(gl.GetUniformLocation, "glGetUniformLocation", missing);
    Load(gl.Uniform1i, "glUniform1i", missing);
    Load(gl.Uniform2f, "glUniform2f", missing);
    Load(gl.VertexAttribPointer, "glVertexAttribPointer", missing);
    Load(gl.EnableVertexAttribArray, "glEnableVertexAttribArray", missing);
    if (!missing.empty()) return std::nullopt;
    return gl;
}

bool RendererRunsOnTheProcessor(std::string_view rendererName) {
    for (std::string_view software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (rendererName.find(software) != std::string_view::npos) return true;
    return false;
}

}  // namespace glimra
