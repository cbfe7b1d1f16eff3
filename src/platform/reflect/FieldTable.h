#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform//Result.h"
#include "platform/Status.h"
#include "platform/reflect/FieldValue.h"
#include "platform/reflect/NamedTable.h"
#include "platform/scene/Ref.h"

namespace longshot {

class Component;
class FieldTable;

// How the generic readers and writers walk and grow a list field whose elements are records.
struct RecordList {
    const FieldTable& (*element)();
    std::size_t (*size)(const void* owner);
    const void* (*at)(const void* owner, std::size_t index);
    void* (*append)(void* owner);  // a default record at the end
    void (*clear)(void* owner);
    void* (*mutableAt)(void* owner, std::size_t index);
};

// How templates fill a list field whose elements are references: append one per referenced
// object (false when the object lacks the component the element type names).
struct RefList {
    bool (*append)(void* owner, GameObject* object);
    void (*clear)(void* owner);
};

// One public field of a record or component: its name, kind and how to read and write it.
// Writes go through the class's property where it has one, so they have their effects.
struct Field {
    std::string_view name;
    FieldKind kind;
    FieldValue (*get)(const void* owner);
    bool (*set)(void* owner, const FieldValue& value);  // null for read-only fields
    const FieldTable& (*nested)() = nullptr;            // Record fields
    void* (*recordOf)(void* owner) = nullptr;           // Record fields
    std::span<const std::string_view> (*enumNames)() = nullptr;
    const RecordList* records = nullptr;  // List fields whose elements are records
    const RefList* refs = nullptr;        // List fields whose elements are references
    // The text form of a list or map field, its elements up to a bound; null for other kinds.
    std::string (*elementsText)(const void* owner) = nullptr;
    // Where the field lives in JSON when not under its own name: a dotted path of members
    // ("Rewards.First"), read and written there only.
    std::string_view jsonPath = {};

