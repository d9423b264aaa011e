/*
 * Compiles two shader stages, links them and stores the program's name once everything has
 * succeeded. Each failure is logged with the driver's message, frees what was made and leaves id
 * at 0.
 */
#include "engine/render/GlProgram.h"

#include "engine/platform/Log.h"
#include "engine/render/GlApi.h"

#include <vector>

namespace spanfall {

namespace {

GLuint Compile(const std::string& name, GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    // GL joins the two strings. The header goes first because #version has to come before any
    // other code, so the sources must not bring their own.
    const char* parts[] = {GlApi::SHADER_HEADER, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // One extra zero keeps the text terminated even when the driver reports a length of 0.
        std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
        glGetShaderInfoLog(shader, length, nullptr, text.data());
        Log::Error("shader " + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                   " does not compile: " + text.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this test, so one run logs the errors of both. Deleting
    // shader 0 is ignored by GL.
    if (!vs || !fs) {
        glDeleteShader(vs);
        glDeleteShader(fs);
        return;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is just marked here and goes away with the program, so both outcomes of
    // the link are covered.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetProgramInfoLog(program, sizeof text, nullptr, text);
        Log::Error("shader " + name + " does not link: " + text);
        glDeleteProgram(program);
        return;
    }
    id = program;
}

GlProgram::~GlProgram() {
    if (id)
        glDeleteProgram(id);
}

void GlProgram::Use() const {
    glUseProgram(id);
}

int GlProgram::Uniform(const char* uniformName) const {
    // GL gives -1 for a name that is not an active uniform, and the glUniform calls ignore that
    // location.
    return glGetUniformLocation(id, uniformName);
}

} // namespace spanfall
