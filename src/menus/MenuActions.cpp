/*
 * Holds the helpers shared by the menu screens and popups: reporting events, spawning popups,
 * offering videos and reading numbers. The first three take the calling component, through which
 * they reach the log and, for popups, the engine, and they turn a failure into a warning that
 * names the caller. The kind of a pending video reward is kept in static flags of AdmobManager.
 */
#include "menus/MenuActions.h"

#include <limits>

#include "ads/AdmobManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectTemplates.h"

namespace longshot {

namespace {

std::string Who(const Component& caller) {
    return std::string(caller.type().name) + " on \"" + caller.gameObject().name() + "\"";
}

}  // namespace

void LogMenuEvent(const Component& caller, std::string_view name) {
    AdmobManager* ads = AdmobManager::Instance();
    if (ads == nullptr) {
        caller.log().Warning(Who(caller) + ": no AdmobManager; event \"" + std::string(name) +
                             "\" is not logged");
        return;
    }
    ads->LogEvent(std::string(name));
}

GameObject* SpawnPopup(const Component& caller, const std::string& path) {
    const InstantiateResult made = caller.engine().templates().Instantiate(path);
    // A result without a first object counts as a failure too.
    if (!made || made.first() == nullptr) {
        caller.log().Warning(Who(caller) + ": popup \"" + path +
                             "\" could not be made: " + made.error);
        return nullptr;
    }
    return made.first();
}

void OfferRewardedVideo(const Component& caller, VideoReward kind, int amount) {
    AdmobManager* ads = AdmobManager::Instance();
    if (ads == nullptr) {
        caller.log().Warning(Who(caller) + ": no AdmobManager; no video is offered");
        return;
    }
    // Only the flag of the given kind is raised; the other two keep whatever value they had.
    switch (kind) {
        case VideoReward::Coins:
            AdmobManager::isCash = true;
            break;
        case VideoReward::Diamonds:
            AdmobManager::isDiamond = true;
            break;
        case VideoReward::Energy:
            AdmobManager::isEnergy = true;
            break;
    }
    ads->RewardAmount(amount);
    ads->ShowRewardedVideo();
}

int WholeNumberOrZero(std::string_view text) {
    constexpr long long kMax = std::numeric_limits<int>::max();
    if (text.empty()) {
        return 0;
    }
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return 0;
        }
        // The limit is tested after each digit, so value is at most 2147483647 before the next
        // step and 64 bits are ample: 2147483648 goes over at its tenth digit and returns
        // 2147483647.
        value = value * 10 + (c - '0');
        if (value > kMax) {
            return static_cast<int>(kMax);
        }
    }
    return static_cast<int>(value);
}

}  // namespace longshot
