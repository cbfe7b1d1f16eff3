#pragma once

#include <string>

#include <glm/vec4.hpp>

namespace longshot {

class FieldTable;

// A look: a named colour. An empty name means "no material" (a slot that was taken).
struct Material {
    std::string Name;
    glm::vec4 Color{1, 1, 1, 1};

    bool empty() const { return Name.empty(); }
    friend bool operator==(const Material&, const Material&) = default;

    static const FieldTable& Fields();
};

}  // namespace longshot
