#pragma once

#include <string>
#include <string_view>

#include "platform/event/Event.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Component.h"

namespace longshot {

// Sits on a Text label and keeps it showing its word in the active language.
class LanguageItem : public Component {
  public:
    static constexpr std::string_view kTypeName = "LanguageItem";

    // The word id, set in the layout ("play", "settings", ...).
    std::string Id;

    // Shows the word now and after every language switch.
    void Start() override;
    void OnDestroy() override;

    // Shows the id itself when the word is missing or there is no language manager.
    void UpdateText();

    static const FieldTable& Fields();
    static const OperationTable& Operations();

  private:
    Subscription languageChanged_;
};

}  // namespace longshot
