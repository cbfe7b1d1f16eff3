/*
 * Compiles a vertex and a fragment shader from source and links them into one GL program that the
 * object owns. Build compiles both through Compile and links them; a failure at any step comes
 * back as a refusal carrying the driver's log from InfoLog, with the GL objects made so far
 * deleted.
 */
#include "platform/window/ShaderProgram.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <utility>
#include <vector>

namespace longshot {

namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so an empty log still reads as an empty C string.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    if (program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

Result<GLuint> Compile(GLenum kind, std::string_view version, std::string_view body) {
    // GLSL wants #version ahead of the rest of the source, so it is put in front here.
    const std::string source = "#version " + std::string(version) + "\n" + std::string(body);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return shader;
    const std::string why = (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                            std::string(" shader: ") + InfoLog(shader, false);
    glDeleteShader(shader);
    return Refusal{why};
}

}  // namespace

Result<ShaderProgram> ShaderProgram::Build(std::string_view version, std::string_view vertex,
                                           std::string_view fragment) {
    const Result<GLuint> vs = Compile(GL_VERTEX_SHADER, version, vertex);
    if (!vs)
        return Refusal{vs.why()};
    const Result<GLuint> fs = Compile(GL_FRAGMENT_SHADER, version, fragment);
    if (!fs) {
        glDeleteShader(*vs);
        return Refusal{fs.why()};
    }
    // Wrapped at once, so the return after a failed link deletes the program too.
    ShaderProgram program(glCreateProgram());
    glAttachShader(program.id_, *vs);
    glAttachShader(program.id_, *fs);
    glLinkProgram(program.id_);
    // GL keeps an attached shader until its program goes, so deleting the handles here leaves the
    // program intact.
    glDeleteShader(*vs);
    glDeleteShader(*fs);
    GLint linked = GL_FALSE;
    glGetProgramiv(program.id_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE)
        return Refusal{"link: " + InfoLog(program.id_, true)};
    return program;
}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
    // The old program moves into `other`, whose destructor deletes it.
    std::swap(id_, other.id_);
    return *this;
}

ShaderProgram::~ShaderProgram() {
    if (id_ != 0)
        glDeleteProgram(id_);
}

int ShaderProgram::Uniform(const char* name) const {
    // GL answers -1 for a name that is not an active uniform, and ignores values set at -1.
    return glGetUniformLocation(id_, name);
}

}  // namespace longshot
