#pragma once

#include <span>
#include <string_view>

namespace longshot {

// The game's shared enumerations. Their values are saved and written in content as integers,
// so never renumber them; the names double as text (saved member names, model part names).
struct Enums {
    // Upgrade kinds of a weapon.
    enum class Upgrade { Muzzle = 0, Ammo = 1, Body = 2, Grip = 3, Scope = 4, Clip = 5 };
    // Currency of a price.
    enum class CoinType { Gold = 0, Diamond = 1 };
    // Why a sniper mission fails.
    enum class GameOverType { Escaped = 0, Timing = 1, CitizenDead = 2 };
    // Levels of the shell.
    enum class Screen {
        Splash = 0,
        MainMenu = 1,
        Weapon = 2,
        WeaponUpgrade = 3,
        WeaponBuy = 4,
        Mission = 5,
        Game = 6
    };
    // Steps of an enemy target's route.
    enum class Action { Spawn = 0, Walk = 1, Run = 2, Wait = 3, Speak = 4 };
};

std::span<const std::string_view> EnumNames(Enums::Upgrade);
std::span<const std::string_view> EnumNames(Enums::CoinType);
std::span<const std::string_view> EnumNames(Enums::GameOverType);
std::span<const std::string_view> EnumNames(Enums::Screen);
std::span<const std::string_view> EnumNames(Enums::Action);

// The value's name, or empty for a value outside the enumeration.
template <typename E>
std::string_view NameOf(E value) {
    const auto names = EnumNames(E{});
    const auto index = static_cast<std::size_t>(value);
    return index < names.size() ? names[index] : std::string_view{};
}

}  // namespace longshot
