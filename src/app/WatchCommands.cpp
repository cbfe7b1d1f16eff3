/*
 * Backs the driver's two commands that turn a component event into log lines and stop it again.
 * Both handlers pass their words through TargetOf, which looks up the object, its component and
 * the component type's event table in turn and gives the reason for the first lookup that fails.
 * They then build the same text key with WatchName and add or remove the subscription under it in
 * the context's watches, the state the two commands share.
 */
#include "app/WatchCommands.h"

#include <string>

#include "app/CommandTable.h"
#include "app/DriverCommand.h"
#include "app/DriverContext.h"
#include "platform/Result.h"
#include "platform/event/EventTable.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/Engine.h"

namespace longshot {
namespace {

struct WatchTarget {
    Component* component;
    const WatchableEvent* event;
};

// The event NAME COMPONENT EVENT names.
Result<WatchTarget> TargetOf(const DriverContext& context, const DriverCommand& command) {
    const Result<GameObject*> object = context.RequireObject(command.arg(0));
    if (!object) {
        return Refusal{object.why()};
    }
    const Result<Component*> component = DriverContext::RequireComponent(**object, command.arg(1));
    if (!component) {
        return Refusal{component.why()};
    }
    const WatchableEvent* event = (*component)->type().events->Find(command.arg(2));
    if (event == nullptr) {
        return Refusal{command.arg(1) + " has no watchable event " +
                       CommandAnswer::Quoted(command.arg(2))};
    }
    return WatchTarget{*component, event};
}

// How the watch is named in answers, and the start of its log lines.
std::string WatchName(const DriverCommand& command) {
    return command.arg(0) + " " + command.arg(1) + "." + command.arg(2);
}

CommandAnswer Watch(DriverContext& context, const DriverCommand& command) {
    const Result<WatchTarget> target = TargetOf(context, command);
    if (!target) {
        return CommandAnswer::Failed(target.why());
    }
    const std::string name = WatchName(command);
    // The engine's log outlives every watch: the driver's context ends before its engine.
    Log& log = context.engine().log();
    // The callback runs long after this function returns, so it holds its own copy of the name;
    // only the log is held by reference.
    Subscription subscription =
        target->event->subscribe(target->component, [&log, name](const std::string& arguments) {
            // With the name "Menu Slider.Changed", a raise with arguments "3" logs "Menu
            // Slider.Changed 3"; one without arguments logs the bare name, with no trailing space.
            log.Info(arguments.empty() ? name : name + " " + arguments);
        });
    // One watch per name: Add returns false when the name is taken.
    if (!context.watches().Add(name, std::move(subscription))) {
        return CommandAnswer::Failed("already watching " + name);
    }
    return CommandAnswer::Done("watching " + name);
}

CommandAnswer Unwatch(DriverContext& context, const DriverCommand& command) {
    // The target itself is not used further; resolving it gives a mistyped name its exact reason
    // instead of "not watching".
    const Result<WatchTarget> target = TargetOf(context, command);
    if (!target) {
        return CommandAnswer::Failed(target.why());
    }
    const std::string name = WatchName(command);
    if (!context.watches().Remove(name)) {
        return CommandAnswer::Failed("not watching " + name);
    }
    return CommandAnswer::Done("stopped watching " + name);
}

}  // namespace

void RegisterWatchCommands(CommandTable& table) {
    // The handlers read arguments 0 to 2 without checking the count, so both limits must stay 3.
    table.Register({"watch", "NAME COMPONENT EVENT", 3, 3, &Watch,
                    "logs every raise of the event with its arguments"});
    table.Register({"unwatch", "NAME COMPONENT EVENT", 3, 3, &Unwatch, "stops a watch"});
}

}  // namespace longshot
