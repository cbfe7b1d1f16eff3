/*
 * Names the argument kinds and turns argument text into a FieldValue, leaving the numeric and
 * boolean kinds to ParseFieldValue.
 */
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

std::optional<FieldValue> ParseArgument(std::string_view text, ArgKind kind) {
    switch (kind) {
        // The text is ignored. The result is an optional that holds an empty value, which callers
        // can tell apart from the empty optional that means a failed parse.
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
