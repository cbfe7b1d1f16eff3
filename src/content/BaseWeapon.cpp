/*
 * Gives each member of the weapon record its name in a field table, built on the first call and
 * shared by later ones.
 */
#include "content/BaseWeapon.h"

namespace longshot {

// A new member has to be added to this array as well, or code that works through the table will
// not see it.
const FieldTable& BaseWeapon::Fields() {
    static constexpr Field fields[] = {
        MakeField<&BaseWeapon::Name>("Name"),
        MakeField<&BaseWeapon::ID>("ID"),
        MakeField<&BaseWeapon::PriceCash>("PriceCash"),
        MakeField<&BaseWeapon::PriceDiamond>("PriceDiamond"),
        MakeField<&BaseWeapon::PriceType>("PriceType"),
        MakeField<&BaseWeapon::BaseDamage>("BaseDamage"),
        MakeField<&BaseWeapon::BaseRange>("BaseRange"),
        MakeField<&BaseWeapon::BaseStability>("BaseStability"),
        MakeField<&BaseWeapon::BaseMaxZoom>("BaseMaxZoom"),
        MakeField<&BaseWeapon::BaseClipSize>("BaseClipSize"),
        MakeField<&BaseWeapon::BaseReloadTime>("BaseReloadTime"),
        MakeField<&BaseWeapon::Purchased>("Purchased"),
    };
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
