/*
 * Turns a click into an event and then into calls of operations found by name. Click checks the
 * button's state, raises onClick and hands each binding to RunBinding, which looks up the object,
 * the component, the operation and the argument in that order. The lookups happen at click time,
 * not when a binding is added. The first one that fails ends that binding with a log line, and the
 * next binding still runs.
 */
#include "platform/ui/Button.h"

#include <utility>

#include "platform/log/Log.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/GameObject.h"

namespace longshot {

void Button::AddBinding(Binding binding) {
    bindings_.push_back(std::move(binding));
}

bool Button::Click() {
    // Checked once per click: a listener that makes the button non-interactable does not stop the
    // bindings of the same click.
    if (!interactable_ || !isActiveAndEnabled()) {
        return false;
    }
    // Raised before the bindings are copied, so a binding added by a listener already runs in this
    // click, while one added by a bound operation waits for the next.
    onClick.Raise();
    // A copy: a listener or bound operation may add bindings while these run.
    const std::vector<Binding> running = bindings_;
    for (const auto& binding : running) {
        RunBinding(binding);
    }
    return true;
}

void Button::RunBinding(const Binding& binding) {
    // Resolved anew for each binding, since an earlier one may have destroyed the object.
    GameObject* target = binding.target.get();
    if (target == nullptr) {
        SkipBinding(binding, "the target is gone");
        return;
    }
    Component* component = target->FindComponent(binding.component);
    if (component == nullptr) {
        SkipBinding(binding, "it has no component \"" + binding.component + "\"");
        return;
    }
    const Operation* operation = component->type().operations->Find(binding.operation);
    if (operation == nullptr) {
        SkipBinding(binding, "\"" + binding.component + "\" has no such operation");
        return;
    }
    // The text can fail in two places: it may not parse as the operation's argument kind, or the
    // call itself may report that the argument did not fit. Both end in the same log line.
    const auto argument = ParseArgument(binding.argument, operation->arg);
    // The operation's own answer, a value or a refusal, is no concern of the button's.
    if (!argument || !operation->call(component, *argument).argumentFit()) {
        SkipBinding(binding, "\"" + binding.argument + "\" is not a valid " +
                                 std::string(ToString(operation->arg)) + " argument");
    }
}

void Button::SkipBinding(const Binding& binding, const std::string& reason) {
    // Looked up again because the target may be gone, which is one of the reasons logged here.
    const GameObject* target = binding.target.get();
    const std::string targetName =
        target != nullptr ? "\"" + target->name() + "\"" : "a destroyed object";
    log().Warning("Button \"" + gameObject().name() + "\" skipped its binding to " +
                  binding.component + "." + binding.operation + " on " + targetName + ": " +
                  reason);
}

const FieldTable& Button::Binding::Fields() {
    static constexpr Field fields[] = {
        MakeField<&Binding::target>("target"),
        MakeField<&Binding::component>("component"),
        MakeField<&Binding::operation>("operation"),
        MakeField<&Binding::argument>("argument"),
    };
    static const FieldTable table{fields};
    return table;
}

const FieldTable& Button::Fields() {
    static constexpr Field fields[] = {
        MakeProperty<&Button::interactable, &Button::SetInteractable>("interactable"),
        MakeField<&Button::bindings_>("bindings"),
    };
    static const FieldTable table{fields};
    return table;
}

const OperationTable& Button::Operations() {
    // As Click is itself an operation, a binding of one button can click another.
    static constexpr Operation operations[] = {
        MakeOperation<&Button::Click>("Click"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
