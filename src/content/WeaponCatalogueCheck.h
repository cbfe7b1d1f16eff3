#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/json/JsonNode.h"

namespace longshot {

namespace weapon_rules {
// The default selection: it must exist and be owned from the start.
inline constexpr std::string_view kFirstWeapon = "AWM";
inline constexpr int kMinStability = 20;
inline constexpr int kMinLevels = 3;
inline constexpr int kMaxLevels = 5;
}  // namespace weapon_rules

// Checks a weapon catalogue ("weapons") against the rules the screens and missions rely on and
// those that keep the weapons in balance. Returns one line per problem, empty when sound.
//
// Rules: a "Weapons" array of objects whose members read as their fields; ids 0, 1, 2, … in
// catalogue order; unique, non-empty names, exactly one of them kFirstWeapon, owned; damage,
// range, zoom, clip and reload above 0; rows for all six upgrade kinds, kMinLevels to
// kMaxLevels each, numbered from 1 without gaps or repeats, with prices above 0 that rise with
// the level; no row lengthens the reload; at every mix of bought levels the stability stays at
// kMinStability or more, the clip holds a round and the reload takes time; a weapon with more
// base damage costs more coins and more diamonds than one with less.
std::vector<std::string> ValidateWeaponCatalogue(const JsonNode& root);

}  // namespace longshot
