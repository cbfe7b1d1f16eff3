#pragma once

#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/reflect/FieldTable.h"

namespace longshot {

namespace field_detail {

template <typename T>
struct HolderGetterTraits;
template <typename H, typename R>
struct HolderGetterTraits<R (*)(const H&)> {
    using Holder = H;
    using Result = std::remove_cvref_t<R>;
};

template <typename T>
struct HolderSetterTraits;
template <typename H, typename A>
struct HolderSetterTraits<void (*)(H&, A)> {
    using Holder = H;
    using Arg = std::remove_cvref_t<A>;
};

}  // namespace field_detail

// A field of a class that keeps its values elsewhere, through static functions that take the
// store as their first argument: `int Score(const Store&)` and `void SetScore(Store&, int)`.
// The field's owner is the store.
template <auto Getter, auto Setter>
constexpr Field MakeHolderProperty(std::string_view name) {
    using H = typename field_detail::HolderGetterTraits<decltype(Getter)>::Holder;
    using R = typename field_detail::HolderGetterTraits<decltype(Getter)>::Result;
    using A = typename field_detail::HolderSetterTraits<decltype(Setter)>::Arg;
    static_assert(std::is_same_v<R, A>, "getter and setter must agree on the type");
    static_assert(
        std::is_same_v<H, typename field_detail::HolderSetterTraits<decltype(Setter)>::Holder>,
        "getter and setter must agree on the store");
    return Field{name, field_detail::KindOf<R>(),
                 [](const void* owner) {
                     return field_detail::ToValue(Getter(*static_cast<const H*>(owner)));
                 },
                 [](void* owner, const FieldValue& value) {
                     R converted{};
                     if (!field_detail::FromValue(value, converted)) {
                         return false;
                     }
                     Setter(*static_cast<H*>(owner), std::move(converted));
                     return true;
                 }};
}

}  // namespace longshot
