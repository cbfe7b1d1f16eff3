/*
 * Checks a parsed weapon catalogue and gathers a line of text for each broken rule it finds.
 * ValidateWeaponCatalogue walks the entries: each object is read into a Weapon, tested on its own
 * stats and its upgrade rows, then kept with its label. Names and prices are compared after that
 * loop, because those rules span the whole list. The helpers append to one problem list passed by
 * reference, so the lines come out in the order of the checks. A bad value does not stop the run;
 * only a missing or empty "Weapons" array ends it early.
 */
#include "content/WeaponCatalogueCheck.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>

#include "content/Weapon.h"
#include "content/WeaponUpgrade.h"
#include "core/Enums.h"
#include "platform/json/RecordFromJson.h"

namespace longshot {
namespace {

using Problems = std::vector<std::string>;
using Tables = std::map<Enums::Upgrade, Weapon::UpgradeTable>;

// The kinds a weapon must have rows for, in the order their problems are reported. Rows of a kind
// left out here would still count in CheckFloors, but their levels and prices would go unchecked.
constexpr Enums::Upgrade kKinds[] = {Enums::Upgrade::Muzzle, Enums::Upgrade::Ammo,
                                     Enums::Upgrade::Body,   Enums::Upgrade::Grip,
                                     Enums::Upgrade::Scope,  Enums::Upgrade::Clip};

// Keeps the label beside the weapon because entries that are not objects are skipped, so a
// position in the vector may differ from the catalogue index the label shows.
struct CheckedWeapon {
    std::string label;
    Weapon weapon;
};

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The third entry, named "AWM", becomes Weapons[2] "AWM"; without a readable name only the index
// remains. It runs before the entry is known to be an object, so it must not rely on that.
std::string LabelOf(std::size_t index, const JsonNode& entry) {
    std::string label = "Weapons[" + std::to_string(index) + "]";
    if (const auto name = entry["Name"].AsString()) {
        label += " " + Quoted(*name);
    }
    return label;
}

void Report(Problems& problems, const std::string& where, const std::string& what) {
    problems.push_back(where + ": " + what);
}

void CheckBaseStats(const Weapon& weapon, std::size_t index, const std::string& label,
                    Problems& problems) {
    if (weapon.Name.empty()) {
        Report(problems, label, "has no name");
    }
    // The index counts skipped entries too: if entry 1 is not an object, entry 2 must still carry
    // ID 2.
    if (weapon.ID != static_cast<int>(index)) {
        Report(problems, label,
               "ID is " + std::to_string(weapon.ID) + ", expected " + std::to_string(index) +
                   " (ids run 0, 1, 2, ... in catalogue order)");
    }
    // The conditions are evaluated while the array is built and the loop reports those that
    // failed, so one weapon can give several lines. Prices of 0 pass, the other stats must be
    // positive.
    const struct {
        const char* rule;
        bool kept;
    } rules[] = {
        {"BaseDamage must be above 0", weapon.BaseDamage > 0},
        {"BaseRange must be above 0", weapon.BaseRange > 0},
        {"BaseMaxZoom must be above 0", weapon.BaseMaxZoom > 0},
        {"BaseClipSize must be above 0", weapon.BaseClipSize > 0},
        {"BaseReloadTime must be above 0", weapon.BaseReloadTime > 0},
        {"PriceCash must not be negative", weapon.PriceCash >= 0},
        {"PriceDiamond must not be negative", weapon.PriceDiamond >= 0},
    };
    for (const auto& rule : rules) {
        if (!rule.kept) {
            Report(problems, label, rule.rule);
        }
    }
}

// Gives no row when its kind cannot be told. Other faults are reported but the row is still
// returned, so its level does not also show up as a gap in CheckKind.
std::optional<WeaponUpgrade> ReadRow(const JsonNode& entry, const std::string& where,
                                     Problems& problems) {
    if (!entry.IsObject()) {
        Report(problems, where, "is not an object");
        return std::nullopt;
    }
    for (const char* member : {"Type", "Level", "Price"}) {
        if (!entry.Has(member)) {
            Report(problems, where, std::string("has no ") + Quoted(member));
        }
    }
    Problems fieldProblems;
    auto row = RecordFromJson<WeaponUpgrade>(entry, &fieldProblems);
    for (const std::string& problem : fieldProblems) {
        Report(problems, where, problem);
    }
    // A kind that does not read (already reported) would count the row under the default kind.
    if (entry.Has("Type")) {
        // "Type" is stored as a number. It fails either by not reading as an integer or by being
        // one for which NameOf has no name.
        const std::optional<int> type = entry["Type"].AsInt();
        if (!type || NameOf(static_cast<Enums::Upgrade>(*type)).empty()) {
            return std::nullopt;
        }
    }
    if (row.Price <= 0) {
        Report(problems, where, "Price must be above 0");
    }
    // Row amounts are added to the base, so a shorter reload is a negative number: -0.2 and 0
    // pass, 0.1 is reported.
    if (row.ReloadTime > 0) {
        Report(problems, where, "ReloadTime must not lengthen the reload");
    }
    return row;
}

// Groups the rows by kind and sorts them by level through the map, so the catalogue may list them
// in any order. A kind gets a table only once a row of it is kept, which is how CheckUpgrades
// finds absent kinds.
Tables ReadTables(const JsonNode& entry, const std::string& label, Problems& problems) {
    Tables tables;
    const JsonNode rows = entry["Upgrades"];
    if (!rows.IsArray()) {
        Report(problems, label, "has no \"Upgrades\" array");
        return tables;
    }
    for (std::size_t i = 0; i < rows.Count(); ++i) {
        const std::string where = label + " Upgrades[" + std::to_string(i) + "]";
        const auto row = ReadRow(rows[i], where, problems);
        if (!row) {
            continue;
        }
        // try_emplace leaves the earlier row in place, so a repeated level affects neither the
        // count, the price order nor the sums.
        if (!tables[row->Type].try_emplace(row->Level, *row).second) {
            Report(problems, where,
                   "repeats " + std::string(NameOf(row->Type)) + " level " +
                       std::to_string(row->Level));
        }
    }
    return tables;
}

void CheckKind(Enums::Upgrade kind, const Weapon::UpgradeTable& rows, const std::string& label,
               Problems& problems) {
    const std::string name(NameOf(kind));
    const int count = static_cast<int>(rows.size());
    if (count < weapon_rules::kMinLevels || count > weapon_rules::kMaxLevels) {
        Report(problems, label,
               name + " has " + std::to_string(count) + " levels, expected " +
                   std::to_string(weapon_rules::kMinLevels) + " to " +
                   std::to_string(weapon_rules::kMaxLevels));
    }
    int expected = 1;
    std::optional<int> previousPrice;
    for (const auto& [level, row] : rows) {
        if (level != expected) {
            Report(problems, label,
                   name + " level " + std::to_string(level) + " found where level " +
                       std::to_string(expected) +
                       " belongs (levels run 1, 2, 3, ... without gaps)");
            // Picks up the count at the level found, so one gap gives one line. With levels 1, 2,
            // 4, 5, level 4 is reported where 3 belongs, and 5 then matches.
            expected = level;
        }
        // The first row has nothing to compare with. Later rows are held against the next lower
        // level present, even across a gap, and an equal price is reported too.
        if (previousPrice && row.Price <= *previousPrice) {
            Report(
                problems, label,
                name + " level " + std::to_string(level) + " costs no more than the level below");
        }
        previousPrice = row.Price;
        ++expected;
    }
}

// The lowest value a stat can take over every mix of bought levels: per kind, the worst of
// buying nothing and buying up to each level.
template <typename T>
double LowestStat(T base, T BaseWaponUpgrade::*amount, const Tables& tables) {
    // Summing in double keeps large integer amounts from overflowing.
    double lowest = static_cast<double>(base);
    for (const auto& [kind, rows] : tables) {
        // Starting at 0 stands for buying nothing. With base 30 and rows -5, +3, -10 the running
        // sums are -5, -2, -12, so the worst is -12; a second kind that only adds has worst 0, and
        // the result is 18.
        double worst = 0;
        double sum = 0;
        for (const auto& [level, row] : rows) {
            sum += static_cast<double>(row.*amount);
            worst = std::min(worst, sum);
        }
        // Levels of different kinds are bought independently, so the lowest total is the sum of
        // each kind's lowest.
        lowest += worst;
    }
    return lowest;
}

void CheckFloors(const Weapon& weapon, const Tables& tables, const std::string& label,
                 Problems& problems) {
    const double stability = LowestStat(weapon.BaseStability, &BaseWaponUpgrade::Stability, tables);
    if (stability < weapon_rules::kMinStability) {
        // The cast only drops the decimals that to_string would print for a double.
        Report(problems, label,
               "stability can fall to " + std::to_string(static_cast<long long>(stability)) +
                   ", below " + std::to_string(weapon_rules::kMinStability));
    }
    if (LowestStat(weapon.BaseClipSize, &BaseWaponUpgrade::ClipSize, tables) < 1) {
        Report(problems, label, "the clip can end up holding no round");
    }
    if (LowestStat(weapon.BaseReloadTime, &BaseWaponUpgrade::ReloadTime, tables) <= 0) {
        Report(problems, label, "the reload time can fall to 0 or below");
    }
}

void CheckUpgrades(const JsonNode& entry, const Weapon& weapon, const std::string& label,
                   Problems& problems) {
    const Tables tables = ReadTables(entry, label, problems);
    for (const Enums::Upgrade kind : kKinds) {
        const auto found = tables.find(kind);
        if (found == tables.end()) {
            Report(problems, label, "has no " + std::string(NameOf(kind)) + " upgrades");
        } else {
            CheckKind(kind, found->second, label, problems);
        }
    }
    CheckFloors(weapon, tables, label, problems);
}

void CheckNames(const std::vector<CheckedWeapon>& weapons, Problems& problems) {
    int firstWeapons = 0;
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        const Weapon& weapon = weapons[i].weapon;
        // Looks at earlier weapons only and stops at the first match, so a name used three times
        // gives two lines, both pointing to its first use. Empty names are left to CheckBaseStats.
        for (std::size_t j = 0; j < i; ++j) {
            if (!weapon.Name.empty() && weapons[j].weapon.Name == weapon.Name) {
                Report(problems, weapons[i].label, "repeats the name of " + weapons[j].label);
                break;
            }
        }
        if (weapon.Name == weapon_rules::kFirstWeapon) {
            ++firstWeapons;
            if (!weapon.Purchased) {
                Report(problems, weapons[i].label, "must be owned from the start (\"Purchased\")");
            }
        }
    }
    if (firstWeapons != 1) {
        problems.push_back("the catalogue must hold exactly one weapon named " +
                           Quoted(weapon_rules::kFirstWeapon) + ", it holds " +
                           std::to_string(firstWeapons));
    }
}

void CheckPrices(const std::vector<CheckedWeapon>& weapons, Problems& problems) {
    for (const CheckedWeapon& weaker : weapons) {
        for (const CheckedWeapon& stronger : weapons) {
            // Equal damage sets no rule between two weapons, which also drops the pair of a weapon
            // with itself.
            if (weaker.weapon.BaseDamage >= stronger.weapon.BaseDamage) {
                continue;
            }
            // Both prices must rise. If 50 damage costs 100 coins and 5 diamonds, 60 damage at 200
            // coins and 5 diamonds is reported.
            if (stronger.weapon.PriceCash <= weaker.weapon.PriceCash ||
                stronger.weapon.PriceDiamond <= weaker.weapon.PriceDiamond) {
                Report(problems, stronger.label,
                       "is stronger than " + weaker.label +
                           " but does not cost more coins and "
                           "more diamonds");
            }
        }
    }
}

}  // namespace

