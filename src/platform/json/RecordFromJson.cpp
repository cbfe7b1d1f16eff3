/*
 * Copies the matching members of a JSON tree into a record's memory, driven by a field table. Both
 * entry points build a short-lived RecordFiller around the caller's problem list. Fill looks up
 * the member for each field, FillField picks a route by kind, and nested records and list elements
 * come back into Fill with a longer path. Plain values first become a FieldValue, which the
 * field's setter may still refuse. A bad member does not end the walk: it is reported under its
 * path and the next field is tried.
 */
#include "platform/json/RecordFromJson.h"

#include <algorithm>

#include <optional>

#include "platform/reflect/FieldValue.h"

namespace longshot {
namespace {

// Limit handed to WriteShort for scalars; objects and arrays are described by kind and never reach
// it.
constexpr std::size_t kMaxShownValue = 60;

// The value as the writer would put it, cut short so a huge member cannot flood the log.
std::string Describe(const JsonNode& value) {
    if (value.IsObject()) {
        return "an object";
    }
    if (value.IsArray()) {
        return "an array of " + std::to_string(value.Count());
    }
    return value.WriteShort(kMaxShownValue);
}

template <typename Vec>
std::optional<FieldValue> ReadVector(const JsonNode& value) {
    // The count must match exactly, so nothing is padded or cut: [1, 2, 3] is refused for a Color,
    // which is read as four components.
    if (!value.IsArray() || value.Count() != static_cast<std::size_t>(Vec::length())) {
        return std::nullopt;
    }
    Vec vec{};
    for (int i = 0; i < Vec::length(); ++i) {
        // Components gather in a local vector, so one unreadable number discards them all and the
        // field is never half written.
        auto component = value[static_cast<std::size_t>(i)].AsFloat();
        if (!component) {
            return std::nullopt;
        }
        vec[i] = *component;
    }
    return FieldValue{vec};
}

// Lifts an optional bool or string into an optional FieldValue, keeping "could not be read" apart
// from false or an empty string.
template <typename T>
std::optional<FieldValue> Wrap(const std::optional<T>& read) {
    if (!read) {
        return std::nullopt;
    }
    return FieldValue{*read};
}

// What the member spells for a field of this kind; nothing when it spells no such value.
// Content may name an enumeration's value ("Box") where it has names.
std::optional<FieldValue> EnumByName(const Field& field, const JsonNode& value) {
    const auto text = value.AsString();
    if (!text) {
        return std::nullopt;
    }
    const auto names = field.EnumNames();
    // The position in the name list becomes the stored integer: with names Sphere, Box, the text
    // "Box" gives 1. The names must therefore stand in value order, starting from 0. A field
    // without names finds nothing here.
    const auto found = std::find(names.begin(), names.end(), *text);
    if (found == names.end()) {
        return std::nullopt;
    }
    return FieldValue{static_cast<std::int64_t>(found - names.begin())};
}

// Converts by kind alone. It has no access to the field, so an enumeration's names cannot be tried
// here; FillField does that after this returns nothing.
std::optional<FieldValue> ReadValue(FieldKind kind, const JsonNode& value) {
    switch (kind) {
        case FieldKind::Int:
        case FieldKind::Enum:
            if (auto number = value.AsInt()) {
                // FieldValue carries integers as 64-bit and fractions as double, so the cast names
                // the exact alternative that setters expect.
                return FieldValue{static_cast<std::int64_t>(*number)};
            }
            return std::nullopt;
        case FieldKind::Float:
            if (auto number = value.AsFloat()) {
                return FieldValue{static_cast<double>(*number)};
            }
            return std::nullopt;
        case FieldKind::Bool:
            return Wrap(value.AsBool());
        case FieldKind::Text:
            return Wrap(value.AsString());
        case FieldKind::Vec2:
            return ReadVector<glm::vec2>(value);
        case FieldKind::Vec3:
            return ReadVector<glm::vec3>(value);
        case FieldKind::Color:
            return ReadVector<glm::vec4>(value);
        // Records and lists are handled in FillField before this is called, and IsFilled has
        // already turned away maps and references.
        case FieldKind::Record:
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
        case FieldKind::List:
        case FieldKind::Map:
            return std::nullopt;
    }
    return std::nullopt;
}

// Fill asks this before looking for a member, so a kind that cannot be filled is skipped without a
// problem line even when the JSON has a value for it.
bool IsFilled(const Field& field) {
    switch (field.kind) {
        case FieldKind::List:
            // FillField dereferences records without a check of its own and relies on this one.
            return field.records != nullptr;
        case FieldKind::Map:
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            return false;
        default:
            return true;
    }
}

// The member at a dotted path, or nothing when a step of it is absent.
std::optional<JsonNode> MemberAt(const JsonNode& object, std::string_view path) {
    JsonNode member = object;
    while (true) {
        // Without a dot, find gives npos and substr takes all that is left, so the last step needs
        // no special case. For "a.b" the first round steps into "a" and the second returns "b".
        const auto dot = path.find('.');
        const auto key = path.substr(0, dot);
        // Asking first separates an absent member, which Fill passes over in silence, from one
        // that is present but unreadable, which gets reported.
        if (!member.Has(key)) {
            return std::nullopt;
        }
        member = member[key];
        if (dot == std::string_view::npos) {
            return member;
        }
        path.remove_prefix(dot + 1);
    }
}

class RecordFiller {
  public:
    explicit RecordFiller(std::vector<std::string>* problems) : problems_(problems) {}

