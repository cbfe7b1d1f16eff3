#include "content/UpgradeLevelParseHelper.h"

namespace longshot {

const FieldTable& UpgradeLevelParseHelper::Fields() {
    static constexpr Field fields[] = {
        MakeField<&UpgradeLevelParseHelper::Ammo>("Ammo"),
        MakeField<&UpgradeLevelParseHelper::Muzzle>("Muzzle"),
        MakeField<&UpgradeLevelParseHelper::Body>("Body"),
        MakeField<&UpgradeLevelParseHelper::Grip>("Grip"),
        MakeField<&UpgradeLevelParseHelper::Scope>("Scope"),
        MakeField<&UpgradeLevelParseHelper::Clip>("Clip"),
        MakeField<&UpgradeLevelParseHelper::Purchased>("Purchased"),
    };
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
