/*
 * Turns parsed mission catalogues into lists of problem lines, in two separate walks. The checker
 * goes through one catalogue from cities to groups to missions; the comparer goes through two
 * catalogues side by side in the same order. Each level builds the path of its elements with
 * Element and hands it down, so a line can say where it belongs. Lines gather in the walking
 * object and are moved out at the end, which is why the two public functions make a fresh object
 * for each call. A fault adds a line and the walk goes on wherever there is still something to
 * look at.
 */
#include "content/MissionCatalogueCheck.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

namespace longshot {
namespace {

constexpr std::size_t kMaxShownValue = 40;
// CheckMission requires each of these, so a key added here becomes mandatory in every catalogue.
constexpr std::string_view kMissionTexts[] = {"Name", "Description", "Goal", "FailMessage",
                                              "SuccessMessage"};
// Used by both walks: a kind added here is required by the checker and compared by the comparer.
constexpr std::string_view kRewards[] = {"First", "Replay"};

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Element("Cities[1]", "MissionGroups", 0) gives "Cities[1].MissionGroups[0]". At the root, where
// is empty and the leading dot is left out: "Cities[1]".
std::string Element(const std::string& where, std::string_view list, std::size_t index) {
    std::string path = where.empty() ? std::string(list) : where + "." + std::string(list);
    return path + "[" + std::to_string(index) + "]";
}

// Cut short so one bad member cannot flood the report.
std::string Shown(const JsonNode& value) {
    return value.WriteShort(kMaxShownValue);
}

// A node of the wrong kind is reported and not entered, but its siblings are still checked, so one
// run lists the faults of the whole catalogue.
class CatalogueChecker {
  public:
    std::vector<std::string> Check(const JsonNode& root) {
        if (!root.IsObject()) {
            Report("", "the root is not an object");
            // A member is not moved by a plain return, so without std::move the list would be
            // copied. The checker is spent afterwards.
            return std::move(problems_);
        }
        // When the list is missing or not an array, the node has no elements and the loop below
        // does nothing; the problem is already reported.
        const JsonNode cities = RequireList(root, "Cities", "", "city");
        for (std::size_t i = 0; i < cities.Count(); ++i) {
            CheckCity(cities[i], i, Element("", "Cities", i));
        }
        return std::move(problems_);
    }

  private:
    // The position is the city's index in "Cities", which its "Id" has to repeat.
    void CheckCity(const JsonNode& city, std::size_t position, const std::string& where) {
        if (!RequireObject(city, where)) {
            return;
        }
        RequireText(city, "Name", where);
        RequirePosition(city, position, where);
        const JsonNode groups = RequireList(city, "MissionGroups", where, "mission group");
        std::map<int, std::size_t> groupIds;  // id → the first group that has it
        for (std::size_t i = 0; i < groups.Count(); ++i) {
            const std::string group = Element(where, "MissionGroups", i);
            if (!RequireObject(groups[i], group)) {
                continue;
            }
            // Group ids need not follow the order of the list, so this asks only for a number of 0
            // or more: ids 5 and 2 pass, while 5 and 5 do not.
            const auto id = RequireNumber(groups[i], "Id", group, 0);
            // A negative id has been reported but still comes back, so two groups with -1 are also
            // reported as sharing it.
            if (id) {
                // emplace leaves an existing entry alone, so first keeps pointing at the earliest
                // holder. With ids 3, 7, 3 the third group is reported against MissionGroups[0].
                const auto [first, isNew] = groupIds.emplace(*id, i);
                if (!isNew) {
                    Report(group, "\"Id\" " + std::to_string(*id) + " is already the id of " +
                                      Element(where, "MissionGroups", first->second));
                }
            }
            // Reached with a missing or repeated id too, so the group's missions are checked all
            // the same.
            CheckGroup(groups[i], group);
        }
    }

