/*
 * Lets the driver read and operate interface widgets on objects it names. Each handler finds its
 * widget first and answers with the reason when the object or the widget is absent. The three that
 * operate a widget look for it on the named object itself through WidgetOn, while reading text
 * searches the children too. Moving a slider and typing answer with what the widget holds
 * afterwards, so a caller sees the effect and not an echo of its request.
 */
#include "app/WidgetCommands.h"

#include <string>

#include "app/CommandTable.h"
#include "app/DriverCommand.h"
#include "app/DriverContext.h"
#include "platform/Result.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace longshot {
namespace {

// The widget of that type on the named object.
template <typename Widget>
Result<Widget*> WidgetOn(const DriverContext& context, const std::string& name) {
    const Result<GameObject*> object = context.RequireObject(name);
    if (!object) {
        return Refusal{object.why()};
    }
    Widget* widget = (*object)->template GetComponent<Widget>();
    if (widget == nullptr) {
        // The type's own name goes into the answer, so one template serves Button, Slider and
        // InputField with a fitting message.
        return Refusal{CommandAnswer::Quoted(name) + " has no " + std::string(Widget::kTypeName)};
    }
    return widget;
}

CommandAnswer ReadText(DriverContext& context, const DriverCommand& command) {
    const Result<GameObject*> object = context.RequireObject(command.arg(0));
    if (!object) {
        return CommandAnswer::Failed(object.why());
    }
    // A button names its label's text; hidden labels still say what they would show.
    const Text* text = (*object)->GetComponentInChildren<Text>(true);
    if (text == nullptr) {
        return CommandAnswer::Failed(CommandAnswer::Quoted(command.arg(0)) +
                                     " has no Text, nor its children");
    }
    return CommandAnswer::Value(text->text());
}

CommandAnswer Click(DriverContext& context, const DriverCommand& command) {
    const Result<Button*> button = WidgetOn<Button>(context, command.arg(0));
    if (!button) {
        return CommandAnswer::Failed(button.why());
    }
    const std::string name = CommandAnswer::Quoted(command.arg(0));
    // The two states are tested before the click so that each gets its own answer; a button that
    // is neither interactable nor active is reported as not interactable.
    if (!(*button)->interactable()) {
        return CommandAnswer::Failed(name + " is not interactable");
    }
    if (!(*button)->isActiveAndEnabled()) {
        return CommandAnswer::Failed(name + " is inactive");
    }
    // The button has the last word: a false result here is a failure even though both tests above
    // passed.
    if (!(*button)->Click()) {
        return CommandAnswer::Failed(name + " refused the click");
    }
    return CommandAnswer::Done("clicked " + command.arg(0));
}

CommandAnswer MoveSlider(DriverContext& context, const DriverCommand& command) {
    const Result<Slider*> slider = WidgetOn<Slider>(context, command.arg(0));
    if (!slider) {
        return CommandAnswer::Failed(slider.why());
    }
    const auto value = command.FloatArg(1);
    // Parsed before the slider is touched, so a word that is not a number leaves its value as it
    // was.
    if (!value) {
        return CommandAnswer::Failed(CommandAnswer::Quoted(command.arg(1)) + " is not a number");
    }
    (*slider)->SetValue(*value);
    // Read back from the slider, since the value it holds may differ from the one asked for.
    return CommandAnswer::Value(CommandAnswer::FormatNumber((*slider)->value()));
}

CommandAnswer TypeInto(DriverContext& context, const DriverCommand& command) {
    const Result<InputField*> field = WidgetOn<InputField>(context, command.arg(0));
    if (!field) {
        return CommandAnswer::Failed(field.why());
    }
    (*field)->SetText(command.RestFrom(1));
    // The text is everything from the second word on, so it may contain spaces; the answer is
    // again what the field now holds.
    return CommandAnswer::Value((*field)->text());
}

}  // namespace

// The handlers do not check how many words they were given; the counts in each entry must cover
// the arguments they read.
void RegisterWidgetCommands(CommandTable& table) {
    table.Register({"text", "NAME", 1, 1, &ReadText, "what the object's Text says"});
    table.Register({"click", "NAME", 1, 1, &Click, "clicks the object's Button"});
    table.Register({"slider", "NAME VALUE", 2, 2, &MoveSlider, "sets the object's Slider"});
    // Without TEXT the field is emptied.
    table.Register({"input", "NAME TEXT", 1, CommandEntry::kRestOfLine, &TypeInto,
                    "types into the object's InputField"});
}

}  // namespace longshot
