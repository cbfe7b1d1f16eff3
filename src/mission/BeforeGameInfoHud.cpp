/*
 * Copies the active mission's name, goal and description into three optional labels, at the start
 * and again on each language change. The subscription made in Start and dropped in OnDestroy
 * limits those refreshes to the component's life.
 */
#include "mission/BeforeGameInfoHud.h"

#include "content/LanguageManager.h"
#include "content/LevelsManager.h"
#include "mission/HostManager.h"
#include "platform/log/Log.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/ui/Text.h"

namespace longshot {

void BeforeGameInfoHud::Start() {
    // Must come before UpdateTexts, which gives up without the manager.
    LevelsMngr = HostManager<LevelsManager>(engine());
    if (LanguageManager* languages = LanguageManager::Instance()) {
        // The callback holds a bare this, so the subscription must not outlive the component;
        // OnDestroy ends it.
        languageChanged_ = Listen(languages->LanguageChanged, [this] { UpdateTexts(); });
    }
    UpdateTexts();
}

void BeforeGameInfoHud::OnDestroy() {
    languageChanged_.Reset();
}

void BeforeGameInfoHud::UpdateTexts() {
    if (!LevelsMngr) {
        log().Warning("BeforeGameInfoHud: no LevelsManager; the briefing keeps its texts");
        return;
    }
    // Looked up on every call, so a refresh also picks up a change of active mission.
    const Mission& mission = LevelsMngr->ActiveMission();
    if (SumText) {
        SumText->SetText(mission.Goal);
    }
    if (DescriptionText) {
        DescriptionText->SetText(mission.Description);
    }
    if (MainHeader) {
        MainHeader->SetText(mission.Name);
    }
}

const FieldTable& BeforeGameInfoHud::Fields() {
    static constexpr Field fields[] = {
        MakeField<&BeforeGameInfoHud::SumText>("SumText"),
        MakeField<&BeforeGameInfoHud::DescriptionText>("DescriptionText"),
        MakeField<&BeforeGameInfoHud::MainHeader>("MainHeader"),
        MakeField<&BeforeGameInfoHud::LevelsMngr>("LevelsMngr"),
    };
    static const FieldTable table{fields};
    return table;
}

const OperationTable& BeforeGameInfoHud::Operations() {
    static constexpr Operation operations[] = {
        MakeOperation<&BeforeGameInfoHud::UpdateTexts>("UpdateTexts")};
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