    void CheckGroup(const JsonNode& group, const std::string& where) {
        RequireText(group, "Name", where);
        OptionalFlag(group, "Completed", where);
        OptionalFlag(group, "ShowTarget", where);
        const JsonNode missions = RequireList(group, "Missions", where, "mission");
        for (std::size_t i = 0; i < missions.Count(); ++i) {
            CheckMission(missions[i], i, Element(where, "Missions", i));
        }
    }

    // Texts, numbers and flags are checked before the rewards, because a bad "Rewards" member ends
    // the method early.
    void CheckMission(const JsonNode& mission, std::size_t position, const std::string& where) {
        if (!RequireObject(mission, where)) {
            return;
        }
        for (const auto key : kMissionTexts) {
            RequireText(mission, key, where);
        }
        RequirePosition(mission, position, where);
        RequireNumber(mission, "EnergyConsume", where, 0);
        // A target with no health would be dead before the first shot.
        RequireNumber(mission, "Health", where, 1);
        OptionalFlag(mission, "Completed", where);
        const JsonNode rewards = mission["Rewards"];
        if (!rewards.IsObject()) {
            // Only an absent key counts as missing; one that is present with the wrong kind of
            // value is shown with that value.
            Report(where, rewards.IsNull() && !mission.Has("Rewards")
                              ? "\"Rewards\" is missing"
                              : "\"Rewards\" is " + Shown(rewards) + ", not an object");
            return;
        }
        for (const auto kind : kRewards) {
            const std::string reward = where + ".Rewards." + std::string(kind);
            const JsonNode record = rewards[kind];
            if (!record.IsObject()) {
                // An absent reward is reported under the mission's path, since there is no reward
                // to point at; bad amounts further down use the reward's own path.
                Report(where, "\"Rewards\" has no " + Quoted(kind) + " reward object");
                // Goes on to the other kind, so a mission without either reward gets two lines.
                continue;
            }
            RequireNumber(record, "Coin", reward, 0);
            RequireNumber(record, "Energy", reward, 0);
        }
    }

    // The result tells the caller whether it may look up members of the node.
    bool RequireObject(const JsonNode& node, const std::string& where) {
        if (!node.IsObject()) {
            Report(where, Shown(node) + " is not an object");
            return false;
        }
        return true;
    }

    // The list under key; a null node (no elements) when it is missing or not an array.
    JsonNode RequireList(const JsonNode& owner, std::string_view key, const std::string& where,
                         std::string_view element) {
        const JsonNode list = owner[key];
        // Has decides whether the key is there, so an absent key and a value of the wrong kind get
        // different messages.
        if (!owner.Has(key)) {
            Report(where, Quoted(key) + " is missing");
        } else if (!list.IsArray()) {
            Report(where, Quoted(key) + " is " + Shown(list) + ", not an array");
            // Handing back an empty node in place of the wrong value lets callers loop up to
            // Count() without testing the kind again.
            return {};
        } else if (list.Count() == 0) {
            Report(where, Quoted(key) + " holds no " + std::string(element));
        }
        return list;
    }

    // The cases exclude one another, so a key adds at most one line: absent, not a text, or empty.
    void RequireText(const JsonNode& owner, std::string_view key, const std::string& where) {
        const JsonNode value = owner[key];
        if (!owner.Has(key)) {
            Report(where, Quoted(key) + " is missing");
        } else if (!value.IsValue()) {
            Report(where, Quoted(key) + " is " + Shown(value) + ", not a text");
        } else if (value.ReadString("").empty()) {
            Report(where, Quoted(key) + " is empty");
        }
    }

