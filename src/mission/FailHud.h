#pragma once

#include <string_view>

#include "platform/event/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class FieldTable;
class LevelsManager;
class OperationTable;
class Text;

// The sniper mission's failure panel: the active mission's failure message in the current
// language; the reason line keeps the text authored in the scene.
class FailHud : public Component {
  public:
    static constexpr std::string_view kTypeName = "FailHud";

    Ref<Text> FailMessage;
    Ref<Text> FailReasonText;
    Ref<LevelsManager> LevelsMngr;

    // When created (also while hidden): the levels manager, the message, and a refresh on
    // every language change.
    void Awake() override;
    // When destroyed: no more refreshes.
    void OnDestroy() override;

    void UpdateTexts();

    static const FieldTable& Fields();
    static const OperationTable& Operations();

  private:
    Subscription languageChanged_;
};

}  // namespace longshot