    std::span<const std::string_view> EnumNames() const {
        return enumNames != nullptr ? enumNames() : std::span<const std::string_view>{};
    }
    std::string_view JsonPath() const { return jsonPath.empty() ? name : jsonPath; }
};

// The fields of one class, written once next to it; a derived class chains to its base's table.
class FieldTable : public NamedTable<Field, FieldTable> {
  public:
    using NamedTable::NamedTable;
};

// A field reached through a dotted path ("SelectedWeapon.Damage"), with the record that owns it.
struct FieldSlot {
    const Field* field = nullptr;
    void* owner = nullptr;
};

// Refused, with why, when a step of the path names no field or a field that is not a record.
[[nodiscard]] Result<FieldSlot> ResolveFieldPath(const FieldTable& table, void* owner,
                                                 std::string_view path);

// "{Name=AWM, Damage=10}" — used when a whole record is read as text. Its list and map fields
// print their size only, so a record with long lists stays one short line.
std::string FormatRecord(const FieldTable& table, const void* owner);

// The text form of a field's current value; records print all their fields, lists and maps
// their first kMaxListedElements elements ("[a, b, … 17 more]"), then how many more there are.
// Elements print as records do inside: lists and maps within them print their size.
std::string FormatField(const Field& field, const void* owner);

inline constexpr std::size_t kMaxListedElements = 8;

// Reads text into a field; refused, with why, when the field is read-only or the text does not
// spell a value that fits.
[[nodiscard]] Status SetFieldFromText(const Field& field, void* owner, std::string_view text);

// Enumerations may name their values for the text forms by declaring, next to the enum,
// `std::span<const std::string_view> EnumNames(E)` (found by argument-dependent lookup).
template <typename E>
std::span<const std::string_view> EnumNamesOf() {
    if constexpr (requires { EnumNames(E{}); }) {
        return EnumNames(E{});
    } else {
        return {};
    }
}

namespace field_detail {

template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <typename T>
struct IsMap : std::false_type {};
template <typename K, typename V, typename C, typename A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <typename K, typename V, typename H, typename E, typename A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

template <typename T>
concept HasFieldTable = requires {
    { T::Fields() } -> std::same_as<const FieldTable&>;
};

template <typename M>
constexpr FieldKind KindOf() {
    if constexpr (std::is_same_v<M, bool>) {
        return FieldKind::Bool;
    } else if constexpr (std::is_same_v<M, int>) {
        return FieldKind::Int;
    } else if constexpr (std::is_same_v<M, float>) {
        return FieldKind::Float;
    } else if constexpr (std::is_same_v<M, std::string>) {
        return FieldKind::Text;
    } else if constexpr (std::is_enum_v<M>) {
        return FieldKind::Enum;
    } else if constexpr (std::is_same_v<M, glm::vec2>) {
        return FieldKind::Vec2;
    } else if constexpr (std::is_same_v<M, glm::vec3>) {
        return FieldKind::Vec3;
    } else if constexpr (std::is_same_v<M, glm::vec4>) {
        return FieldKind::Color;
    } else if constexpr (IsRef<M>::value) {
        if constexpr (std::is_same_v<typename IsRef<M>::Target, GameObject>) {
            return FieldKind::ObjectRef;
        } else {
            return FieldKind::ComponentRef;
        }
    } else if constexpr (IsVector<M>::value) {
        return FieldKind::List;
    } else if constexpr (IsMap<M>::value) {
        return FieldKind::Map;
    } else if constexpr (HasFieldTable<M>) {
        return FieldKind::Record;
    } else {
        static_assert(sizeof(M) == 0, "this member type has no field kind");
    }
}

template <typename M>
FieldValue ToValue(const M& member) {
    constexpr FieldKind kind = KindOf<M>();
    if constexpr (kind == FieldKind::Bool || kind == FieldKind::Text || kind == FieldKind::Vec2 ||
                  kind == FieldKind::Vec3 || kind == FieldKind::Color) {
        return FieldValue{member};
    } else if constexpr (kind == FieldKind::Int || kind == FieldKind::Enum) {
        return FieldValue{static_cast<std::int64_t>(member)};
    } else if constexpr (kind == FieldKind::Float) {
        return FieldValue{static_cast<double>(member)};
    } else if constexpr (kind == FieldKind::ObjectRef) {
        return FieldValue{member.get()};
    } else if constexpr (kind == FieldKind::ComponentRef) {
        auto* target = member.get();
        return FieldValue{target != nullptr ? &target->gameObject() : nullptr};
    } else if constexpr (kind == FieldKind::List || kind == FieldKind::Map) {
        return FieldValue{static_cast<std::int64_t>(member.size())};
    } else {
        return FieldValue{};
    }
}

// Finite and within float range: converting anything else to float is undefined.
inline bool FitsFloat(double value) {
    return value >= -std::numeric_limits<float>::max() &&
           value <= std::numeric_limits<float>::max();
}

inline bool FitsInt32(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max();
}

// Converts a value for a member of type M; false when it does not fit.
template <typename M>
bool FromValue(const FieldValue& value, M& out) {
    constexpr FieldKind kind = KindOf<M>();
    if constexpr (kind == FieldKind::Int) {
        const auto* number = std::get_if<std::int64_t>(&value);
        if (number == nullptr || !FitsInt32(*number)) {
            return false;
        }
        out = static_cast<M>(*number);
        return true;
    } else if constexpr (kind == FieldKind::Enum) {
        const auto* number = std::get_if<std::int64_t>(&value);
        const auto names = EnumNamesOf<M>();
        if (number == nullptr || !FitsInt32(*number) ||
            (!names.empty() &&
             (*number < 0 || static_cast<std::size_t>(*number) >= names.size()))) {
            return false;
        }
        out = static_cast<M>(*number);
        return true;
    } else if constexpr (kind == FieldKind::Float) {
        if (const auto* number = std::get_if<double>(&value)) {
            if (!FitsFloat(*number)) {
                return false;
            }
            out = static_cast<M>(*number);
            return true;
        }
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            out = static_cast<M>(*number);
            return true;
        }
        return false;
    } else if constexpr (kind == FieldKind::Bool || kind == FieldKind::Text ||
                         kind == FieldKind::Vec2 || kind == FieldKind::Vec3 ||
                         kind == FieldKind::Color) {
        if (const auto* held = std::get_if<M>(&value)) {
            out = *held;
            return true;
        }
        return false;
    } else if constexpr (kind == FieldKind::ObjectRef || kind == FieldKind::ComponentRef) {
        if (std::holds_alternative<std::monostate>(value)) {
            out.reset();
            return true;
        }
        const auto* object = std::get_if<GameObject*>(&value);
        if (object == nullptr || *object == nullptr) {
            out.reset();
            return object != nullptr;
        }
        // Dependent on M, so GameObject need only be complete where the field is made.
        using Object = std::conditional_t<sizeof(M) != 0, GameObject, void>;
        Object* holder = *object;
        if constexpr (kind == FieldKind::ObjectRef) {
            out = holder->ref();
            return true;
        } else {
            auto* target = holder->template GetComponent<typename IsRef<M>::Target>();
            if (target == nullptr) {
                return false;
            }
            out = M(target, target->lifeToken());
            return true;
        }
    } else {
        return false;
    }
}

template <typename T>
std::string ElementText(const T& element);

// "[a, b, c, … 17 more]" or "{k: v, … 2 more}".
template <typename Container>
std::string ElementsText(const Container& elements) {
    constexpr bool kIsMap = IsMap<Container>::value;
    std::string text = kIsMap ? "{" : "[";
    std::size_t listed = 0;
    for (const auto& element : elements) {
        if (listed == kMaxListedElements) {
            break;
        }
        text += listed == 0 ? "" : ", ";
        if constexpr (kIsMap) {
            text += ElementText(element.first) + ": " + ElementText(element.second);
        } else {
            text += ElementText(element);
        }
        ++listed;
    }
    if (elements.size() > listed) {
        text += (listed == 0 ? "… " : ", … ") + std::to_string(elements.size() - listed) + " more";
    }
    return text + (kIsMap ? "}" : "]");
}

template <typename T>
std::string ElementText(const T& element) {
    constexpr FieldKind kind = KindOf<T>();
    if constexpr (kind == FieldKind::List || kind == FieldKind::Map) {
        return std::to_string(element.size());
    } else if constexpr (kind == FieldKind::Record) {
        return FormatRecord(T::Fields(), &element);
    } else if constexpr (kind == FieldKind::Enum) {
        return FormatFieldValue(ToValue(element), kind, EnumNamesOf<T>());
    } else {
        return FormatFieldValue(ToValue(element), kind);
    }
}

template <typename T>
struct MemberTraits;
template <typename C, typename M>
struct MemberTraits<M C::*> {
    using Class = C;
    using Member = M;
};

template <typename T>
struct GetterTraits;
template <typename C, typename R>
struct GetterTraits<R (C::*)() const> {
    using Class = C;
    using Result = std::remove_cvref_t<R>;
};
template <typename C, typename R>
struct GetterTraits<R (C::*)() const noexcept> {
    using Class = C;
    using Result = std::remove_cvref_t<R>;
};

template <typename T>
struct SetterTraits;
template <typename C, typename R, typename A>
struct SetterTraits<R (C::*)(A)> {
    using Class = C;
    using Arg = std::remove_cvref_t<A>;
};

template <auto Member>
struct RecordListOf {
    using C = typename MemberTraits<decltype(Member)>::Class;
    using Element = typename MemberTraits<decltype(Member)>::Member::value_type;

