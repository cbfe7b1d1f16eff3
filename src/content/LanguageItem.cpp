/*
 * Writes the active language's text for one word id into the label on the same object. Start
 * writes it once and then repeats it on each LanguageChanged.
 */
#include "content/LanguageItem.h"

#include "content/LanguageManager.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"

namespace longshot {

void LanguageItem::Start() {
    // The warning is given once, here; UpdateText returns quietly without a label, as it may run
    // at every switch.
    if (GetComponent<Text>() == nullptr) {
        log().Warning("LanguageItem on \"" + gameObject().name() + "\" has no Text to write \"" +
                      Id + "\" into");
    }
    // Written at once, since the event reports only later switches. Without a manager there is
    // nothing to listen to and the label keeps the id.
    UpdateText();
    if (LanguageManager* languages = LanguageManager::Instance()) {
        languageChanged_ = Listen(languages->LanguageChanged, [this] { UpdateText(); });
    }
}

void LanguageItem::OnDestroy() {
    // The callback holds this component's address, so it ends with the component.
    languageChanged_.Reset();
}

void LanguageItem::UpdateText() {
    Text* label = GetComponent<Text>();
    if (label == nullptr) {
        return;
    }
    LanguageManager* languages = LanguageManager::Instance();
    label->SetText(languages != nullptr ? languages->Word(Id) : Id);
}

const FieldTable& LanguageItem::Fields() {
    static constexpr Field fields[] = {MakeField<&LanguageItem::Id>("Id")};
    static const FieldTable table{fields};
    return table;
}

const OperationTable& LanguageItem::Operations() {
    static constexpr Operation operations[] = {
        MakeOperation<&LanguageItem::UpdateText>("UpdateText")};
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
