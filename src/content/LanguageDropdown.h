#pragma once

#include <string_view>

#include "platform/event/Event.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class Dropdown;

// The player's choice of language: a Dropdown on the same object listing the languages in
// file order, opening on the active one; choosing an option switches and saves.
class LanguageDropdown : public Component {
  public:
    static constexpr std::string_view kTypeName = "LanguageDropdown";

    // Found on the same object at start.
    Ref<Dropdown> dropdown;

    void Start() override;
    void OnDestroy() override;

    // A choice in the drop-down: switches to the language at that position.
    void myDropdownValueChangedHandler(int index);

    static const FieldTable& Fields();
    static const OperationTable& Operations();

  private:
    void ShowActiveLanguage();

    Subscription valueChanged_;
    Subscription languageChanged_;
};

}  // namespace longshot