    void Fill(const FieldTable& table, void* record, const JsonNode& object,
              const std::string& path) {
        if (!object.IsObject()) {
            // The path is empty only for a record passed in at the top, which has no name to
            // report.
            Report((path.empty() ? "record" : path) + ": " + Describe(object) +
                   " is not an object");
            return;
        }
        for (const Field* field : table.All()) {
            if (!IsFilled(*field)) {
                continue;
            }
            const auto member = MemberAt(object, field->JsonPath());
            if (!member) {
                continue;
            }
            const std::string name(field->JsonPath());
            // Paths grow as the walk descends: a field Id inside the third element of Items is
            // reported as "Items[2].Id".
            FillField(*field, record, *member, path.empty() ? name : path + "." + name);
        }
    }

    // Every element takes its place, one that is not an object as a default record, so
    // positions stay those of the file.
    void FillElements(const FieldTable& table, const JsonNode& array,
                      const std::function<void*()>& append, const std::string& name) {
        if (!array.IsArray()) {
            Report((name.empty() ? "list" : name) + ": " + Describe(array) + " is not a list");
            return;
        }
        for (std::size_t i = 0; i < array.Count(); ++i) {
            // The pointer from append is used only during this Fill call, so a container that
            // moves its earlier records as it grows does no harm.
            Fill(table, append(), array[i], name + "[" + std::to_string(i) + "]");
        }
    }

  private:
    void FillField(const Field& field, void* record, const JsonNode& member,
                   const std::string& name) {
        // Records and lists are filled in place through their own accessors, so both must branch
        // off before the setter check below.
        if (field.kind == FieldKind::Record) {
            // Records behind a property have no place to fill in.
            if (field.nested != nullptr && field.recordOf != nullptr) {
                Fill(field.nested(), field.recordOf(record), member, name);
            }
            return;
        }
        if (field.kind == FieldKind::List) {
            FillList(*field.records, record, member, name);
            return;
        }
        if (field.set == nullptr) {
            Report(name + ": read-only, " + Describe(member) + " ignored");
            return;
        }
        auto value = ReadValue(field.kind, member);
        // The number is tried first and the names only when that fails.
        if (!value && field.kind == FieldKind::Enum) {
            value = EnumByName(field, member);
        }
        if (!value) {
            Report(name + ": " + Describe(member) + " is not a valid " +
                   std::string(ToString(field.kind)));
        } else if (!field.set(record, *value)) {
            // Here the value had the right form for its kind, but the setter returned false.
            Report(name + ": " + Describe(member) + " does not fit");
        }
    }

    // A member that is not an array leaves the list as it was.
    void FillList(const RecordList& list, void* record, const JsonNode& member,
                  const std::string& name) {
        // FillElements makes the same check, but by then the list would already have been cleared.
        if (!member.IsArray()) {
            Report(name + ": " + Describe(member) + " is not a list");
            return;
        }
        // Clearing first makes the array replace the list instead of extending it; an empty array
        // leaves an empty list.
        list.clear(record);
        FillElements(
            list.element(), member, [&list, record] { return list.append(record); }, name);
    }

    void Report(std::string problem) {
        if (problems_ != nullptr) {
            problems_->push_back(std::move(problem));
        }
    }

    // Borrowed from the caller and must outlive the filler; null drops the reports.
    std::vector<std::string>* problems_;
};

}  // namespace

void FillRecordFromJson(const FieldTable& table, void* record, const JsonNode& object,
                        std::vector<std::string>* problems) {
    RecordFiller(problems).Fill(table, record, object, "");
}

void FillRecordsFromJson(const FieldTable& table, const JsonNode& array,
                         const std::function<void*()>& append, std::vector<std::string>* problems) {
    RecordFiller(problems).FillElements(table, array, append, "");
}

}  // namespace longshot
