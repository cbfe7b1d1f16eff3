#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/reflect/FieldValue.h"

namespace longshot {

// What an operation takes: nothing or one plain value.
enum class ArgKind { None, Int, Float, Bool, Text };

std::string_view ToString(ArgKind kind);

// One named operation of a component. Delayed calls, button bindings and the driver all call
// operations through these tables, by name.
struct Operation {
    std::string_view name;
    ArgKind arg;
    // False when the argument does not fit the operation.
    bool (*call)(void* self, const FieldValue& arg);
};

class OperationTable {
  public:
    using BaseTable = const OperationTable& (*)();

    constexpr OperationTable(std::span<const Operation> operations, BaseTable base = nullptr)
        : operations_(operations), base_(base) {}

    const Operation* Find(std::string_view name) const;

  private:
    std::span<const Operation> operations_;
    BaseTable base_;
};

// Reads an operation's argument from text; nothing when it does not spell one.
std::optional<FieldValue> ParseArgument(std::string_view text, ArgKind kind);

namespace operation_detail {

template <typename A>
constexpr ArgKind ArgKindOf() {
    using Plain = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<Plain, int>) {
        return ArgKind::Int;
    } else if constexpr (std::is_same_v<Plain, float>) {
        return ArgKind::Float;
    } else if constexpr (std::is_same_v<Plain, bool>) {
        return ArgKind::Bool;
    } else if constexpr (std::is_same_v<Plain, std::string> ||
                         std::is_same_v<Plain, std::string_view>) {
        return ArgKind::Text;
    } else {
        static_assert(sizeof(A) == 0, "operations take no argument or an int, float, bool or text");
    }
}

template <typename A>
bool Convert(const FieldValue& value, std::remove_cvref_t<A>& out) {
    using Plain = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<Plain, int>) {
        const auto* number = std::get_if<std::int64_t>(&value);
        if (number == nullptr || *number < INT32_MIN || *number > INT32_MAX) {
            return false;
        }
        out = static_cast<int>(*number);
        return true;
    } else if constexpr (std::is_same_v<Plain, float>) {
        if (const auto* number = std::get_if<double>(&value)) {
            if (!(*number >= -std::numeric_limits<float>::max() &&
                  *number <= std::numeric_limits<float>::max())) {
                return false;
            }
            out = static_cast<float>(*number);
            return true;
        }
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            out = static_cast<float>(*number);
            return true;
        }
        return false;
    } else if constexpr (std::is_same_v<Plain, bool>) {
        const auto* flag = std::get_if<bool>(&value);
        if (flag == nullptr) {
            return false;
        }
        out = *flag;
        return true;
    } else {
        const auto* text = std::get_if<std::string>(&value);
        if (text == nullptr) {
            return false;
        }
        out = *text;
        return true;
    }
}

template <typename T>
struct Signature;
template <typename C, typename R>
struct Signature<R (C::*)()> {
    using Class = C;
    static constexpr ArgKind kArg = ArgKind::None;
};
template <typename C, typename R, typename A>
struct Signature<R (C::*)(A)> {
    using Class = C;
    using Arg = A;
    static constexpr ArgKind kArg = ArgKindOf<A>();
};

}  // namespace operation_detail

template <auto Function>
constexpr Operation MakeOperation(std::string_view name) {
    using Sig = operation_detail::Signature<decltype(Function)>;
    using C = typename Sig::Class;
    if constexpr (Sig::kArg == ArgKind::None) {
        return {name, ArgKind::None, [](void* self, const FieldValue&) {
                    (static_cast<C*>(self)->*Function)();
                    return true;
                }};
    } else {
        return {name, Sig::kArg, [](void* self, const FieldValue& arg) {
                    std::remove_cvref_t<typename Sig::Arg> converted{};
                    if (!operation_detail::Convert<typename Sig::Arg>(arg, converted)) {
                        return false;
                    }
                    (static_cast<C*>(self)->*Function)(converted);
                    return true;
                }};
    }
}

}  // namespace longshot
