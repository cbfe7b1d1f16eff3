/*
 * Gives the upgrade amounts their names in a field table, so that they can be reached by name; the
 * table is built on the first call and shared by later ones.
 */
#include "content/BaseWaponUpgrade.h"

namespace longshot {

const FieldTable& BaseWaponUpgrade::Fields() {
    static constexpr Field fields[] = {
        MakeField<&BaseWaponUpgrade::Damage>("Damage"),
        MakeField<&BaseWaponUpgrade::Range>("Range"),
        MakeField<&BaseWaponUpgrade::Stability>("Stability"),
        MakeField<&BaseWaponUpgrade::MaxZoom>("MaxZoom"),
        MakeField<&BaseWaponUpgrade::ClipSize>("ClipSize"),
        MakeField<&BaseWaponUpgrade::ReloadTime>("ReloadTime"),
    };
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
