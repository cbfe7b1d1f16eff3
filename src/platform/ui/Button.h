#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/event/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class FieldTable;
class GameObject;
class OperationTable;

// A pressable widget. Scenes wire it to game code through bindings, which call an operation
// of a component by name, so a menu can be built from data alone.
class Button : public Component {
  public:
    static constexpr std::string_view kTypeName = "Button";

    // Calls `operation` of the first component named `component` on `target`, with `argument`
    // read as the operation's argument kind (ignored when it takes none).
    struct Binding {
        Ref<GameObject> target;
        std::string component;
        std::string operation;
        std::string argument;

        static const FieldTable& Fields();
    };

    // Raised by every accepted click, before the bindings run.
    Event<> onClick;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }

    // Bindings run in the order they were added. Templates author them as "bindings":
    // [{"target": {"ref": 3}, "component": "Menu", "operation": "Play", "argument": ""}].
    void AddBinding(Binding binding);
    const std::vector<Binding>& bindings() const { return bindings_; }

    // False, and nothing happens, unless interactable and active and enabled. Otherwise raises
    // onClick and runs every binding; one that cannot run is skipped with a log line.
    bool Click();

    static const FieldTable& Fields();
    static const OperationTable& Operations();

  private:
    void RunBinding(const Binding& binding);
    void SkipBinding(const Binding& binding, const std::string& reason);

    bool interactable_ = true;
    std::vector<Binding> bindings_;
};

}  // namespace longshot
