#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/event/Event.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/services/AdTypes.h"

namespace longshot {

class BannerAd;
class CoinManager;
class DiamondManager;
class EnergyManager;
class InterstitialAd;
class RewardedVideoAd;

// The one way into ads and analytics. Lives on the manager host next to the balances it pays
// into. Interstitials prefer the first network and fall back to the second; rewarded videos
// prefer the second and fall back to the first. A screen offers a video by setting the pending
// kind (isCash, isDiamond, isEnergy), then RewardAmount, then ShowRewardedVideo; the manager
// pays when a network reports the video completed. Networks answer on the frame loop.
//
// The scheduled ad requests run on game time, so a time scale of 0 holds them back. Whatever a
// network or the analytics service throws is logged as "Exception Generated" and play goes on.
class AdmobManager : public Component {
  public:
    static constexpr std::string_view kTypeName = "AdmobManager";
    // Delayed calls, by operation name.
    static constexpr std::string_view kRequestInterstitial = "RequestInterstitial";
    static constexpr std::string_view kRequestRewardBasedVideo = "RequestRewardBasedVideo";
    // Seconds of game time.
    static constexpr float kFirstRequestDelay = 2;
    static constexpr float kSecondNetworkDelay = 3;
    static constexpr float kInterstitialRetryDelay = 5;
    static constexpr float kRewardedReloadDelay = 3;

    // The live manager, set in its creation step; null when there is none.
    static AdmobManager* Instance() { return instance_.get(); }

    // Ids and placements: the ids come from the resource "ad_units" in the creation step.
    std::string GameID;
    std::string bannerPlacement = "banner";  // no operation uses it
    std::string videoPlacement = "video";
    std::string rewardedVideoPlacement = "rewardedVideo";
    std::string bannerAdId1;
    std::string bannerAdId2;
    std::string interstitialAdId;
    std::string rewardVideoAdId;
    // Made once before the first frame; empty before that and after DestroyAdMobBanner.
    std::shared_ptr<BannerAd> bannerView1;  // top-right, 320 x 50
    std::shared_ptr<BannerAd> bannerView2;  // bottom-right, 300 x 250
    std::shared_ptr<InterstitialAd> interstitial;
    // The first network's own rewarded video, which outlives every component.
    RewardedVideoAd* rewardBasedVideo = nullptr;
    Ref<CoinManager> CoinMngr;
    Ref<DiamondManager> DiamondMngr;
    Ref<EnergyManager> EnergyMngr;
    // The player asked for a rewarded video that was not loaded and a load is under way.
    bool ShowRewardVideoOnLoad = false;
    // The popup template shown when that load fails.
    std::string VideoAdAlertPopup = "Popups/VideoAdAlertPopup";
    // Pending reward kinds: each stays set until a completed video pays it, across scenes.
    static inline bool isCash = false;
    static inline bool isDiamond = false;
    static inline bool isEnergy = false;
    int cashReward = 0;
    int diamondReward = 0;
    int energyReward = 0;

    void ShowAdMobBannerTopRight();
    void ShowAdMobBannerBottomRight();
    // Both banners that exist.
    void HideAdMobBanner();
    void DestroyAdMobBanner();
    void RequestInterstitial();
    void ShowInterstitial();
    void RequestRewardBasedVideo();
    void ShowRewardedVideo();
    // Sets the amount of every pending kind. A negative amount is refused with a log line: a
    // video never takes anything away.
    void RewardAmount(int val);
    // Sends a parameterless event, then logs "Logging an Event: " and the name.
    void LogEvent(std::string Message);

    // Instance; the balances on this object; the ids from the ad settings. The first manager
    // of a run also clears the pending kinds a previous run (or test) left behind.
    void Awake() override;
    // Makes the ad objects and schedules the first requests and the second network's start.
    void Start() override;
    void OnDestroy() override;

    // The pending kinds through the manager, for the field table.
    bool IsCash() const { return isCash; }
    void SetIsCash(bool pending) { isCash = pending; }
    bool IsDiamond() const { return isDiamond; }
    void SetIsDiamond(bool pending) { isDiamond = pending; }
    bool IsEnergy() const { return isEnergy; }
    void SetIsEnergy(bool pending) { isEnergy = pending; }

    // The id fields alone, which the resource "ad_units" fills; Fields() chains to them.
    static const FieldTable& IdFields();
    static const FieldTable& Fields();
    static const OperationTable& Operations();

  private:
    // One kind of reward a completed video pays.
    struct Payout {
        bool* pending;
        int AdmobManager::*amount;
        std::string_view kind;
        std::string_view manager;  // the balance's manager, by type name
        // Adds the amount to its balance and clears the pending kind; false when the balance's
        // manager is missing.
        bool (AdmobManager::*pay)(bool& pending, int amount);
    };
    static std::span<const Payout> Payouts();

    void CreateAdObjects();
    void InitializeSecondNetwork();
    void HandleInterstitialFailedToLoad(const std::string& reason);
    void HandleRewardBasedVideoRewarded();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& reason);
    void HandleSecondNetworkShowResult(const std::string& placement, ShowResult result);
    void PayPendingRewards();
    template <class Manager, Ref<Manager> AdmobManager::*Slot, int (Manager::*Get)() const,
              void (Manager::*Set)(int)>
    bool PayInto(bool& pending, int amount);
    void ShowVideoAdAlertPopup();
    // The manager in `slot`, found on this object the first time; null when there is none.
    template <class Manager>
    Manager* Found(Ref<Manager>& slot);
    // Runs a step that talks to a service; what it throws is logged, never passed on.
    template <typename Step>
    void Guarded(Step&& step);

    static inline Ref<AdmobManager> instance_;

    Subscription interstitialFailed_;
    Subscription videoRewarded_;
    Subscription videoLoaded_;
    Subscription videoFailed_;
    Subscription secondNetworkResult_;
};

}  // namespace longshot
