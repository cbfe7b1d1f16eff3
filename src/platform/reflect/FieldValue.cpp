/*
 * Converts field values to text and back, choosing the form by FieldKind. Formatting dispatches on
 * the type the variant holds, parsing on the kind the caller passes in. The parsers share a
 * contract: blanks around the text are dropped, the rest must be consumed whole, and a failure
 * comes back as an empty optional. Vectors are built from the float parser and enumerations fall
 * back to the integer one, so the limits of those two carry over. No state is kept between calls.
 */
#include "platform/reflect/FieldValue.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/scene/GameObject.h"

namespace longshot {
namespace {

// The cast back to float matters: 0.1f widened to double would print as 0.10000000149011612, while
// as a float it prints as 0.1. to_chars writes no terminator, so the string ends at result.ptr.
std::string FormatFloat(double value) {
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<float>(value));
    return std::string(buffer.data(), result.ptr);
}

template <typename Vec>
std::string FormatVector(const Vec& vec) {
    std::string text = "(";
    for (int i = 0; i < Vec::length(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += FormatFloat(vec[i]);
    }
    return text + ")";
}

// Strips spaces and tabs only, so a newline stays and makes the number parsers refuse the text.
// Blank text gives an empty view.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Accepts the whole int64 range. Narrowing to 32 bits is left to FromValue, so 3000000000 parses
// here and is refused when it is written to an int field.
std::optional<std::int64_t> ParseInteger(std::string_view text) {
    text = Trim(text);
    // from_chars takes a leading minus but not a plus, so the plus is removed by hand.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    std::int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Checking result.ptr refuses trailing characters: "12abc" parses as 12 but stops at the 'a'.
    if (text.empty() || result.ec != std::errc{} || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> ParseFloat(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan", and a double such as 1e39 is beyond float range.
    // Refusing them here lets ParseVector cast to float without a check of its own.
    if (text.empty() || result.ec != std::errc{} || result.ptr != text.data() + text.size() ||
        !std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    if (text == "true" || text == "True" || text == "1") {
        return true;
    }
    if (text == "false" || text == "False" || text == "0") {
        return false;
    }
    return std::nullopt;
}

// "1, 2, 3", "(1 2 3)" and "1,2,3" all read as three numbers.
std::optional<std::vector<double>> ParseNumbers(std::string_view text) {
    text = Trim(text);
    // Only a matching pair is removed. In "(1 2" the bracket stays on the first piece, which
    // ParseFloat then refuses.
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        text = text.substr(1, text.size() - 2);
    }
    std::vector<double> numbers;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto end = text.find_first_of(", \t", pos);
        const auto piece = text.substr(pos, end == std::string_view::npos ? text.npos : end - pos);
        // Neighbouring separators leave empty pieces, as between the comma and the space in "1,
        // 2"; they are skipped, not refused. Blank text therefore gives an empty list, not a
        // failure.
        if (!piece.empty()) {
            auto number = ParseFloat(piece);
            if (!number) {
                return std::nullopt;
            }
            numbers.push_back(*number);
        }
        if (end == std::string_view::npos) {
            break;
        }
        pos = end + 1;
    }
    return numbers;
}

// The count must match exactly: "1, 2" is refused for a vec3 rather than filled up with a zero.
template <typename Vec>
std::optional<FieldValue> ParseVector(std::string_view text) {
    auto numbers = ParseNumbers(text);
    if (!numbers || numbers->size() != static_cast<std::size_t>(Vec::length())) {
        return std::nullopt;
    }
    Vec vec{};
    for (int i = 0; i < Vec::length(); ++i) {
        vec[i] = static_cast<float>((*numbers)[static_cast<std::size_t>(i)]);
    }
    return FieldValue{vec};
}

// A name's position in the list is its value: with names {"Idle", "Run"}, "Run" gives 1. The match
// is case-sensitive and comes before the number. A plain number is not checked against the list,
// so "7" passes here and FromValue refuses it.
std::optional<FieldValue> ParseEnum(std::string_view text,
                                    std::span<const std::string_view> names) {
    text = Trim(text);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == text) {
            return FieldValue{static_cast<std::int64_t>(i)};
        }
    }
    auto number = ParseInteger(text);
    if (!number) {
        return std::nullopt;
    }
    return FieldValue{*number};
}

}  // namespace

std::string_view ToString(FieldKind kind) {
    switch (kind) {
        case FieldKind::Int:
            return "int";
        case FieldKind::Float:
            return "float";
        case FieldKind::Bool:
            return "bool";
        case FieldKind::Text:
            return "text";
        case FieldKind::Enum:
            return "enum";
        case FieldKind::Vec2:
            return "vec2";
        case FieldKind::Vec3:
            return "vec3";
        case FieldKind::Color:
            return "color";
        case FieldKind::Record:
            return "record";
        case FieldKind::ObjectRef:
            return "object";
        case FieldKind::ComponentRef:
            return "component";
        case FieldKind::List:
            return "list";
        case FieldKind::Map:
            return "map";
    }
    // Reached only by a value outside the enumerators, since every one has a case above.
    return "unknown";
}

std::string FormatFieldValue(const FieldValue& value, FieldKind kind,
                             std::span<const std::string_view> enumNames) {
    struct Visitor {
        FieldKind kind;
        std::span<const std::string_view> enumNames;
        std::string operator()(std::monostate) const { return "null"; }
        // Lists and maps also arrive as an int64, their size, so only the Enum kind looks up a
        // name. A value without a name prints as its number, which ParseEnum can read back.
        std::string operator()(std::int64_t number) const {
            if (kind == FieldKind::Enum && number >= 0 &&
                static_cast<std::size_t>(number) < enumNames.size()) {
                return std::string(enumNames[static_cast<std::size_t>(number)]);
            }
            return std::to_string(number);
        }
        std::string operator()(double number) const { return FormatFloat(number); }
        std::string operator()(bool flag) const { return flag ? "true" : "false"; }
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(const glm::vec2& vec) const { return FormatVector(vec); }
        std::string operator()(const glm::vec3& vec) const { return FormatVector(vec); }
        std::string operator()(const glm::vec4& vec) const { return FormatVector(vec); }
        // Component references travel as the object that carries them, so they print that object's
        // name too.
        std::string operator()(GameObject* object) const {
            return object == nullptr ? "null" : object->name();
        }
    };
    return std::visit(Visitor{kind, enumNames}, value);
}

std::optional<FieldValue> ParseFieldValue(std::string_view text, FieldKind kind,
                                          std::span<const std::string_view> enumNames) {
    switch (kind) {
        case FieldKind::Int:
            if (auto number = ParseInteger(text)) {
                return FieldValue{*number};
            }
            return std::nullopt;
        case FieldKind::Float:
            if (auto number = ParseFloat(text)) {
                return FieldValue{*number};
            }
            return std::nullopt;
        case FieldKind::Bool:
            if (auto flag = ParseBool(text)) {
                return FieldValue{*flag};
            }
            return std::nullopt;
        // Text is taken as it stands, blanks included, so this case cannot fail.
        case FieldKind::Text:
            return FieldValue{std::string(text)};
        case FieldKind::Enum:
            return ParseEnum(text, enumNames);
        case FieldKind::Vec2:
            return ParseVector<glm::vec2>(text);
        case FieldKind::Vec3:
            return ParseVector<glm::vec3>(text);
        case FieldKind::Color:
            return ParseVector<glm::vec4>(text);
        case FieldKind::Record:
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
        case FieldKind::List:
        case FieldKind::Map:
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace longshot
