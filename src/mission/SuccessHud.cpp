/*
 * Fills the panel's labels from the active mission and keeps the displayed total in step with the
 * head-shot bonus. Awake finds the levels manager, subscribes to language changes and settles the
 * reward; UpdateHeadshot may then replace the bonus. The total is not stored but added up from the
 * two amounts whenever it is asked for.
 */
#include "mission/SuccessHud.h"

#include <string>

#include "content/LanguageManager.h"
#include "content/LevelsManager.h"
#include "economy/SaturatingAdd.h"
#include "mission/HostManager.h"
#include "platform/log/Log.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/ui/Text.h"

namespace longshot {

namespace {

// A label that is not assigned is skipped, so a panel may leave some out.
void Show(const Ref<Text>& label, int value) {
    if (label) {
        label->SetText(std::to_string(value));
    }
}

}  // namespace

void SuccessHud::Awake() {
    log().Info("awaked");
    LevelsMngr = HostManager<LevelsManager>(engine());
    if (LanguageManager* languages = LanguageManager::Instance()) {
        languageChanged_ = Listen(languages->LanguageChanged, [this] { UpdateTexts(); });
    }
    UpdateTexts();
    // Without a manager, reward keeps the value it already had, 0 by default, and the labels show
    // that.
    if (LevelsMngr) {
        const Mission& mission = LevelsMngr->ActiveMission();
        reward = mission.Completed ? mission.ReplayReward.Coin : mission.FirstReward.Coin;
    }
    Show(RewardText, reward);
    Show(HeadShotRewardText, 0);
    Show(TotalRewardText, reward);
}

void SuccessHud::OnDestroy() {
    // The callback captures this, so the subscription must not outlive the panel.
    languageChanged_.Reset();
}

void SuccessHud::UpdateTexts() {
    if (!LevelsMngr) {
        log().Warning("SuccessHud: no LevelsManager; the success panel keeps its texts");
        return;
    }
    if (SuccessMessage) {
        SuccessMessage->SetText(LevelsMngr->ActiveMission().SuccessMessage);
    }
}

void SuccessHud::UpdateHeadshot(int point) {
    // The new bonus replaces the old one: with a reward of 200, calls with 50 and then 80 show
    // 280, not 330.
    headshot = point;
    Show(HeadShotRewardText, point);
    Show(TotalRewardText, GetTotalReward());
}

int SuccessHud::GetTotalReward() const {
    // A plain int sum that overflows would be undefined behaviour.
    return SaturatingAdd(reward, headshot);
}

const FieldTable& SuccessHud::Fields() {
    static constexpr Field fields[] = {
        MakeField<&SuccessHud::SuccessMessage>("SuccessMessage"),
        MakeField<&SuccessHud::RewardText>("RewardText"),
        MakeField<&SuccessHud::HeadShotRewardText>("HeadShotRewardText"),
        MakeField<&SuccessHud::TotalRewardText>("TotalRewardText"),
        MakeField<&SuccessHud::LevelsMngr>("LevelsMngr"),
        MakeField<&SuccessHud::reward>("reward"),
        MakeField<&SuccessHud::headshot>("headshot"),
        MakeReadOnly<&SuccessHud::GetTotalReward>("TotalReward"),
    };
    static const FieldTable table{fields};
    return table;
}

const OperationTable& SuccessHud::Operations() {
    static constexpr Operation operations[] = {
        MakeOperation<&SuccessHud::UpdateTexts>("UpdateTexts"),
        MakeOperation<&SuccessHud::UpdateHeadshot>("UpdateHeadshot"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
