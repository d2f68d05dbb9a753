// GlProgram.cpp -- shader compilation with readable errors.
#include "engine/render/gl/GlProgram.hpp"

#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

// Compiles a vertex and a fragment shader and links them into the one program that GlProgram owns
// and deletes. Build runs the steps in order and stops at the first failure, with the error text
// prefixed by the stage that failed. The uniform setters act on the program in use, so Use has to
// come before Set.
GLuint Compile(GLenum stage, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (_program) glDeleteProgram(_program);
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        // Compile deletes only the shader that failed, so the finished vertex shader has to be
        // freed here.
        glDeleteShader(vs);
        return false;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    // The shaders are only marked for deletion while attached; GL frees them together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return true;
    char log[2048] = {};
    glGetProgramInfoLog(_program, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    glDeleteProgram(_program);
    // Back to zero so the destructor doesn't delete the name a second time.
    _program = 0;
    return false;
}

// GL_FALSE means no transposing: glm stores matrices column by column, as GL expects.
void GlProgram::Set(GLint location, const Mat4& m) const { glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m)); }
void GlProgram::Set(GLint location, const glm::mat3& m) const { glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(m)); }

}  // namespace engine
