/*
 * Supplies the name arrays that NameOf indexes with an enumeration value. The unnamed parameters
 * only select the overload, so their value is ignored. Each array must follow its enumerators'
 * numbering: Action::Wait is 3 and reads the fourth entry, "Wait".
 */
#include "core/Enums.h"

namespace longshot {

std::span<const std::string_view> EnumNames(Enums::Upgrade) {
    static constexpr std::string_view names[] = {"Muzzle", "Ammo", "Body", "Grip", "Scope", "Clip"};
    return names;
}

std::span<const std::string_view> EnumNames(Enums::CoinType) {
    static constexpr std::string_view names[] = {"Gold", "Diamond"};
    return names;
}

std::span<const std::string_view> EnumNames(Enums::GameOverType) {
    static constexpr std::string_view names[] = {"Escaped", "Timing", "CitizenDead"};
    return names;
}

std::span<const std::string_view> EnumNames(Enums::Screen) {
    // Seven entries cover values 0 to 6; a value of 7 fails NameOf's bounds check.
    static constexpr std::string_view names[] = {"Splash",    "MainMenu", "Weapon", "WeaponUpgrade",
                                                 "WeaponBuy", "Mission",  "Game"};
    return names;
}

std::span<const std::string_view> EnumNames(Enums::Action) {
    static constexpr std::string_view names[] = {"Spawn", "Walk", "Run", "Wait", "Speak"};
    return names;
}

}  // namespace longshot
