#pragma once

#include <string>
#include <string_view>

#include "platform/event/Event.h"
#include "platform/scene/Component.h"

namespace longshot {

class FieldTable;
class OperationTable;

// A single line of typed text (player name, code entry). The stored text is always valid
// UTF-8 without control characters and within the field's rules.
class InputField : public Component {
  public:
    static constexpr std::string_view kTypeName = "InputField";

    // Raised with the new text whenever the stored text changes, whatever changed it.
    Event<const std::string&> onValueChanged;
    // Raised by EndEdit with the current text, changed or not.
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Invalid UTF-8 and control characters are dropped with a log line; then non-digits when
    // digitsOnly; then the text is cut to characterLimit code points.
    void SetText(std::string text);

    bool digitsOnly() const { return digitsOnly_; }
    // Turning it on filters the current text.
    void SetDigitsOnly(bool digitsOnly);
    // Code points; 0 for no limit.
    int characterLimit() const { return characterLimit_; }
    // A lower limit cuts the current text; a negative one is refused with a log line.
    void SetCharacterLimit(int limit);

    // The player finished editing (pressed enter or left the field).
    void EndEdit();

    static const FieldTable& Fields();
    static const OperationTable& Operations();

  private:
    std::string Clean(std::string_view text) const;
    void Store(std::string text);

    std::string text_;
    bool digitsOnly_ = false;
    int characterLimit_ = 0;
};

}  // namespace longshot
