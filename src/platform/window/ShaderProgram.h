#pragma once

#include <string>
#include <string_view>

#include "platform/Result.h"

namespace longshot {

// A linked GL program of one vertex and one fragment shader; deleted with the object. Needs a
// current GL context from construction to destruction.
class ShaderProgram {
  public:
    // The sources without their #version line, which `version` gives ("330 core", "300 es"), so
    // the same shaders serve desktop GL and GL ES 3.0.
    [[nodiscard]] static Result<ShaderProgram> Build(std::string_view version,
                                                     std::string_view vertex,
                                                     std::string_view fragment);
    ShaderProgram(ShaderProgram&& other) noexcept : id_(other.id_) { other.id_ = 0; }
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    unsigned id() const { return id_; }
    int Uniform(const char* name) const;

  private:
    explicit ShaderProgram(unsigned id) : id_(id) {}

    unsigned id_ = 0;
};

}  // namespace longshot