    // Empty only when the key is absent or its value is not a whole number. A number below the
    // minimum is reported and still returned: "Health" 0 with minimum 1 adds "below 1" and gives
    // 0.
    std::optional<int> RequireNumber(const JsonNode& owner, std::string_view key,
                                     const std::string& where, int minimum) {
        if (!owner.Has(key)) {
            Report(where, Quoted(key) + " is missing");
            return std::nullopt;
        }
        const auto number = owner[key].AsInt();
        if (!number) {
            Report(where, Quoted(key) + " is " + Shown(owner[key]) + ", not a whole number");
        } else if (*number < minimum) {
            Report(where, Quoted(key) + " is " + std::to_string(*number) + ", below " +
                              std::to_string(minimum));
        }
        return number;
    }

    // Navigation indexes the lists with the ids, so they must be the positions.
    void RequirePosition(const JsonNode& owner, std::size_t position, const std::string& where) {
        const auto id = RequireNumber(owner, "Id", where, 0);
        // A negative id already has its line from RequireNumber, and cast to std::size_t it would
        // turn into a huge value, so it is left out here. An id of 2 at position 1 is reported as
        // "not its position 1".
        if (id && *id >= 0 && static_cast<std::size_t>(*id) != position) {
            Report(where, "\"Id\" is " + std::to_string(*id) + ", not its position " +
                              std::to_string(position));
        }
    }

    void OptionalFlag(const JsonNode& owner, std::string_view key, const std::string& where) {
        // AsBool gives an optional, so this asks whether a flag could be read, not whether it is
        // true: a plain false passes. An absent flag passes as well.
        if (owner.Has(key) && !owner[key].AsBool()) {
            Report(where, Quoted(key) + " is " + Shown(owner[key]) + ", not true or false");
        }
    }

    // An empty path stands for the root, whose problems get no prefix.
    void Report(const std::string& where, const std::string& problem) {
        problems_.push_back(where.empty() ? problem : where + ": " + problem);
    }

    // In the order of the walk, so the lines follow the order of the file.
    std::vector<std::string> problems_;
};

// What a member reads as, for comparing two versions: the number or flag it spells, else what
// it holds.
std::string NumberOf(const JsonNode& owner, std::string_view key) {
    // Reads differently from a written 0, so a number left out of one version shows up as a
    // difference.
    if (!owner.Has(key)) {
        return "missing";
    }
    // Tests whether there is a number at all, so 0 is taken as a number too.
    if (const auto number = owner[key].AsInt()) {
        return std::to_string(*number);
    }
    return Shown(owner[key]);
}

// An absent flag reads as false, as the reader takes it.
std::string FlagOf(const JsonNode& owner, std::string_view key) {
    if (!owner.Has(key)) {
        return "false";
    }
    // The optional is tested first and its flag read after, so a written false gives "false" and
    // does not fall through to Shown.
    if (const auto flag = owner[key].AsBool()) {
        return *flag ? "true" : "false";
    }
    return Shown(owner[key]);
}

// Compares without judging: a value that is wrong in the same way in both versions gives no line
// here, as that is the checker's task.
class CatalogueComparer {
  public:
    CatalogueComparer(std::string_view aName, std::string_view bName)
        : aName_(aName), bName_(bName) {}

    std::vector<std::string> Compare(const JsonNode& a, const JsonNode& b) {
        const bool aHasCities = a["Cities"].IsArray();
        const bool bHasCities = b["Cities"].IsArray();
        if (!aHasCities || !bHasCities) {
            // Both sides are looked at before leaving, so two unusable catalogues give two lines.
            if (!aHasCities) {
                Report("", std::string(aName_) + " has no \"Cities\" array");
            }
            if (!bHasCities) {
                Report("", std::string(bName_) + " has no \"Cities\" array");
            }
            return std::move(problems_);
        }
        EachPair(a, b, "", "Cities",
                 [this](const JsonNode& x, const JsonNode& y, const std::string& city) {
                     CompareCity(x, y, city);
                 });
        return std::move(problems_);
    }

