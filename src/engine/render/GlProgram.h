#pragma once

#include <string>

namespace spanfall {

/// A linked GLSL program. Needs the GL context current; compile or link errors are logged
/// with the program's name and leave `valid()` false.
class GlProgram {
public:
    GlProgram(const std::string& programName, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool valid() const { return id != 0; }
    unsigned handle() const { return id; }
    void Use() const;
    int Uniform(const char* uniformName) const;

private:
    unsigned id = 0;
};

} // namespace spanfall
