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

std::vector<const Operation*> OperationTable::All() const {
    std::vector<const Operation*> all;
    if (base_ != nullptr) {
        all = base_().All();
        std::erase_if(all, [this](const Operation* inherited) {
            for (const auto& own : operations_) {
                if (own.name == inherited->name) {
                    return true;
                }
            }
            return false;
        });
    }
    for (const auto& operation : operations_) {
        all.push_back(&operation);
    }
    return all;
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
