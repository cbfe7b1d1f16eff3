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

// The sniper mission's briefing panel: the active mission's name, goal and description, in
// the current language.
class BeforeGameInfoHud : public Component {
  public:
    static constexpr std::string_view kTypeName = "BeforeGameInfoHud";

    Ref<Text> SumText;
    Ref<Text> DescriptionText;
    Ref<Text> MainHeader;
    Ref<LevelsManager> LevelsMngr;

    // Once before the first frame: the levels manager, the texts, and a refresh on every
    // language change.
    void Start() override;
    // When destroyed: no more refreshes.
    void OnDestroy() override;

    void UpdateTexts();

    static const FieldTable& Fields();
    static const OperationTable& Operations();

  private:
    Subscription languageChanged_;
};

}  // namespace longshot
