/*
 * Turns a member function into a table entry that can be called with an untyped object pointer and
 * a variant value. MakeOperation reads the class, return type and parameter from the function
 * pointer's type and stores a plain function pointer that does the conversions. At call time the
 * argument passes through Convert, the method runs inside AnswerOf, and what it returns goes
 * through ToFieldValue into an OperationAnswer. Types are chosen at compile time, so an
 * unsupported parameter or return type stops the build, while a value that does not fit is
 * answered at run time.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include <vector>

#include "platform//Result.h"
#include "platform/Status.h"
#include "platform/reflect/FieldValue.h"
#include "platform/reflect/NamedTable.h"
#include "platform/reflect/OperationAnswer.h"

namespace longshot {

// What an operation takes: nothing or one plain value.
enum class ArgKind { None, Int, Float, Bool, Text };

std::string_view ToString(ArgKind kind);

// One named operation of a component. Delayed calls, button bindings and the driver all call
// operations through these tables, by name. An operation may return a plain value, a Status or
// a Result<T> of a plain value; a refusal reaches the caller as the answer's why().
struct Operation {
    // A view, so the text behind it must outlive the entry; a string literal does.
    std::string_view name;
    ArgKind arg;
    // self must point to an object of the class that declares the method, since the call casts it
    // back without a check.
    OperationAnswer (*call)(void* self, const FieldValue& arg);
    ArgKind returns = ArgKind::None;  // the kind of the value it returns, when it has one
};

class OperationTable : public NamedTable<Operation, OperationTable> {
  public:
    using NamedTable::NamedTable;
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
        // The condition depends on A, so it fails when this branch is instantiated for an
        // unsupported type and not as soon as the template is read.
        static_assert(sizeof(A) == 0, "operations take no argument or an int, float, bool or text");
    }
}

// Fills out and returns true when the variant holds something that fits A. The held type decides:
// an int parameter refuses the double 3.0 and a bool refuses the integer 1, but a float also takes
// an integer. On false, out is left as it was.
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
            // Negating the range test also refuses NaN, for which both comparisons are false,
            // along with the infinities and doubles such as 1e39.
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
        // For a string_view parameter out now refers to the text inside value, which must stay
        // alive until the call has finished.
        out = *text;
        return true;
    }
}

template <typename T>
struct IsResult : std::false_type {};
template <typename T>
struct IsResult<Result<T>> : std::true_type {
    using Value = T;
};

// The kind of value an operation returning R answers: a Status answers none, a Result<T> T's.
template <typename R>
constexpr ArgKind ReturnKindOf() {
    if constexpr (std::is_void_v<R> || std::is_same_v<R, Status>) {
        return ArgKind::None;
    } else if constexpr (IsResult<R>::value) {
        return ArgKindOf<typename IsResult<R>::Value>();
    } else {
        return ArgKindOf<R>();
    }
}

inline FieldValue ToFieldValue(int value) {
    return FieldValue{static_cast<std::int64_t>(value)};
}
inline FieldValue ToFieldValue(float value) {
    return FieldValue{static_cast<double>(value)};
}
inline FieldValue ToFieldValue(bool value) {
    return FieldValue{value};
}
inline FieldValue ToFieldValue(std::string value) {
    return FieldValue{std::move(value)};
}
inline FieldValue ToFieldValue(std::string_view value) {
    // Copies the text, so the answer does not depend on storage the component may change later.
    return FieldValue{std::string(value)};
}

// Runs the call and turns what it returns into an answer.
template <typename R, typename Call>
OperationAnswer AnswerOf(Call&& call) {
    if constexpr (std::is_void_v<R>) {
        call();
        return OperationAnswer::Returned();
    } else if constexpr (std::is_same_v<R, Status>) {
        const Status status = call();
        return status ? OperationAnswer::Returned() : OperationAnswer::Refused(status.why());
    } else if constexpr (IsResult<R>::value) {
        R result = call();
        if (!result) {
            return OperationAnswer::Refused(result.why());
        }
        return OperationAnswer::Returned(ToFieldValue(std::move(result).value()));
    } else {
        return OperationAnswer::Returned(ToFieldValue(call()));
    }
}

// Takes a member function pointer type apart. The primary template has no definition, so a const
// method or one with two parameters does not compile as an operation.
template <typename T>
struct Signature;
template <typename C, typename R>
struct Signature<R (C::*)()> {
    using Class = C;
    using Return = std::remove_cvref_t<R>;
    static constexpr ArgKind kArg = ArgKind::None;
};
template <typename C, typename R, typename A>
struct Signature<R (C::*)(A)> {
    using Class = C;
    using Return = std::remove_cvref_t<R>;
    using Arg = A;
    static constexpr ArgKind kArg = ArgKindOf<A>();
};

}  // namespace operation_detail

// Function is a template argument, so the lambdas need not capture it and can convert to the plain
// pointer that call holds.
template <auto Function>
constexpr Operation MakeOperation(std::string_view name) {
    using Sig = operation_detail::Signature<decltype(Function)>;
    using C = typename Sig::Class;
    using R = typename Sig::Return;
    constexpr ArgKind returns = operation_detail::ReturnKindOf<R>();
    if constexpr (Sig::kArg == ArgKind::None) {
        // An argument handed to an operation that takes none is ignored, not answered as a misfit.
        return {name, ArgKind::None,
                [](void* self, const FieldValue&) {
                    return operation_detail::AnswerOf<R>(
                        [self] { return (static_cast<C*>(self)->*Function)(); });
                },
                returns};
    } else {
        return {name, Sig::kArg,
                [](void* self, const FieldValue& arg) {
                    std::remove_cvref_t<typename Sig::Arg> converted{};
                    if (!operation_detail::Convert<typename Sig::Arg>(arg, converted)) {
                        return OperationAnswer::ArgumentMisfit();
                    }
                    return operation_detail::AnswerOf<R>([self, &converted] {
                        return (static_cast<C*>(self)->*Function)(converted);
                    });
                },
                returns};
    }
}

}  // namespace longshot
