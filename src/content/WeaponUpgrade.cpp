/*
 * Names the three fields an upgrade row adds and links to the base struct's table for the stat
 * amounts.
 */
#include "content/WeaponUpgrade.h"

namespace longshot {

const FieldTable& WeaponUpgrade::Fields() {
    static constexpr Field fields[] = {
        MakeField<&WeaponUpgrade::Type>("Type"),
        MakeField<&WeaponUpgrade::Level>("Level"),
        MakeField<&WeaponUpgrade::Price>("Price"),
    };
    static const FieldTable table{fields, &BaseWaponUpgrade::Fields};
    return table;
}

}  // namespace longshot
