/*
 * Keeps a running coin count in memory, shows it in a label, and publishes the fields and the add
 * operation through static tables. Nothing here saves the count.
 */
#include "core/DataManager.h"

#include <string>

#include "economy/SaturatingAdd.h"
#include "platform/ui/Text.h"

namespace longshot {

void DataManager::AddCoins(int amount) {
    coinsAmount = SaturatingAdd(coinsAmount, amount);
    // The count changes even when no label is bound; only the display is skipped.
    if (Text* label = txtCoins.get()) {
        label->SetText(std::to_string(coinsAmount));
    }
}

const FieldTable& DataManager::Fields() {
    static constexpr Field fields[] = {MakeField<&DataManager::txtCoins>("txtCoins"),
                                       MakeField<&DataManager::coinsAmount>("coinsAmount")};
    // Passing the base's Fields links in its table, which holds dontDestroy.
    static const FieldTable table{fields, &Singleton<DataManager>::Fields};
    return table;
}

const OperationTable& DataManager::Operations() {
    static constexpr Operation operations[] = {MakeOperation<&DataManager::AddCoins>("AddCoins")};
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
