/*
 * Reads and writes fields and calls operations by name, as typed driver commands. A handler
 * resolves its first words to an object or static holder, then to a field table with its owner,
 * and then to a field or operation; a failure at any step travels up as a refusal and becomes the
 * command's failed answer. The handlers share no state of their own, and RegisterFieldCommands
 * puts them in the command table.
 */
#include "app/FieldCommands.h"

#include <string>
#include <string_view>

#include "app/CommandTable.h"
#include "app/DriverCommand.h"
#include "app/DriverContext.h"
#include "mission/GlobalValue.h"
#include "platform/Result.h"
#include "platform/Status.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"

namespace longshot {
namespace {

// The object's own fields and its transform's are reached like components' fields, but they
// are not components and have no operations.
constexpr std::string_view kObjectFields = "GameObject";
constexpr std::string_view kTransformFields = "Transform";

// In place of an object's name, "-" names what belongs to no object: the static holders of
// saved values, reached by their class name in place of a component's.
constexpr std::string_view kNoObject = "-";

// A field table with the instance its accessors work on. The owner is untyped, so it must be of
// the class the table was made for. Both pointers are borrowed and meant to last no longer than
// one command.
struct FieldHost {
    const FieldTable* table;
    void* owner;
};

// Holds functions rather than pointers to the data, because the owner depends on which engine the
// command runs against.
struct StaticHolder {
    std::string_view name;
    const FieldTable& (*fields)();
    void* (*owner)(Engine& engine);
};

// GlobalValue's accessors get the engine's prefs as their owner, not a GlobalValue instance. A new
// holder needs a row here whose owner function returns what its field table expects.
constexpr StaticHolder kStaticHolders[] = {
    {"GlobalValue", &GlobalValue::Fields, [](Engine& engine) -> void* { return &engine.prefs(); }},
};

Result<FieldHost> StaticHostOf(Engine& engine, std::string_view name) {
    for (const StaticHolder& holder : kStaticHolders) {
        if (holder.name == name) {
            return FieldHost{&holder.fields(), holder.owner(engine)};
        }
    }
    return Refusal{"no static holder named " + CommandAnswer::Quoted(name)};
}

Result<Component*> ComponentOf(const GameObject& object, std::string_view typeName) {
    return DriverContext::RequireComponent(object, typeName);
}

// The two reserved names are tested before the component search, so a component type called
// "GameObject" or "Transform" could not be reached here.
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

// The fields the first two arguments, NAME COMPONENT, name.
Result<FieldHost> HostOf(const DriverContext& context, const DriverCommand& command) {
    // Tested before the object search, so "-" never reaches it as a name. Reading arg(0) and
    // arg(1) relies on the command having at least two arguments, as arg() throws for a missing
    // one.
    if (command.arg(0) == kNoObject) {
        return StaticHostOf(context.engine(), command.arg(1));
    }
    const Result<GameObject*> object = context.RequireObject(command.arg(0));
    if (!object) {
        return Refusal{object.why()};
    }
    return HostOf(**object, command.arg(1));
}

// The field a get or set command names.
Result<FieldSlot> SlotOf(const DriverContext& context, const DriverCommand& command) {
    const Result<FieldHost> host = HostOf(context, command);
    if (!host) {
        return Refusal{host.why()};
    }
    // The path may lead into a record, so later steps must use the slot's own field and owner, not
    // the host's.
    Result<FieldSlot> slot = ResolveFieldPath(*host->table, host->owner, command.arg(2));
    if (!slot) {
        // The component name goes in front, since the path's refusal is made without knowing it.
        return Refusal{command.arg(1) + ": " + slot.why()};
    }
    return slot;
}

// These kinds need a scene lookup to turn text into a value, so SetValue sends them to
// SetReference.
bool IsReference(FieldKind kind) {
    return kind == FieldKind::ObjectRef || kind == FieldKind::ComponentRef;
}

// References are written from the name of the object they point to, or "null".
Status SetReference(const DriverContext& context, const FieldSlot& slot, const std::string& value) {
    // Must come before the call through this pointer below, which would be a null call for a
    // read-only field.
    if (slot.field->set == nullptr) {
        return Refusal{"field " + CommandAnswer::Quoted(slot.field->name) + " is read-only"};
    }
    // Stays null for the word "null", which clears the reference; an object of that name can
    // therefore not be assigned by its bare name.
    GameObject* target = nullptr;
    if (value != "null") {
        const Result<GameObject*> named = context.RequireObject(value);
        if (!named) {
            return Refusal{named.why()};
        }
        target = *named;
    }
    // The setter gets a GameObject pointer for both kinds, ComponentRef included, and answers
    // false when it cannot use that object.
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
    // The value is the whole rest of the line, so "set Title Label text Hello  world" writes
    // "Hello  world" with both spaces.
    if (const Status set = SetValue(context, *slot, command.RestFrom(3)); !set) {
        return CommandAnswer::Failed(set.why());
    }
    // Formatted from the field again rather than from the typed text, so the answer shows what the
    // setter really stored.
    return CommandAnswer::Value(FormatField(*slot->field, slot->owner));
}

// Checks object, component, operation, argument count and argument text in that order and calls
// the operation only when all of them pass, so the answer names the first thing that was wrong.
CommandAnswer CallOperation(DriverContext& context, const DriverCommand& command) {
    const Result<GameObject*> object = context.RequireObject(command.arg(0));
    if (!object) {
        return CommandAnswer::Failed(object.why());
    }
    const std::string& typeName = command.arg(1);
    const std::string& operationName = command.arg(2);
    // The fields commands accept these names, so they get an answer of their own here instead of
    // "has no component".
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
    // Arguments 0 to 2 are the object, component and operation; a fourth word starts the
    // operation's argument.
    const bool hasArgument = command.argCount() > 3;
    if (operation->arg == ArgKind::None && hasArgument) {
        return CommandAnswer::Failed(called + " takes no argument");
    }
    if (operation->arg != ArgKind::None && !hasArgument) {
        return CommandAnswer::Failed(called + " needs an argument (" +
                                     std::string(ToString(operation->arg)) + ")");
    }
    const std::string text = command.RestFrom(3);
    // For an operation without an argument the text is empty here, and the parsed result is still
    // passed to the call.
    const auto argument = ParseArgument(text, operation->arg);
    if (!argument) {
        return CommandAnswer::Failed(CommandAnswer::Quoted(text) + " is not a valid " +
                                     std::string(ToString(operation->arg)));
    }
    const OperationAnswer answer = operation->call(*component, *argument);
    // Tested before ok(), to tell an argument the operation could not take from a refusal the
    // operation gives with its own reason.
    if (!answer.argumentFit()) {
        return CommandAnswer::Failed(called + " refused the argument " +
                                     CommandAnswer::Quoted(text));
    }
    if (!answer.ok()) {
        return CommandAnswer::Failed(answer.why());
    }
    // The value is formatted as text whatever kind the operation returns; one that returns nothing
    // is answered with "called TYPE.OPERATION".
    if (operation->returns != ArgKind::None) {
        return CommandAnswer::Value(FormatFieldValue(answer.value(), FieldKind::Text));
    }
    return CommandAnswer::Done("called " + called);
}

// Gives the name and kind, then for an enum its choices joined as "A|B", then "read-only" when
// there is no setter.
std::string FieldLine(const Field& field) {
    std::string line = std::string(field.name) + " " + std::string(ToString(field.kind));
    if (field.kind == FieldKind::Enum && !field.EnumNames().empty()) {
        std::string names;
        for (const std::string_view name : field.EnumNames()) {
            names += (names.empty() ? "" : "|") + std::string(name);
        }
        line += " " + names;
    }
    // A record is not written whole, but its fields are, through a dotted path.
    const bool readOnly = field.set == nullptr && field.kind != FieldKind::Record;
    return readOnly ? line + " read-only" : line;
}

// Reads like a signature: "Name()" with neither argument nor result, "Name(ARG) -> RESULT" with
// both.
std::string OperationLine(const Operation& operation) {
    std::string line = std::string(operation.name) + "(";
    if (operation.arg != ArgKind::None) {
        line += ToString(operation.arg);
    }
    line += ")";
    if (operation.returns != ArgKind::None) {
        line += " -> " + std::string(ToString(operation.returns));
    }
    return line;
}

std::string EventLine(const WatchableEvent& event) {
    return std::string(event.name) + "(" + std::string(event.arguments()) + ")";
}

// Joins the formatted items after the heading: two events give "events: A, B", an empty list
// "events: none". The items must not be null, as each is dereferenced.
template <typename T, typename Format>
std::string Listing(std::string_view heading, const std::vector<const T*>& items, Format format) {
    std::string text = std::string(heading) + ":";
    if (items.empty()) {
        return text + " none";
    }
    bool first = true;
    for (const T* item : items) {
        text += (first ? " " : ", ") + format(*item);
        first = false;
    }
    return text;
}

CommandAnswer DescribeFields(DriverContext& context, const DriverCommand& command) {
    const Result<FieldHost> host = HostOf(context, command);
    if (!host) {
        return CommandAnswer::Failed(host.why());
    }
    std::string text = Listing("fields", host->table->All(), &FieldLine);
    const std::string& typeName = command.arg(1);
    // These hosts have fields but no component type to take operations and events from, so the
    // answer ends here; going on would dereference a component that was not found.
    if (command.arg(0) == kNoObject || typeName == kObjectFields || typeName == kTransformFields) {
        return CommandAnswer::Value(text);
    }
    // HostOf has found the object and its component already.
    const ComponentType& type = context.FindObject(command.arg(0))->FindComponent(typeName)->type();
    text += "; " + Listing("operations", type.operations->All(), &OperationLine);
    text += "; " + Listing("events", type.events->All(), &EventLine);
    return CommandAnswer::Value(text);
}

CommandAnswer ListComponents(DriverContext& context, const DriverCommand& command) {
    const Result<GameObject*> object = context.RequireObject(command.arg(0));
    if (!object) {
        return CommandAnswer::Failed(object.why());
    }
    std::string names;
    for (const auto& component : (*object)->components()) {
        names += (names.empty() ? "" : ", ") + std::string(component->type().name);
    }
    return CommandAnswer::Value(names.empty() ? "none" : names);
}

}  // namespace

// The two numbers are the fewest and the most arguments. The handlers read arg() by fixed index,
// so the fewest must cover the highest index a handler reads unconditionally. kRestOfLine lets a
// value or argument contain spaces, and "call" starts at 3 because its argument is optional.
void RegisterFieldCommands(CommandTable& table) {
    table.Register({"get", "NAME COMPONENT FIELD", 3, 3, &GetField, "reads a field"});
    table.Register({"set", "NAME COMPONENT FIELD VALUE", 4, CommandEntry::kRestOfLine, &SetField,
                    "writes a field and reads it back"});
    table.Register({"call", "NAME COMPONENT OPERATION [ARG]", 3, CommandEntry::kRestOfLine,
                    &CallOperation, "calls an operation; answers its value or refusal"});
    table.Register({"fields", "NAME COMPONENT", 2, 2, &DescribeFields,
                    "the component's fields, operations and events"});
    table.Register({"components", "NAME", 1, 1, &ListComponents, "the object's components"});
}

}  // namespace longshot
