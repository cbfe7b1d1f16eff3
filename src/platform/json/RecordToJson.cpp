/*
 * Builds a JSON tree from a record by asking each field in its table for a node and placing that
 * node at the field's path. Nested records and lists of records recurse through WriteRecordToJson,
 * while plain values pass through a visitor over FieldValue. A field that yields no node leaves no
 * member behind, so reading the tree back keeps whatever the target record already held there.
 */
#include "platform/json/RecordToJson.h"

#include <string_view>

#include "platform/reflect/FieldValue.h"

namespace longshot {
namespace {

// Writes one number per component in index order, which gives the exact length ReadVector insists
// on.
template <typename Vec>
JsonNode VectorNode(const Vec& vec) {
    JsonNode array = JsonNode::MakeArray();
    for (int i = 0; i < Vec::length(); ++i) {
        array.Add(JsonNode(vec[i]));
    }
    return array;
}

// The node of a plain value; nothing for values the reader would not take back.
std::optional<JsonNode> ValueNode(const FieldValue& value) {
    struct Visitor {
        std::optional<JsonNode> operator()(std::monostate) const { return std::nullopt; }
        std::optional<JsonNode> operator()(std::int64_t number) const {
            // The check comes before the narrowing cast, so a number that fails it leaves the
            // field out instead of appearing as a different number. The double case below follows
            // the same rule.
            if (!field_detail::FitsInt32(number)) {
                return std::nullopt;
            }
            return JsonNode(static_cast<int>(number));
        }
        std::optional<JsonNode> operator()(double number) const {
            if (!field_detail::FitsFloat(number)) {
                return std::nullopt;
            }
            return JsonNode(static_cast<float>(number));
        }
        std::optional<JsonNode> operator()(bool flag) const { return JsonNode(flag); }
        std::optional<JsonNode> operator()(const std::string& text) const { return JsonNode(text); }
        std::optional<JsonNode> operator()(const glm::vec2& vec) const { return VectorNode(vec); }
        std::optional<JsonNode> operator()(const glm::vec3& vec) const { return VectorNode(vec); }
        std::optional<JsonNode> operator()(const glm::vec4& vec) const { return VectorNode(vec); }
        std::optional<JsonNode> operator()(GameObject*) const { return std::nullopt; }
    };
    return std::visit(Visitor{}, value);
}

// An empty list still gives an empty array, not an absent member, so reading it back empties the
// target list.
JsonNode ListNode(const RecordList& list, const void* record) {
    JsonNode array = JsonNode::MakeArray();
    for (std::size_t i = 0; i < list.size(record); ++i) {
        array.Add(WriteRecordToJson(list.element(), list.at(record, i)));
    }
    return array;
}

std::optional<JsonNode> FieldNode(const Field& field, const void* record) {
    switch (field.kind) {
        case FieldKind::Record:
            if (field.nested == nullptr || field.recordOf == nullptr) {
                return std::nullopt;
            }
            // Reading a record never writes it; the cast only reuses the shared accessor.
            return WriteRecordToJson(field.nested(), field.recordOf(const_cast<void*>(record)));
        case FieldKind::List:
            if (field.records == nullptr) {
                return std::nullopt;
            }
            return ListNode(*field.records, record);
        case FieldKind::Map:
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            return std::nullopt;
        default:
            if (field.set == nullptr) {
                return std::nullopt;  // read-only: the reader would refuse it
            }
            return ValueNode(field.get(record));
    }
}

// Sets value at a dotted path, making the objects on the way.
void SetAt(JsonNode& object, std::string_view path, const JsonNode& value) {
    const auto dot = path.find('.');
    if (dot == std::string_view::npos) {
        object.Set(path, value);
        return;
    }
    const auto key = path.substr(0, dot);
    // An object already at this key is kept, so fields at "a.b" and "a.c" share one "a". Anything
    // else found there is replaced by a new object.
    if (!object[key].IsObject()) {
        object.Set(key, JsonNode::MakeObject());
    }
    // The inner node is never stored back, so this step depends on it referring to the same data
    // as the member inside object.
    JsonNode inner = object[key];
    SetAt(inner, path.substr(dot + 1), value);
}

}  // namespace

JsonNode WriteRecordToJson(const FieldTable& table, const void* record) {
    JsonNode object = JsonNode::MakeObject();
    for (const Field* field : table.All()) {
        if (auto node = FieldNode(*field, record)) {
            SetAt(object, field->JsonPath(), *node);
        }
    }
    return object;
}

}  // namespace longshot
