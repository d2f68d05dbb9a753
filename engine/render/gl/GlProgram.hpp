// GlProgram.hpp -- a linked GLSL ES 3.00 program and its uniform locations by name.
#pragma once

#include <string>

#include "engine/core/Math.hpp"
#include "engine/render/gl/Gl.hpp"

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // Compiles and links; on failure returns false and leaves the compiler's log in `error`.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const { glUseProgram(_program); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(_program, name); }
    GLuint id() const { return _program; }

    void Set(GLint location, float v) const { glUniform1f(location, v); }
    void Set(GLint location, int v) const { glUniform1i(location, v); }
    void Set(GLint location, const Vec2& v) const { glUniform2f(location, v.x, v.y); }
    void Set(GLint location, const Vec3& v) const { glUniform3f(location, v.x, v.y, v.z); }
    void Set(GLint location, const Vec4& v) const { glUniform4f(location, v.x, v.y, v.z, v.w); }
    void Set(GLint location, const Color& c) const { glUniform4f(location, c.r, c.g, c.b, c.a); }
    void Set(GLint location, const Mat4& m) const;
    void Set(GLint location, const glm::mat3& m) const;

private:
    GLuint _program = 0;
};

}  // namespace engine
