/*
 * Finds fields by dotted path and turns their values to and from text, using the accessors each
 * field carries. A resolved path gives a field together with the record that directly holds it,
 * which is the pair the formatting and setting functions take. Bad names and values come back as
 * refusals with a message.
 */
#include "platform/reflect/FieldTable.h"

#include "platform/scene/GameObject.h"

namespace longshot {

// For "pose.scale", "pose" is found first and must be a record; its address and table then replace
// the current ones and "scale" is looked up there. The slot therefore points at the nested record,
// not at the original owner.
Result<FieldSlot> ResolveFieldPath(const FieldTable& table, void* owner, std::string_view path) {
    const FieldTable* current = &table;
    void* record = owner;
    while (true) {
        const auto dot = path.find('.');
        const auto name = path.substr(0, dot);
        const Field* field = current->Find(name);
        if (field == nullptr) {
            return Refusal{"no field named \"" + std::string(name) + "\""};
        }
        if (dot == std::string_view::npos) {
            return FieldSlot{field, record};
        }
        if (field->kind != FieldKind::Record) {
            return Refusal{"field \"" + std::string(name) + "\" has no fields"};
        }
        record = field->recordOf(record);
        current = &field->nested();
        path.remove_prefix(dot + 1);
    }
}

namespace {

// Lists and maps as their size.
std::string FormatFieldBriefly(const Field& field, const void* owner) {
    if (field.kind == FieldKind::Record) {
        // Reading a record never writes it; the cast only reuses the shared accessor.
        return FormatRecord(field.nested(), field.recordOf(const_cast<void*>(owner)));
    }
    return FormatFieldValue(field.get(owner), field.kind, field.EnumNames());
}

}  // namespace

std::string FormatField(const Field& field, const void* owner) {
    // Elements are written out only for a field asked for directly; inside a record, FormatRecord
    // takes the brief form.
    if (field.elementsText != nullptr) {
        return field.elementsText(owner);
    }
    return FormatFieldBriefly(field, owner);
}

std::string FormatRecord(const FieldTable& table, const void* owner) {
    std::string text = "{";
    bool first = true;
    for (const Field* field : table.All()) {
        if (!first) {
            text += ", ";
        }
        first = false;
        text += std::string(field->name) + "=" + FormatFieldBriefly(*field, owner);
    }
    return text + "}";
}

Status SetFieldFromText(const Field& field, void* owner, std::string_view text) {
    if (field.set == nullptr) {
        return Refusal{"field \"" + std::string(field.name) + "\" is read-only"};
    }
    auto value = ParseFieldValue(text, field.kind, field.EnumNames());
    if (!value) {
        return Refusal{"\"" + std::string(text) + "\" is not a valid " +
                       std::string(ToString(field.kind))};
    }
    // Text can parse for its kind and still be refused by the field's own setter, hence a second
    // message.
    if (!field.set(owner, *value)) {
        return Refusal{"\"" + std::string(text) + "\" does not fit field \"" +
                       std::string(field.name) + "\""};
    }
    return Status::Ok();
}

}  // namespace longshot