    static constexpr RecordList kList{
        &Element::Fields,
        [](const void* owner) { return (static_cast<const C*>(owner)->*Member).size(); },
        [](const void* owner, std::size_t index) -> const void* {
            return &(static_cast<const C*>(owner)->*Member)[index];
        },
        [](void* owner) -> void* { return &(static_cast<C*>(owner)->*Member).emplace_back(); },
        [](void* owner) { (static_cast<C*>(owner)->*Member).clear(); },
        [](void* owner, std::size_t index) -> void* {
            return &(static_cast<C*>(owner)->*Member)[index];
        },
    };
};

template <auto Member>
struct RefListOf {
    using C = typename MemberTraits<decltype(Member)>::Class;
    using Element = typename MemberTraits<decltype(Member)>::Member::value_type;

    static constexpr RefList kList{
        [](void* owner, GameObject* object) {
            Element element;
            if (!FromValue(FieldValue{object}, element)) {
                return false;
            }
            (static_cast<C*>(owner)->*Member).push_back(std::move(element));
            return true;
        },
        [](void* owner) { (static_cast<C*>(owner)->*Member).clear(); },
    };
};

}  // namespace field_detail

// A field read and written straight through a data member.
template <auto Member>
constexpr Field MakeField(std::string_view name) {
    using Traits = field_detail::MemberTraits<decltype(Member)>;
    using C = typename Traits::Class;
    using M = typename Traits::Member;
    constexpr FieldKind kind = field_detail::KindOf<M>();
    Field field{name, kind,
                [](const void* owner) {
                    return field_detail::ToValue(static_cast<const C*>(owner)->*Member);
                },
                nullptr};
    if constexpr (kind != FieldKind::Record && kind != FieldKind::List && kind != FieldKind::Map) {
        field.set = [](void* owner, const FieldValue& value) {
            return field_detail::FromValue(value, static_cast<C*>(owner)->*Member);
        };
    }
    if constexpr (kind == FieldKind::Record) {
        field.nested = &M::Fields;
        field.recordOf = [](void* owner) -> void* { return &(static_cast<C*>(owner)->*Member); };
    }
    if constexpr (kind == FieldKind::Enum) {
        field.enumNames = &EnumNamesOf<M>;
    }
    if constexpr (kind == FieldKind::List) {
        if constexpr (field_detail::HasFieldTable<typename M::value_type>) {
            field.records = &field_detail::RecordListOf<Member>::kList;
        } else if constexpr (field_detail::IsRef<typename M::value_type>::value) {
            field.refs = &field_detail::RefListOf<Member>::kList;
        }
    }
    if constexpr (kind == FieldKind::List || kind == FieldKind::Map) {
        field.elementsText = [](const void* owner) {
            return field_detail::ElementsText(static_cast<const C*>(owner)->*Member);
        };
    }
    return field;
}

