#include "app/FieldCommands.h"

#include <string>
#include <string_view>
#include <variant>

#include "app/CommandTable.h"
#include "app/DriverCommand.h"
#include "app/DriverContext.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"

namespace longshot {
namespace {

// The object's own fields and its transform's are reached like components' fields, but they
// are not components and have no operations.
constexpr std::string_view kObjectFields = "GameObject";
constexpr std::string_view kTransformFields = "Transform";

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

struct FieldHost {
    const FieldTable* table;
    void* owner;
};

// The object named by the command's first argument, or why there is none.
std::variant<GameObject*, std::string> ObjectOf(const DriverContext& context,
                                                const DriverCommand& command) {
    GameObject* object = context.FindObject(command.arg(0));
    if (object == nullptr) {
        return "no object named " + Quoted(command.arg(0));
    }
    return object;
}

std::variant<FieldHost, std::string> HostOf(GameObject& object, std::string_view component) {
    if (component == kObjectFields) {
        return FieldHost{&GameObject::Fields(), &object};
    }
    if (component == kTransformFields) {
        return FieldHost{&Transform::Fields(), &object.transform()};
    }
    Component* found = object.FindComponent(component);
    if (found == nullptr) {
        return Quoted(object.name()) + " has no component " + Quoted(component);
    }
    // Field accessors take the component as its own class; components derive from Component
    // alone, so the addresses agree.
    return FieldHost{found->type().fields, found};
}

// The field a get or set command names, or why it names none.
std::variant<FieldSlot, std::string> SlotOf(const DriverContext& context,
                                            const DriverCommand& command) {
    auto object = ObjectOf(context, command);
    if (auto* error = std::get_if<std::string>(&object)) {
        return *error;
    }
    auto host = HostOf(*std::get<GameObject*>(object), command.arg(1));
    if (auto* error = std::get_if<std::string>(&host)) {
        return *error;
    }
    const auto& [table, owner] = std::get<FieldHost>(host);
    const auto slot = ResolveFieldPath(*table, owner, command.arg(2));
    if (!slot) {
        return command.arg(1) + ": " + slot.why();
    }
    return *slot;
}

bool IsReference(FieldKind kind) {
    return kind == FieldKind::ObjectRef || kind == FieldKind::ComponentRef;
}

// References are written from the name of the object they point to, or "null".
std::string SetReference(const DriverContext& context, const FieldSlot& slot,
                         const std::string& value) {
    if (slot.field->set == nullptr) {
        return "field " + Quoted(slot.field->name) + " is read-only";
    }
    GameObject* target = nullptr;
    if (value != "null") {
        target = context.FindObject(value);
        if (target == nullptr) {
            return "no object named " + Quoted(value);
        }
    }
    if (!slot.field->set(slot.owner, FieldValue{target})) {
        return Quoted(value) + " does not fit field " + Quoted(slot.field->name);
    }
    return {};
}

CommandAnswer GetField(DriverContext& context, const DriverCommand& command) {
    auto slot = SlotOf(context, command);
    if (auto* error = std::get_if<std::string>(&slot)) {
        return CommandAnswer::Failed(*error);
    }
    const FieldSlot& field = std::get<FieldSlot>(slot);
    return CommandAnswer::Value(FormatField(*field.field, field.owner));
}

CommandAnswer SetField(DriverContext& context, const DriverCommand& command) {
    auto slot = SlotOf(context, command);
    if (auto* error = std::get_if<std::string>(&slot)) {
        return CommandAnswer::Failed(*error);
    }
    const FieldSlot& field = std::get<FieldSlot>(slot);
    const std::string value = command.RestFrom(3);
    const std::string error = IsReference(field.field->kind)
                                  ? SetReference(context, field, value)
                                  : SetFieldFromText(*field.field, field.owner, value).why();
    if (!error.empty()) {
        return CommandAnswer::Failed(error);
    }
    return CommandAnswer::Value(FormatField(*field.field, field.owner));
}

CommandAnswer CallOperation(DriverContext& context, const DriverCommand& command) {
    auto object = ObjectOf(context, command);
    if (auto* error = std::get_if<std::string>(&object)) {
        return CommandAnswer::Failed(*error);
    }
    const std::string& typeName = command.arg(1);
    const std::string& operationName = command.arg(2);
    if (typeName == kObjectFields || typeName == kTransformFields) {
        return CommandAnswer::Failed(typeName + " is not a component and has no operations");
    }
    Component* component = std::get<GameObject*>(object)->FindComponent(typeName);
    if (component == nullptr) {
        return CommandAnswer::Failed(Quoted(command.arg(0)) + " has no component " +
                                     Quoted(typeName));
    }
    const Operation* operation = component->type().operations->Find(operationName);
    const std::string called = typeName + "." + operationName;
    if (operation == nullptr) {
        return CommandAnswer::Failed(typeName + " has no operation " + Quoted(operationName));
    }
    const bool hasArgument = command.argCount() > 3;
    if (operation->arg == ArgKind::None && hasArgument) {
        return CommandAnswer::Failed(called + " takes no argument");
    }
    if (operation->arg != ArgKind::None && !hasArgument) {
        return CommandAnswer::Failed(called + " needs an argument (" +
                                     std::string(ToString(operation->arg)) + ")");
    }
    const std::string text = command.RestFrom(3);
    const auto argument = ParseArgument(text, operation->arg);
    if (!argument) {
        return CommandAnswer::Failed(Quoted(text) + " is not a valid " +
                                     std::string(ToString(operation->arg)));
    }
    if (!operation->call(component, *argument)) {
        return CommandAnswer::Failed(called + " refused the argument " + Quoted(text));
    }
    return CommandAnswer::Done("called " + called);
}

}  // namespace

void RegisterFieldCommands(CommandTable& table) {
    table.Register({"get", "NAME COMPONENT FIELD", 3, 3, &GetField});
    table.Register({"set", "NAME COMPONENT FIELD VALUE", 4, CommandEntry::kRestOfLine, &SetField});
    table.Register(
        {"call", "NAME COMPONENT OPERATION [ARG]", 3, CommandEntry::kRestOfLine, &CallOperation});
}

}  // namespace longshot
