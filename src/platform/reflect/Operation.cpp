#include "platform/reflect/Operation.h"

namespace longshot {

std::string_view ToString(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "nothing";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::Text:
            return "text";
    }
    return "nothing";
}

const Operation* OperationTable::Find(std::string_view name) const {
    for (const auto& operation : operations_) {
        if (operation.name == name) {
            return &operation;
        }
    }
    return base_ != nullptr ? base_().Find(name) : nullptr;
}

std::optional<FieldValue> ParseArgument(std::string_view text, ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return FieldValue{};
        case ArgKind::Int:
            return ParseFieldValue(text, FieldKind::Int);
        case ArgKind::Float:
            return ParseFieldValue(text, FieldKind::Float);
        case ArgKind::Bool:
            return ParseFieldValue(text, FieldKind::Bool);
        case ArgKind::Text:
            return FieldValue{std::string(text)};
    }
    return std::nullopt;
}

}  // namespace longshot
