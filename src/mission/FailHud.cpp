/*
 * Fills the failure panel's message from the active mission, once on creation and again on each
 * language change while the subscription is held. The reason line is only exposed as a field here;
 * no code below writes to it.
 */
#include "mission/FailHud.h"

#include "content/LanguageManager.h"
#include "content/LevelsManager.h"
#include "mission/HostManager.h"
#include "platform/log/Log.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/ui/Text.h"

namespace longshot {

void FailHud::Awake() {
    LevelsMngr = HostManager<LevelsManager>(engine());
    if (LanguageManager* languages = LanguageManager::Instance()) {
        languageChanged_ = Listen(languages->LanguageChanged, [this] { UpdateTexts(); });
    }
    UpdateTexts();
}

void FailHud::OnDestroy() {
    // The listener captures this, so it has to be dropped before the panel goes away.
    languageChanged_.Reset();
}

void FailHud::UpdateTexts() {
    if (!LevelsMngr) {
        log().Warning("FailHud: no LevelsManager; the failure panel keeps its texts");
        return;
    }
    if (FailMessage) {
        // The mission is asked for on each call rather than kept, so the text follows whichever
        // mission is active then.
        FailMessage->SetText(LevelsMngr->ActiveMission().FailMessage);
    }
}

const FieldTable& FailHud::Fields() {
    static constexpr Field fields[] = {
        MakeField<&FailHud::FailMessage>("FailMessage"),
        MakeField<&FailHud::FailReasonText>("FailReasonText"),
        MakeField<&FailHud::LevelsMngr>("LevelsMngr"),
    };
    static const FieldTable table{fields};
    return table;
}

const OperationTable& FailHud::Operations() {
    static constexpr Operation operations[] = {MakeOperation<&FailHud::UpdateTexts>("UpdateTexts")};
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
