#pragma once

// The OpenGL API the renderer draws with: desktop OpenGL 3.3 core through libepoxy, and in
// the browser WebGL 2, which is OpenGL ES 3.0.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace spanfall::GlApi {

/// What every shader source starts with: its GLSL version, and in ES the precisions that
/// desktop GLSL does not need.
#if defined(__EMSCRIPTEN__)
inline constexpr const char* SHADER_HEADER = "#version 300 es\n"
                                             "precision highp float;\n"
                                             "precision highp int;\n"
                                             "precision highp sampler2DShadow;\n";
#else
inline constexpr const char* SHADER_HEADER = "#version 330 core\n";
#endif

/// The context's OpenGL (or OpenGL ES) version times ten, such as 33.
int Version();
/// The version the renderer needs, times ten.
int NeededVersion();

} // namespace spanfall::GlApi