// The same field, kept in JSON at `jsonPath` instead of under its name.
constexpr Field StoredAt(Field field, std::string_view jsonPath) {
    field.jsonPath = jsonPath;
    return field;
}

// A field read through a getter and written through a setter, so a write has its effects.
template <auto Getter, auto Setter>
constexpr Field MakeProperty(std::string_view name) {
    using C = typename field_detail::GetterTraits<decltype(Getter)>::Class;
    using R = typename field_detail::GetterTraits<decltype(Getter)>::Result;
    using A = typename field_detail::SetterTraits<decltype(Setter)>::Arg;
    static_assert(std::is_same_v<R, A>, "getter and setter must agree on the type");
    constexpr FieldKind kind = field_detail::KindOf<R>();
    Field field{name, kind,
                [](const void* owner) {
                    return field_detail::ToValue((static_cast<const C*>(owner)->*Getter)());
                },
                [](void* owner, const FieldValue& value) {
                    R converted{};
                    if (!field_detail::FromValue(value, converted)) {
                        return false;
                    }
                    (static_cast<C*>(owner)->*Setter)(std::move(converted));
                    return true;
                }};
    if constexpr (kind == FieldKind::Enum) {
        field.enumNames = &EnumNamesOf<R>;
    }
    return field;
}

// A field that can only be read.
template <auto Getter>
constexpr Field MakeReadOnly(std::string_view name) {
    using C = typename field_detail::GetterTraits<decltype(Getter)>::Class;
    using R = typename field_detail::GetterTraits<decltype(Getter)>::Result;
    constexpr FieldKind kind = field_detail::KindOf<R>();
    Field field{name, kind,
                [](const void* owner) {
                    return field_detail::ToValue((static_cast<const C*>(owner)->*Getter)());
                },
                nullptr};
    if constexpr (kind == FieldKind::Enum) {
        field.enumNames = &EnumNamesOf<R>;
    }
    if constexpr (kind == FieldKind::List || kind == FieldKind::Map) {
        field.elementsText = [](const void* owner) {
            return field_detail::ElementsText((static_cast<const C*>(owner)->*Getter)());
        };
    }
    return field;
}

}  // namespace longshot
