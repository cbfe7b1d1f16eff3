#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform//event/Event.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/NamedTable.h"

namespace longshot {

// Hears one raise of an event with its arguments as text, separated by spaces ("250"; empty
// for an event without arguments).
using EventTextListener = std::function<void(const std::string& arguments)>;

// One event a class lets tools listen to by name, such as the driver's watch.
struct WatchableEvent {
    std::string_view name;
    // The arguments' kinds as listings show them ("int", "enum, bool"; empty when it has none).
    std::string_view (*arguments)();
    Subscription (*subscribe)(void* owner, EventTextListener listener);
};

// The watchable events of one class, written once next to its fields; a derived class chains to
// its base's table.
class EventTable : public NamedTable<WatchableEvent, EventTable> {
  public:
    using NamedTable::NamedTable;
};

namespace event_detail {

template <typename T>
struct EventTraits;
template <typename C, typename... Args>
struct EventTraits<Event<Args...> C::*> {
    using Class = C;
    using EventType = Event<Args...>;
};

template <typename T>
constexpr std::string_view KindName() {
    using Plain = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<Plain, bool>) {
        return "bool";
    } else if constexpr (std::is_integral_v<Plain>) {
        return "int";
    } else if constexpr (std::is_floating_point_v<Plain>) {
        return "float";
    } else if constexpr (std::is_same_v<Plain, std::string> ||
                         std::is_same_v<Plain, std::string_view>) {
        return "text";
    } else if constexpr (std::is_enum_v<Plain>) {
        return "enum";
    } else {
        return "record";
    }
}

template <typename... Args>
std::string_view KindNames() {
    static const std::string joined = [] {
        std::string text;
        ((text += (text.empty() ? "" : ", ") + std::string(KindName<Args>())), ...);
        return text;
    }();
    return joined;
}

// Records print their Name when they have one (a city, a mission), else all their fields.
template <typename T>
std::string ArgumentText(const T& value) {
    using Plain = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<Plain, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_integral_v<Plain>) {
        return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<Plain>) {
        return FormatFieldValue(FieldValue{static_cast<double>(value)}, FieldKind::Float);
    } else if constexpr (std::is_same_v<Plain, std::string> ||
                         std::is_same_v<Plain, std::string_view>) {
        return std::string(value);
    } else if constexpr (std::is_enum_v<Plain>) {
        return FormatFieldValue(FieldValue{static_cast<std::int64_t>(value)}, FieldKind::Enum,
                                EnumNamesOf<Plain>());
    } else {
        const FieldTable& table = Plain::Fields();
        if (const Field* name = table.Find("Name"); name != nullptr) {
            return FormatField(*name, &value);
        }
        return FormatRecord(table, &value);
    }
}

template <typename... Args>
std::string ArgumentsText(const Args&... args) {
    std::string text;
    ((text += (text.empty() ? "" : " ") + ArgumentText(args)), ...);
    return text;
}

template <typename E>
struct Subscriber;
template <typename... Args>
struct Subscriber<Event<Args...>> {
    static Subscription To(Event<Args...>& event, EventTextListener listener) {
        return event.Subscribe(
            [listener = std::move(listener)](Args... args) { listener(ArgumentsText(args...)); });
    }
    static std::string_view Arguments() { return KindNames<Args...>(); }
};

}  // namespace event_detail

// The event member `Member` under `name`.
template <auto Member>
constexpr WatchableEvent MakeWatchable(std::string_view name) {
    using Traits = event_detail::EventTraits<decltype(Member)>;
    using C = typename Traits::Class;
    using Subscriber = event_detail::Subscriber<typename Traits::EventType>;
    return {name, &Subscriber::Arguments, [](void* owner, EventTextListener listener) {
                return Subscriber::To(static_cast<C*>(owner)->*Member, std::move(listener));
            }};
}

}  // namespace longshot
