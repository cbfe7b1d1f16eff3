/*
 * Maps a weapon's saved record to its keys, in one table built on the first call.
 */
#include "content/UpgradeLevelParseHelper.h"

namespace longshot {

const FieldTable& UpgradeLevelParseHelper::Fields() {
    // These entries are the saved format: moving one changes the order written, and renaming a key
    // means that existing saves no longer match it.
    static constexpr Field fields[] = {
        MakeField<&UpgradeLevelParseHelper::ID>("ID"),
        MakeField<&UpgradeLevelParseHelper::Name>("Name"),
        MakeField<&UpgradeLevelParseHelper::PriceCash>("PriceCash"),
        MakeField<&UpgradeLevelParseHelper::PriceDiamond>("PriceDiamond"),
        MakeField<&UpgradeLevelParseHelper::Ammo>("Ammo"),
        MakeField<&UpgradeLevelParseHelper::Body>("Body"),
        MakeField<&UpgradeLevelParseHelper::Clip>("Clip"),
        MakeField<&UpgradeLevelParseHelper::Grip>("Grip"),
        MakeField<&UpgradeLevelParseHelper::Muzzle>("Muzzle"),
        MakeField<&UpgradeLevelParseHelper::Scope>("Scope"),
        MakeField<&UpgradeLevelParseHelper::Purchased>("Purchased"),
    };
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
