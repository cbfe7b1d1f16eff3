#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/json/JsonNode.h"

namespace longshot {

// Checks one mission catalogue file ("levels-en" and its language versions) against what the
// mission screen, the mission scenes and the saved progress rely on. One line per problem,
// naming where it is ("Cities[1].MissionGroups[0].Missions[2]: ..."); empty when sound.
//
// Rules: a "Cities" array with at least one city; city ids 0, 1, 2, … in order and every city
// named; at least one group per city, each named, with an id of 0 or more that no other group
// of its city has; at least one mission per group, mission ids 0, 1, 2, … in order; every
// mission text present (Name, Description, Goal, FailMessage, SuccessMessage); EnergyConsume 0
// or more and Health 1 or more; both rewards ("Rewards" → "First" and "Replay") with Coin and
// Energy of 0 or more; the flags, where given, true or false.
std::vector<std::string> ValidateMissionCatalogue(const JsonNode& root);

// Where two language versions of the catalogue disagree on what the saved progress and the
// active selection are carried by: the same cities, groups and missions in the same order with
// the same ids, and the same numbers and flags. Texts may differ. Empty when they agree. Each
// difference names both catalogues by the names given ("levels-en", "levels-de").
std::vector<std::string> CompareMissionCatalogues(const JsonNode& a, std::string_view aName,
                                                  const JsonNode& b, std::string_view bName);

}  // namespace longshot
