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

// The sniper mission's success panel: the success message in the current language and the
// reward. The reward is chosen when the panel is created, from whether the mission was done
// before (the replay reward) or not (the first reward), so the scene authors the panel hidden
// and it is created with the scene, before the success is recorded. The play screen pays what
// GetTotalReward() answers.
class SuccessHud : public Component {
  public:
    static constexpr std::string_view kTypeName = "SuccessHud";

    Ref<Text> SuccessMessage;
    Ref<Text> RewardText;
    Ref<Text> HeadShotRewardText;
    Ref<Text> TotalRewardText;
    Ref<LevelsManager> LevelsMngr;
    int reward = 0;    // coins of the mission's reward
    int headshot = 0;  // head-shot bonus

    // When created (also while hidden): "awaked", the message with a refresh on every language
    // change, and the reward chosen and shown.
    void Awake() override;
    // When destroyed: no more refreshes.
    void OnDestroy() override;

    void UpdateTexts();
    // Shows a head-shot bonus of `point` and the total with it.
    void UpdateHeadshot(int point);
    int GetTotalReward() const;

    static const FieldTable& Fields();
    static const OperationTable& Operations();

  private:
    Subscription languageChanged_;
};

}  // namespace longshot
