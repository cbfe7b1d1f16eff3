#include "app/WidgetCommands.h"

#include <string>

#include "app/CommandTable.h"
#include "app/DriverCommand.h"
#include "app/DriverContext.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace longshot {
namespace {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string NoObject(const std::string& name) {
    return "no object named " + Quoted(name);
}

std::string NoWidget(const GameObject& object, std::string_view type) {
    return Quoted(object.name()) + " has no " + std::string(type);
}

CommandAnswer ReadText(DriverContext& context, const DriverCommand& command) {
    const GameObject* object = context.FindObject(command.arg(0));
    if (object == nullptr) {
        return CommandAnswer::Failed(NoObject(command.arg(0)));
    }
    // A button names its label's text; hidden labels still say what they would show.
    const Text* text = object->GetComponentInChildren<Text>(true);
    if (text == nullptr) {
        return CommandAnswer::Failed(Quoted(object->name()) + " has no Text, nor its children");
    }
    return CommandAnswer::Value(text->text());
}

CommandAnswer Click(DriverContext& context, const DriverCommand& command) {
    const GameObject* object = context.FindObject(command.arg(0));
    if (object == nullptr) {
        return CommandAnswer::Failed(NoObject(command.arg(0)));
    }
    Button* button = object->GetComponent<Button>();
    if (button == nullptr) {
        return CommandAnswer::Failed(NoWidget(*object, Button::kTypeName));
    }
    if (!button->interactable()) {
        return CommandAnswer::Failed(Quoted(object->name()) + " is not interactable");
    }
    if (!button->isActiveAndEnabled()) {
        return CommandAnswer::Failed(Quoted(object->name()) + " is inactive");
    }
    if (!button->Click()) {
        return CommandAnswer::Failed(Quoted(object->name()) + " refused the click");
    }
    return CommandAnswer::Done("clicked " + object->name());
}

CommandAnswer MoveSlider(DriverContext& context, const DriverCommand& command) {
    const GameObject* object = context.FindObject(command.arg(0));
    if (object == nullptr) {
        return CommandAnswer::Failed(NoObject(command.arg(0)));
    }
    Slider* slider = object->GetComponent<Slider>();
    if (slider == nullptr) {
        return CommandAnswer::Failed(NoWidget(*object, Slider::kTypeName));
    }
    const auto value = command.FloatArg(1);
    if (!value) {
        return CommandAnswer::Failed(Quoted(command.arg(1)) + " is not a number");
    }
    slider->SetValue(*value);
    return CommandAnswer::Value(CommandAnswer::FormatNumber(slider->value()));
}

CommandAnswer TypeInto(DriverContext& context, const DriverCommand& command) {
    const GameObject* object = context.FindObject(command.arg(0));
    if (object == nullptr) {
        return CommandAnswer::Failed(NoObject(command.arg(0)));
    }
    InputField* field = object->GetComponent<InputField>();
    if (field == nullptr) {
        return CommandAnswer::Failed(NoWidget(*object, InputField::kTypeName));
    }
    field->SetText(command.RestFrom(1));
    return CommandAnswer::Value(field->text());
}

}  // namespace

void RegisterWidgetCommands(CommandTable& table) {
    table.Register({"text", "NAME", 1, 1, &ReadText});
    table.Register({"click", "NAME", 1, 1, &Click});
    table.Register({"slider", "NAME VALUE", 2, 2, &MoveSlider});
    // Without TEXT the field is emptied.
    table.Register({"input", "NAME TEXT", 1, CommandEntry::kRestOfLine, &TypeInto});
}

}  // namespace longshot
