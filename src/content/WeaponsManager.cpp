/*
 * Loads the weapon catalogue once, lays the saved progress over it by weapon name and stores each
 * later purchase or selection. Awake reads the stored texts, has ParseAllWeapons build AllWeapons,
 * and only then selects, because a selection is an index into that list. Upgrades go to the
 * selected weapon, purchases to a named one, and both end in SaveProgress, which rewrites the
 * record of the whole list. While the list is empty no weapon can be found or selected, so no
 * purchase reaches SaveProgress and a failed load leaves the stored progress alone.
 */
#include "content/WeaponsManager.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "content/ProblemReport.h"
#include "core/Enums.h"
#include "platform/json/RecordFromJson.h"
#include "platform/json/RecordToJson.h"
#include "platform/log/Log.h"
#include "platform/reflect/FieldValue.h"
#include "platform/resources/ResourceLoader.h"
#include "platform/save/PrefsStore.h"
#include "platform/scene/Engine.h"

namespace longshot {
namespace {

// Ties a kind to its member in the saved record, so that one loop can copy levels in either
// direction without naming the kinds again.
struct SavedLevel {
    Enums::Upgrade kind;
    int UpgradeLevelParseHelper::*member;
};

// The member of the saved progress that holds one record per weapon.
constexpr std::string_view kSavedList = "Weapons";

// Where each kind's bought level sits in the saved record.
constexpr std::array<SavedLevel, 6> kSavedLevels{{
    {Enums::Upgrade::Ammo, &UpgradeLevelParseHelper::Ammo},
    {Enums::Upgrade::Body, &UpgradeLevelParseHelper::Body},
    {Enums::Upgrade::Clip, &UpgradeLevelParseHelper::Clip},
    {Enums::Upgrade::Grip, &UpgradeLevelParseHelper::Grip},
    {Enums::Upgrade::Muzzle, &UpgradeLevelParseHelper::Muzzle},
    {Enums::Upgrade::Scope, &UpgradeLevelParseHelper::Scope},
}};

// A kind cast from a number in the catalogue can hold a value outside the enum, and NameOf gives
// an empty text for those.
bool IsUpgradeKind(Enums::Upgrade kind) {
    return !NameOf(kind).empty();
}

// A weapon the save does not know starts with nothing bought.
void GiveEveryKind(Weapon& weapon) {
    // try_emplace leaves a level that is already there, so calling this again on a weapon with
    // bought upgrades loses nothing.
    for (const auto& level : kSavedLevels) {
        weapon.UpgradeLevels.try_emplace(level.kind, 0);
    }
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

Status NoWeaponNamed(const std::string& name) {
    return Refusal{"no weapon named " + Quoted(name) + " in the catalogue"};
}

// Prices are written but not read back: AddCatalogueWeapon takes only the levels and the ownership
// from a record, so a price changed in the catalogue takes effect despite an older save.
UpgradeLevelParseHelper SavedRecordOf(const Weapon& weapon) {
    UpgradeLevelParseHelper record;
    record.ID = weapon.ID;
    record.Name = weapon.Name;
    record.PriceCash = weapon.PriceCash;
    record.PriceDiamond = weapon.PriceDiamond;
    for (const auto& level : kSavedLevels) {
        const auto bought = weapon.UpgradeLevels.find(level.kind);
        // The weapon is const, so the level is looked up rather than indexed, and an absent kind
        // is written as 0.
        record.*level.member = bought != weapon.UpgradeLevels.end() ? bought->second : 0;
    }
    record.Purchased = weapon.Purchased;
    return record;
}

}  // namespace

void WeaponsManager::Awake() {
    instance_ = RefTo(*this);
    PrefsStore& prefs = engine().prefs();
    // The fallback text is built before any weapon is loaded, so it lists no records. A first
    // launch therefore reads as a valid save without progress and not as an unreadable one.
    SavedUserUpgrades = prefs.GetString(kUserUpgradesKey, CreateWeaponDataJson());
    SelectedWeaponName = prefs.GetString(kSelectedWeaponNameKey, kDefaultWeaponName);
    // Must come after SavedUserUpgrades is set, which it reads, and before the selection, which
    // searches the list it fills.
    ParseAllWeapons();
    // A stored name the catalogue no longer has leaves no weapon selected.
    (void)SelectWeapon(SelectedWeaponName);
}

Weapon* WeaponsManager::SelectedWeapon() {
    // AllWeapons is public, so the index is checked against its present size before it is used.
    return selected_ && *selected_ < AllWeapons.size() ? &AllWeapons[*selected_] : nullptr;
}

const Weapon* WeaponsManager::SelectedWeapon() const {
    return selected_ && *selected_ < AllWeapons.size() ? &AllWeapons[*selected_] : nullptr;
}

Weapon* WeaponsManager::GetWeaponWithName(std::string_view name) {
    for (Weapon& weapon : AllWeapons) {
        if (weapon.Name == name) {
            return &weapon;
        }
    }
    return nullptr;
}

const Weapon* WeaponsManager::GetWeaponWithName(std::string_view name) const {
    for (const Weapon& weapon : AllWeapons) {
        if (weapon.Name == name) {
            return &weapon;
        }
    }
    return nullptr;
}

Status WeaponsManager::SelectWeapon(const std::string& name) {
    const Weapon* weapon = GetWeaponWithName(name);
    if (weapon == nullptr) {
        return NoWeaponNamed(name);
    }
    // The pointer came from this same vector, so the difference is the weapon's index: 2 for the
    // third weapon.
    selected_ = static_cast<std::size_t>(weapon - AllWeapons.data());
    // Written only once the name is found, so an unknown name never replaces the stored selection.
    engine().prefs().SetString(kSelectedWeaponNameKey, name);
    return Status::Ok();
}

Status WeaponsManager::WeaponPurchased(const std::string& name) {
    Weapon* weapon = GetWeaponWithName(name);
    if (weapon == nullptr) {
        return NoWeaponNamed(name);
    }
    weapon->Purchased = true;
    // Ownership is stored before the selection, which has a key of its own. The name was just
    // found, so the selection below finds it too.
    SaveProgress();
    return SelectWeapon(name);
}

void WeaponsManager::UpgradePurchased(const WeaponUpgrade& upgrade) {
    Weapon* weapon = SelectedWeapon();
    if (weapon == nullptr) {
        log().Warning("Upgrade bought while no weapon is selected; nothing changes");
        return;
    }
    // Tested before the map is indexed, since indexing would add an entry for the unknown kind
    // that no saved record has a place for.
    if (!IsUpgradeKind(upgrade.Type)) {
        log().Warning("Upgrade of unknown kind " + std::to_string(static_cast<int>(upgrade.Type)) +
                      " bought; nothing changes");
        return;
    }
    // The row's level replaces the old one instead of adding to it, so applying the same row twice
    // gives the same state.
    weapon->UpgradeLevels[upgrade.Type] = upgrade.Level;
    SaveProgress();
}

std::string WeaponsManager::CreateWeaponDataJson() {
    std::vector<UpgradeLevelParseHelper> records;
    records.reserve(AllWeapons.size());
    for (Weapon& weapon : AllWeapons) {
        // Changes the weapon itself and not just the record, which is why this method is not
        // const.
        GiveEveryKind(weapon);
        records.push_back(SavedRecordOf(weapon));
    }
    JsonNode root = JsonNode::MakeObject();
    root.Set(kSavedList, RecordsToJson(records));
    std::string text = root.Write();
    // Up to a kilobyte that changes with every price: only for whoever asks for it.
    log().Debug(text);
    return text;
}

void WeaponsManager::ParseAllWeapons() {
    if (parseAttempted_) {
        log().Warning("The weapon catalogue loads once per run; ParseAllWeapons ignored");
        return;
    }
    // Set before the load is tried, so a failed load counts as well and is not repeated in this
    // run.
    parseAttempted_ = true;
    // The save is read first so that an unreadable one is already set aside when SaveProgress
    // overwrites its key below.
    const SavedProgress saved = ReadSavedProgress();
    const std::optional<JsonNode> list = LoadCatalogueList();
    if (!list) {
        return;
    }
    ProblemReport report(log(), "Weapon catalogue");
    for (std::size_t i = 0; i < list->Count(); ++i) {
        AddCatalogueWeapon((*list)[i], "Weapons[" + std::to_string(i) + "]", saved, report);
    }
    report.Finish();
    // Saving now would write a text without records over the player's progress, so the method
    // leaves before that.
    if (AllWeapons.empty()) {
        log().Error("Weapon catalogue " + engine().resources().FileOf(kCatalogueResource).string() +
                    " holds no usable weapon; the saved weapon progress is left untouched");
        return;
    }
    // Stores the merged result, so weapons new to the catalogue get a record at once. Saved
    // records whose name the catalogue does not have are not in AllWeapons and are not written
    // again.
    SaveProgress();
}

// Gives the records by weapon name. An unreadable save gives an empty map, so AddCatalogueWeapon
// finds no record and every weapon keeps its catalogue state.
WeaponsManager::SavedProgress WeaponsManager::ReadSavedProgress() {
    // The length is tested before parsing, which is the work the limit is there to avoid. A text
    // of exactly 1048576 bytes is still parsed.
    if (SavedUserUpgrades.size() > kMaxSavedBytes) {
        KeepUnreadableSave("is " + std::to_string(SavedUserUpgrades.size()) +
                           " bytes long, more than the " + std::to_string(kMaxSavedBytes) +
                           " any catalogue's progress takes");
        return {};
    }
    const JsonParseResult parsed = JsonNode::Parse(SavedUserUpgrades);
    if (!parsed) {
        KeepUnreadableSave("is not valid JSON (" + parsed.error().message + ")");
        return {};
    }
    const JsonNode list = parsed.root()[kSavedList];
    if (!list.IsArray()) {
        KeepUnreadableSave("has no " + Quoted(kSavedList) + " array");
        return {};
    }
    SavedProgress saved;
    ProblemReport report(log(), "Saved weapon progress");
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < list.Count(); ++i) {
        const JsonNode entry = list[i];
        // The name keys the record, so it is looked at before the record is read at all.
        const std::optional<std::string> name =
            entry.IsObject() ? entry["Name"].AsString() : std::nullopt;
        if (!name) {
            report.Add([i] {
                return "Saved weapon progress: record " + std::to_string(i) +
                       " has no name and is dropped";
            });
            continue;
        }
        // Checked before the record is read, so a repeated record adds only this message and none
        // about its fields.
        if (saved.contains(*name)) {
            report.Add([&name] {
                return "Saved weapon progress names " + Quoted(*name) +
                       " more than once; the first record is kept";
            });
            continue;
        }
        // The list is reused from record to record; without clearing it, the problems of one
        // weapon would be reported again under the next name.
        problems.clear();
        // A field that does not read is reported but does not drop the record, so the rest of that
        // weapon's progress is kept.
        auto record = RecordFromJson<UpgradeLevelParseHelper>(entry, &problems);
        report.AddAll("Saved weapon progress of " + Quoted(*name) + ": ", problems);
        saved.emplace(*name, std::move(record));
    }
    return saved;
}

void WeaponsManager::KeepUnreadableSave(const std::string& why) {
    // Copies the text exactly as it was read. This has to happen before SaveProgress runs, because
    // that replaces the only other stored copy.
    engine().prefs().SetString(kUnreadableKey, SavedUserUpgrades);
    log().Error("Saved weapon progress " + Quoted(kUserUpgradesKey) + " " + why +
                "; it is kept under " + Quoted(kUnreadableKey) +
                " and the weapons start as on a first launch");
}

// An empty result means the reason has already been logged, so ParseAllWeapons just returns.
std::optional<JsonNode> WeaponsManager::LoadCatalogueList() {
    ResourceLoader& resources = engine().resources();
    const std::string file = resources.FileOf(kCatalogueResource).string();
    // A root handed over here spares reading and parsing the text. Both sources then pass the same
    // test for the "Weapons" array.
    std::optional<JsonNode> root = resources.TakeLent(kCatalogueResource);
    if (!root) {
        root = LoadCatalogue(file);
    }
    if (!root) {
        return std::nullopt;
    }
    JsonNode list = (*root)["Weapons"];
    if (!list.IsArray()) {
        log().Error("Weapon catalogue " + file +
                    " has no \"Weapons\" array; no weapons are loaded and the saved weapon "
                    "progress is left untouched");
        return std::nullopt;
    }
    return list;
}

std::optional<JsonNode> WeaponsManager::LoadCatalogue(const std::string& file) {
    const std::optional<std::string> text = engine().resources().LoadText(kCatalogueResource);
    if (!text) {
        log().Error("Weapon catalogue " + file +
                    " could not be read; no weapons are loaded and the saved weapon progress is "
                    "left untouched");
        return std::nullopt;
    }
    const JsonParseResult parsed = JsonNode::Parse(*text);
    if (!parsed) {
        log().Error("Weapon catalogue " + file + " is not valid JSON at " + parsed.error().message +
                    "; no weapons are loaded and the saved weapon progress is left untouched");
        return std::nullopt;
    }
    return parsed.root();
}

// Builds one weapon in a fixed order: fields, name check, upgrade rows, saved progress, then the
// append. A weapon with unreadable fields is reported and still added; only a non-object or a
// repeated name is left out.
void WeaponsManager::AddCatalogueWeapon(const JsonNode& entry, const std::string& where,
                                        const SavedProgress& saved, ProblemReport& report) {
    if (!entry.IsObject()) {
        report.Add("Weapon catalogue: " + where + " is not an object; skipped");
        return;
    }
    std::vector<std::string> problems;
    Weapon weapon = RecordFromJson<Weapon>(entry, &problems);
    const std::string label = where + " " + Quoted(weapon.Name);
    report.AddAll("Weapon catalogue: " + label + ": ", problems);
    // AllWeapons holds just the weapons added so far, so the first of two equal names wins. Saved
    // records are found by name, and a second weapon of that name would take the same progress.
    if (GetWeaponWithName(weapon.Name) != nullptr) {
        report.Add("Weapon catalogue: " + label + " repeats an earlier name; skipped");
        return;
    }
    // From here on the tables hold only rows that passed AddUpgradeRow.
    weapon.WeaponUpgrades.clear();
    const JsonNode rows = entry["Upgrades"];
    // An absent "Upgrades" member is accepted without a message and leaves a weapon that has no
    // rows.
    if (!rows.IsNull() && !rows.IsArray()) {
        report.Add("Weapon catalogue: " + label + ": \"Upgrades\" is not an array; ignored");
    }
    // A node that is not an array was only reported above and still reaches this loop, so the
    // condition tests for it again.
    for (std::size_t i = 0; i < rows.Count() && rows.IsArray(); ++i) {
        AddUpgradeRow(weapon, rows[i], label + " Upgrades[" + std::to_string(i) + "]", report);
    }
    if (const auto found = saved.find(weapon.Name); found != saved.end()) {
        for (const auto& level : kSavedLevels) {
            // Assigns over whatever the catalogue gave, so the save decides all six levels.
            weapon.UpgradeLevels[level.kind] = found->second.*level.member;
        }
        // The catalogue's own value counts only for a weapon without a saved record; once there is
        // a record, its value wins either way.
        weapon.Purchased = found->second.Purchased;
    }
    GiveEveryKind(weapon);
    AllWeapons.push_back(std::move(weapon));
}

void WeaponsManager::AddUpgradeRow(Weapon& weapon, const JsonNode& entry, const std::string& where,
                                   ProblemReport& report) {
    if (!entry.IsObject()) {
        report.Add("Weapon catalogue: " + where + " is not an object; skipped");
        return;
    }
    // A row of no known kind would land in the default kind's table and change its stats.
    if (entry.Has("Type")) {
        // The number is checked by hand because the row is read as a whole further down, and by
        // then a bad kind could no longer be told from the default one.
        const std::optional<int> type = entry["Type"].AsInt();
        if (!type || !IsUpgradeKind(static_cast<Enums::Upgrade>(*type))) {
            report.Add("Weapon catalogue: " + where + ": \"Type\" " + entry["Type"].Write() +
                       " is no upgrade kind; skipped");
            return;
        }
    }
    std::vector<std::string> problems;
    const auto row = RecordFromJson<WeaponUpgrade>(entry, &problems);
    report.AddAll("Weapon catalogue: " + where + ": ", problems);
    // Indexing creates the kind's table with its first row. try_emplace does not touch a level
    // that is already there, so the order of the rows decides which one stays.
    if (!weapon.WeaponUpgrades[row.Type].try_emplace(row.Level, row).second) {
        report.Add("Weapon catalogue: " + where + " repeats " + std::string(NameOf(row.Type)) +
                   " level " + std::to_string(row.Level) + "; the first row is kept");
    }
}

void WeaponsManager::SaveProgress() {
    engine().prefs().SetString(kUserUpgradesKey, CreateWeaponDataJson());
}

void* WeaponsManager::SelectedWeaponRecord() {
    if (Weapon* weapon = SelectedWeapon()) {
        // The caller gets an untyped pointer and reads it through Weapon::Fields, so both returns
        // must point to a Weapon.
        return weapon;
    }
    // Fresh on every access, so a write through the driver into it leaves no trace.
    noWeapon_ = Weapon{};
    return &noWeapon_;
}

const FieldTable& WeaponsManager::Fields() {
    // SelectedWeapon has no data member behind it, so its entry is written out by hand: the getter
    // yields an empty value and the last function looks the record up on each access, following
    // every change of selection.
    static constexpr Field fields[] = {
        MakeField<&WeaponsManager::AllWeapons>("AllWeapons"),
        MakeField<&WeaponsManager::SavedUserUpgrades>("SavedUserUpgrades"),
        MakeField<&WeaponsManager::SelectedWeaponName>("SelectedWeaponName"),
        Field{"SelectedWeapon", FieldKind::Record, [](const void*) { return FieldValue{}; },
              nullptr, &Weapon::Fields,
              [](void* owner) {
                  return static_cast<WeaponsManager*>(owner)->SelectedWeaponRecord();
              }},
    };
    static const FieldTable table{fields};
    return table;
}

Status WeaponsManager::RefuseWithLog(const std::string& why) {
    log().Warning(why);
    return Status::Refused(why);
}

Status WeaponsManager::UpgradePurchasedByName(const std::string& kindAndLevel) {
    // "Scope 2" splits at position 5 into the kind "Scope" and the level text "2". Without a space
    // the whole text is taken as the kind, the level stays empty and the request is refused.
    const auto space = kindAndLevel.find(' ');
    const std::string kindName = kindAndLevel.substr(0, space);
    const auto level = space == std::string::npos
                           ? std::nullopt
                           : ParseFieldValue(kindAndLevel.substr(space + 1), FieldKind::Int);
    const auto kinds = EnumNames(Enums::Upgrade{});
    const auto kind = std::find(kinds.begin(), kinds.end(), kindName);
    const Weapon* weapon = SelectedWeapon();
    // All three are tested before use, since the code below dereferences the level and the weapon
    // and turns the position of the kind into an enum value.
    if (kind == kinds.end() || !level || weapon == nullptr) {
        return RefuseWithLog("Upgrade \"" + kindAndLevel +
                             "\" is not KIND LEVEL of the selected weapon");
    }
    // The position of the name in the list is used as the enum value, so EnumNames has to list the
    // names by value starting at 0.
    const auto table =
        weapon->WeaponUpgrades.find(static_cast<Enums::Upgrade>(kind - kinds.begin()));
    const auto row = table == weapon->WeaponUpgrades.end()
                         ? Weapon::UpgradeTable::const_iterator{}
                         : table->second.find(static_cast<int>(std::get<std::int64_t>(*level)));
    // The missing table is tested first, because in that case row is only a placeholder iterator
    // that must not be compared with anything.
    if (table == weapon->WeaponUpgrades.end() || row == table->second.end()) {
        return RefuseWithLog("The selected weapon offers no upgrade \"" + kindAndLevel + "\"");
    }
    // Passing the catalogue's own row takes the level from there. The call changes UpgradeLevels
    // and not WeaponUpgrades, so the reference stays valid throughout.
    UpgradePurchased(row->second);
    return Status::Ok();
}

const OperationTable& WeaponsManager::Operations() {
    // The operation called "UpgradePurchased" is bound to the text version, so a caller by name
    // passes a kind and level such as "Scope 2" and not a row.
    static constexpr Operation operations[] = {
        MakeOperation<&WeaponsManager::SelectWeapon>("SelectWeapon"),
        MakeOperation<&WeaponsManager::WeaponPurchased>("WeaponPurchased"),
        MakeOperation<&WeaponsManager::UpgradePurchasedByName>("UpgradePurchased"),
        MakeOperation<&WeaponsManager::CreateWeaponDataJson>("CreateWeaponDataJson"),
        MakeOperation<&WeaponsManager::ParseAllWeapons>("ParseAllWeapons"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
