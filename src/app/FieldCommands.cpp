#include "app/FieldCommands.h"

#include <string>
#include <string_view>

#include "app/CommandTable.h"
#include "app/DriverCommand.h"
#include "app/DriverContext.h"
#include "platform/Result.h"
#include "platform/Status.h"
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

struct FieldHost {
    const FieldTable* table;
    void* owner;
};

Result<Component*> ComponentOf(const GameObject& object, std::string_view typeName) {
    Component* found = object.FindComponent(typeName);
    if (found == nullptr) {
        return Refusal{CommandAnswer::Quoted(object.name()) + " has no component " +
                       CommandAnswer::Quoted(typeName)};
    }
    return found;
}

Result<FieldHost> HostOf(GameObject& object, std::string_view component) {
    if (component == kObjectFields) {
        return FieldHost{&GameObject::Fields(), &object};
    }
    if (component == kTransformFields) {
        return FieldHost{&Transform::Fields(), &object.transform()};
    }
    const Result<Component*> found = ComponentOf(object, component);
    if (!found) {
        return Refusal{found.why()};
    }
    // Field accessors take the component as its own class; components derive from Component
    // alone, so the addresses agree.
    return FieldHost{(*found)->type().fields, *found};
}

// The field a get or set command names.
Result<FieldSlot> SlotOf(const DriverContext& context, const DriverCommand& command) {
    const Result<GameObject*> object = context.RequireObject(command.arg(0));
    if (!object) {
        return Refusal{object.why()};
    }
    const Result<FieldHost> host = HostOf(**object, command.arg(1));
    if (!host) {
        return Refusal{host.why()};
    }
    Result<FieldSlot> slot = ResolveFieldPath(*host->table, host->owner, command.arg(2));
    if (!slot) {
        return Refusal{command.arg(1) + ": " + slot.why()};
    }
    return slot;
}

bool IsReference(FieldKind kind) {
    return kind == FieldKind::ObjectRef || kind == FieldKind::ComponentRef;
}

// References are written from the name of the object they point to, or "null".
Status SetReference(const DriverContext& context, const FieldSlot& slot, const std::string& value) {
    if (slot.field->set == nullptr) {
        return Refusal{"field " + CommandAnswer::Quoted(slot.field->name) + " is read-only"};
    }
    GameObject* target = nullptr;
    if (value != "null") {
        const Result<GameObject*> named = context.RequireObject(value);
        if (!named) {
            return Refusal{named.why()};
        }
        target = *named;
    }
    if (!slot.field->set(slot.owner, FieldValue{target})) {
        return Refusal{CommandAnswer::Quoted(value) + " does not fit field " +
                       CommandAnswer::Quoted(slot.field->name)};
    }
    return Status::Ok();
}

Status SetValue(const DriverContext& context, const FieldSlot& slot, const std::string& value) {
    if (IsReference(slot.field->kind)) {
        return SetReference(context, slot, value);
    }
    return SetFieldFromText(*slot.field, slot.owner, value);
}

CommandAnswer GetField(DriverContext& context, const DriverCommand& command) {
    const Result<FieldSlot> slot = SlotOf(context, command);
    if (!slot) {
        return CommandAnswer::Failed(slot.why());
    }
    return CommandAnswer::Value(FormatField(*slot->field, slot->owner));
}

CommandAnswer SetField(DriverContext& context, const DriverCommand& command) {
    const Result<FieldSlot> slot = SlotOf(context, command);
    if (!slot) {
        return CommandAnswer::Failed(slot.why());
    }
    if (const Status set = SetValue(context, *slot, command.RestFrom(3)); !set) {
        return CommandAnswer::Failed(set.why());
    }
    return CommandAnswer::Value(FormatField(*slot->field, slot->owner));
}

CommandAnswer CallOperation(DriverContext& context, const DriverCommand& command) {
    const Result<GameObject*> object = context.RequireObject(command.arg(0));
    if (!object) {
        return CommandAnswer::Failed(object.why());
    }
    const std::string& typeName = command.arg(1);
    const std::string& operationName = command.arg(2);
    if (typeName == kObjectFields || typeName == kTransformFields) {
        return CommandAnswer::Failed(typeName + " is not a component and has no operations");
    }
    const Result<Component*> component = ComponentOf(**object, typeName);
    if (!component) {
        return CommandAnswer::Failed(component.why());
    }
    const Operation* operation = (*component)->type().operations->Find(operationName);
    const std::string called = typeName + "." + operationName;
    if (operation == nullptr) {
        return CommandAnswer::Failed(typeName + " has no operation " +
                                     CommandAnswer::Quoted(operationName));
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
        return CommandAnswer::Failed(CommandAnswer::Quoted(text) + " is not a valid " +
                                     std::string(ToString(operation->arg)));
    }
    const OperationAnswer answer = operation->call(*component, *argument);
    if (!answer.argumentFit()) {
        return CommandAnswer::Failed(called + " refused the argument " +
                                     CommandAnswer::Quoted(text));
    }
    if (!answer.ok()) {
        return CommandAnswer::Failed(answer.why());
    }
    if (operation->returns != ArgKind::None) {
        return CommandAnswer::Value(FormatFieldValue(answer.value(), FieldKind::Text));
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
