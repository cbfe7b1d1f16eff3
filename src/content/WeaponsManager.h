#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/UpgradeLevelParseHelper.h"
#include "content/Weapon.h"
#include "content/WeaponUpgrade.h"
#include "platform/Status.h"
#include "platform/json/JsonNode.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class ProblemReport;

// The weapon catalogue, the player's progress on it and the selected weapon. At creation it
// merges the packaged catalogue with the saved progress; purchases and selections are written
// back at once. It neither checks nor spends balances (the screens do) and raises no events.
//
// Unreadable saved progress (not JSON, no "Weapons" array, longer than kMaxSavedBytes) is kept
// aside under kUnreadableKey before anything rewrites it; bad records in a readable save are
// dropped one by one, with a bounded number of warnings. A
// catalogue that is missing, malformed or holds no weapon leaves the catalogue empty and the
// saved progress untouched, so a bad packaged file never costs the player their progress.
class WeaponsManager : public Component {
  public:
    static constexpr std::string_view kTypeName = "WeaponsManager";
    static constexpr std::string_view kUserUpgradesKey = "UserUpgrades";
    static constexpr std::string_view kUnreadableKey = "UserUpgrades.unreadable";
    static constexpr std::string_view kSelectedWeaponNameKey = "SelectedWeaponName";
    static constexpr std::string_view kDefaultWeaponName = "AWM";
    static constexpr std::string_view kCatalogueResource = "weapons";
    // A save longer than this is not parsed but kept aside as unreadable: the progress of a
    // packaged catalogue takes a few hundred bytes per weapon, and parsing megabytes of
    // anything would hold up the start.
    static constexpr std::size_t kMaxSavedBytes = 1024 * 1024;

    // The live manager, set in its creation step; null when there is none.
    static WeaponsManager* Instance() { return instance_.get(); }

    // Catalogue order; filled once at creation and never resized afterwards, so pointers to
    // its weapons stay valid for the manager's life.
    std::vector<Weapon> AllWeapons;
    // The saved-progress text as read at creation.
    std::string SavedUserUpgrades;
    // The selected weapon's name as read at creation.
    std::string SelectedWeaponName;

    // Null until a selection succeeds.
    Weapon* SelectedWeapon();
    const Weapon* SelectedWeapon() const;

    // The first weapon named exactly so (case-sensitive), or null.
    Weapon* GetWeaponWithName(std::string_view name);
    const Weapon* GetWeaponWithName(std::string_view name) const;
    // Unknown names change and write nothing, and are refused. Selection does not require
    // ownership.
    Status SelectWeapon(const std::string& name);
    // Marks the weapon owned, saves, and equips it; refused the same way.
    Status WeaponPurchased(const std::string& name);
    // Sets the selected weapon's level of the row's kind to the row's level and saves. With no
    // selected weapon or a kind outside the six, nothing changes (with a log line).
    void UpgradePurchased(const WeaponUpgrade& upgrade);
    // The same for tools that speak text: "Scope 2" buys level 2 of the selected weapon's
    // Scope row. An unknown kind or a level the weapon does not offer changes nothing and is
    // refused (with a log line, for callers that ignore the answer).
    Status UpgradePurchasedByName(const std::string& kindAndLevel);
    // The saved-progress text of the catalogue; first gives every weapon all six kinds.
    std::string CreateWeaponDataJson();
    // The catalogue load. Runs once; a later call is refused with a log line, since screens
    // hold pointers into AllWeapons.
    void ParseAllWeapons();

    void Awake() override;

    static const FieldTable& Fields();
    static const OperationTable& Operations();

  private:
    using SavedProgress = std::map<std::string, UpgradeLevelParseHelper, std::less<>>;

    SavedProgress ReadSavedProgress();
    void KeepUnreadableSave(const std::string& why);
    std::optional<JsonNode> LoadCatalogueList();
    std::optional<JsonNode> LoadCatalogue(const std::string& file);
    void AddCatalogueWeapon(const JsonNode& entry, const std::string& where,
                            const SavedProgress& saved, ProblemReport& report);
    void AddUpgradeRow(Weapon& weapon, const JsonNode& entry, const std::string& where,
                       ProblemReport& report);
    void SaveProgress();
    // Logs why, then answers it as a refusal.
    Status RefuseWithLog(const std::string& why);
    void* SelectedWeaponRecord();

    static inline Ref<WeaponsManager> instance_;

    std::optional<std::size_t> selected_;
    bool parseAttempted_ = false;
    // What the field table shows as the selected weapon while there is none.
    Weapon noWeapon_;
};

}  // namespace longshot
