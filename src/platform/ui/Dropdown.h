#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/event/Event.h"
#include "platform/scene/Component.h"

namespace longshot {

class FieldTable;

// One choice out of a list of options (scope, difficulty). The value is an index that always
// names an option, or 0 while there are none.
class Dropdown : public Component {
  public:
    static constexpr std::string_view kTypeName = "Dropdown";

    // Raised with the new index whenever the stored index changes, whatever changed it.
    Event<int> onValueChanged;

    const std::vector<std::string>& options() const { return options_; }
    // Keeps the index where it still fits, else moves it to the last option (and notifies).
    void SetOptions(std::vector<std::string> options);

    int value() const { return value_; }
    // An index out of range is clamped to the nearest option, with a log line.
    void SetValue(int value);
    // As SetValue, but raises nothing: for code that mirrors a setting into the dropdown.
    void SetValueWithoutNotify(int value);
    // The selected option; empty while there are none.
    std::string captionText() const;

    static const FieldTable& Fields();

  private:
    int LastIndex() const;
    void Store(int value, bool notify);

    std::vector<std::string> options_;
    int value_ = 0;
};

}  // namespace longshot
