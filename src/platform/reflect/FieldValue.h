#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace longshot {

class GameObject;

// What a field holds, as far as the generic readers and writers care.
enum class FieldKind {
    Int,    // 32-bit signed integer
    Float,  // 32-bit float
    Bool,
    Text,
    Enum,  // an enumeration, stored and read as its integer value
    Vec2,
    Vec3,
    Color,         // RGBA, each 0..1
    Record,        // a nested record with its own field table
    ObjectRef,     // a reference to a game object
    ComponentRef,  // a reference to a component, set from the object that carries it
    List,          // not filled by the generic writers
    Map,           // not filled by the generic writers
};

std::string_view ToString(FieldKind kind);

// A field's value in transit. Integers and enumerations travel as int64 so range checks can
// happen at the field; references travel as the referenced object (null when empty).
using FieldValue = std::variant<std::monostate, std::int64_t, double, bool, std::string, glm::vec2,
                                glm::vec3, glm::vec4, GameObject*>;

// The text form of a value, used by the driver and in log lines. Floats print the shortest
// text that reads back to the same float; enumerations print their name when known.
std::string FormatFieldValue(const FieldValue& value, FieldKind kind,
                             std::span<const std::string_view> enumNames = {});

// Reads the text form for a kind. References cannot be read from text alone (the caller
// resolves object names). Returns nothing when the text does not spell a value of that kind.
std::optional<FieldValue> ParseFieldValue(std::string_view text, FieldKind kind,
                                          std::span<const std::string_view> enumNames = {});

}  // namespace longshot