  private:
    // Pairs elements by position, not by id, and stops at the end of the shorter list. With 3
    // groups against 2, it reports the counts and compares the first two pairs. An element
    // inserted in the middle shifts the pairs after it, so one insertion can bring many lines.
    template <typename PerElement>
    void EachPair(const JsonNode& a, const JsonNode& b, const std::string& where,
                  std::string_view list, PerElement perElement) {
        const JsonNode aList = a[list];
        const JsonNode bList = b[list];
        if (aList.Count() != bList.Count()) {
            Report(where, Quoted(list) + " holds " + std::to_string(aList.Count()) + " in " +
                              std::string(aName_) + ", " + std::to_string(bList.Count()) + " in " +
                              std::string(bName_));
        }
        const std::size_t shared = std::min(aList.Count(), bList.Count());
        for (std::size_t i = 0; i < shared; ++i) {
            perElement(aList[i], bList[i], Element(where, list, i));
        }
    }

    void CompareCity(const JsonNode& a, const JsonNode& b, const std::string& where) {
        Same(NumberOf(a, "Id"), NumberOf(b, "Id"), where, "Id");
        // A city's name also names its map template, so no language may translate it.
        Same(Quoted(a["Name"].ReadString("")), Quoted(b["Name"].ReadString("")), where, "Name");
        EachPair(a, b, where, "MissionGroups",
                 [this](const JsonNode& x, const JsonNode& y, const std::string& group) {
                     CompareGroup(x, y, group);
                 });
    }

    // The group's name is left out because it is a text that may be translated.
    void CompareGroup(const JsonNode& a, const JsonNode& b, const std::string& where) {
        Same(NumberOf(a, "Id"), NumberOf(b, "Id"), where, "Id");
        Same(FlagOf(a, "Completed"), FlagOf(b, "Completed"), where, "Completed");
        Same(FlagOf(a, "ShowTarget"), FlagOf(b, "ShowTarget"), where, "ShowTarget");
        EachPair(a, b, where, "Missions",
                 [this](const JsonNode& x, const JsonNode& y, const std::string& mission) {
                     CompareMission(x, y, mission);
                 });
    }

    void CompareMission(const JsonNode& a, const JsonNode& b, const std::string& where) {
        // The five mission texts are left out on purpose, as they differ between languages.
        for (const auto key : {"Id", "EnergyConsume", "Health"}) {
            Same(NumberOf(a, key), NumberOf(b, key), where, key);
        }
        Same(FlagOf(a, "Completed"), FlagOf(b, "Completed"), where, "Completed");
        for (const auto kind : kRewards) {
            const JsonNode aReward = a["Rewards"][kind];
            const JsonNode bReward = b["Rewards"][kind];
            const std::string reward = where + ".Rewards." + std::string(kind);
            for (const auto key : {"Coin", "Energy"}) {
                Same(NumberOf(aReward, key), NumberOf(bReward, key), reward, key);
            }
        }
    }

    // Takes both sides as text already brought to a common form, so numbers, flags and names share
    // one comparison. Health 3 against 4 gives "Health" is 3 in levels-en, 4 in levels-de.
    void Same(const std::string& a, const std::string& b, const std::string& where,
              std::string_view key) {
        if (a != b) {
            Report(where, Quoted(key) + " is " + a + " in " + std::string(aName_) + ", " + b +
                              " in " + std::string(bName_));
        }
    }

    void Report(const std::string& where, const std::string& problem) {
        problems_.push_back(where.empty() ? problem : where + ": " + problem);
    }

    // Views, not copies: the names passed in must outlive the comparer.
    std::string_view aName_;
    std::string_view bName_;
    std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> ValidateMissionCatalogue(const JsonNode& root) {
    return CatalogueChecker().Check(root);
}

std::vector<std::string> CompareMissionCatalogues(const JsonNode& a, std::string_view aName,
                                                  const JsonNode& b, std::string_view bName) {
    // The comparer lives only for this statement, so the names it views need to last no longer
    // than the call.
    return CatalogueComparer(aName, bName).Compare(a, b);
}

}  // namespace longshot