std::vector<std::string> ValidateWeaponCatalogue(const JsonNode& root) {
    Problems problems;
    const JsonNode list = root["Weapons"];
    if (!list.IsArray()) {
        problems.push_back("the catalogue has no \"Weapons\" array");
        return problems;
    }
    if (list.Count() == 0) {
        problems.push_back("the catalogue holds no weapon");
        return problems;
    }
    std::vector<CheckedWeapon> weapons;
    for (std::size_t i = 0; i < list.Count(); ++i) {
        const JsonNode entry = list[i];
        const std::string label = LabelOf(i, entry);
        if (!entry.IsObject()) {
            Report(problems, label, "is not an object");
            continue;
        }
        // The reader's messages do not carry this label, so they are collected apart and prefixed
        // before they join the list.
        Problems fieldProblems;
        Weapon weapon = RecordFromJson<Weapon>(entry, &fieldProblems);
        for (const std::string& problem : fieldProblems) {
            Report(problems, label, problem);
        }
        CheckBaseStats(weapon, i, label, problems);
        CheckUpgrades(entry, weapon, label, problems);
        // The weapon is moved from here, so the checks that use it must come before this line.
        weapons.push_back({label, std::move(weapon)});
    }
    // Weapons with faults of their own take part as well. If no entry was an object, CheckNames
    // still reports that the first weapon is absent.
    CheckNames(weapons, problems);
    CheckPrices(weapons, problems);
    return problems;
}

}  // namespace longshot
