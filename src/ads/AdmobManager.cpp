/*
 * Runs the game's ads on two networks and pays the rewards for watched videos. Awake finds the
 * currency managers and loads the ids, Start creates the ad objects and sets the delayed first
 * requests, and the show methods pick whichever network has something ready. A reward passes
 * through three steps: a static pending flag is set, RewardAmount stores the amount, and a
 * finished video calls PayPendingRewards. Calls into the networks go through Guarded, so an
 * exception ends in the log and not in the game's frame.
 */
#include "ads/AdmobManager.h"

#include <exception>
#include <utility>

#include "ads/AdUnitIds.h"
#include "economy/CoinManager.h"
#include "economy/DiamondManager.h"
#include "economy/EnergyManager.h"
#include "economy/SaturatingAdd.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/services/BannerAd.h"
#include "platform/services/InterstitialAd.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/RewardedVideoAd.h"

namespace longshot {

// Only std::exception is caught. What the step did before it threw stays done, and the rest of the
// step is skipped.
template <typename Step>
void AdmobManager::Guarded(Step&& step) {
    try {
        step();
    } catch (const std::exception& exception) {
        log().Error(std::string("Exception Generated: ") + exception.what());
    }
}

// A slot that is already set wins. Otherwise the component is looked up and remembered, so a
// lookup that failed is tried again on the next call.
template <class Manager>
Manager* AdmobManager::Found(Ref<Manager>& slot) {
    if (!slot) {
        if (Manager* found = GetComponent<Manager>()) {
            slot = RefTo(*found);
        }
    }
    return slot.get();
}

// The slot, getter and setter are template arguments, so one body serves the three currencies. The
// flag comes by reference and is cleared only once a manager is found; false means nothing was
// paid. With 100 coins and an amount of 50, the setter gets 150.
template <class Manager, Ref<Manager> AdmobManager::*Slot, int (Manager::*Get)() const,
          void (Manager::*Set)(int)>
bool AdmobManager::PayInto(bool& pending, int amount) {
    Manager* manager = Found(this->*Slot);
    if (manager == nullptr) {
        return false;
    }
    // Cleared first, so a listener of the balance already sees the reward as paid.
    pending = false;
    (manager->*Set)(SaturatingAdd((manager->*Get)(), amount));
    return true;
}

void AdmobManager::Awake() {
    // This must come before instance_ is set below. When another manager is still referred to, the
    // flags are left alone and its pending rewards survive.
    if (!instance_) {
        // Statics outlive a run inside one process; a new run starts with nothing pending.
        for (const Payout& payout : Payouts()) {
            *payout.pending = false;
        }
    }
    instance_ = RefTo(*this);
    // A manager missing now is no failure, as PayInto looks again when it pays.
    Found(CoinMngr);
    Found(DiamondMngr);
    Found(EnergyMngr);
    // The ids must be in place before Start, where CreateAdObjects passes them to the network.
    AdUnitIds::Load(engine().resources(), log()).ApplyTo(*this);
}

void AdmobManager::Start() {
    // If this throws half way, the ad objects not yet made stay null, which is why the other
    // methods test them before use.
    Guarded([this] { CreateAdObjects(); });
    Invoke(kRequestInterstitial, kFirstRequestDelay);
    Invoke(kRequestRewardBasedVideo, kFirstRequestDelay);
    // The second network starts later on its own, so a failure in one network's setup does not
    // stop the other's.
    StartSequence(
        TimedSequence().Wait(kSecondNetworkDelay).Then([this] { InitializeSecondNetwork(); }));
}

// The listeners go first because their callbacks hold this object's address. The rewarded video
// belongs to the network, so its pointer is only cleared.
void AdmobManager::OnDestroy() {
    interstitialFailed_.Reset();
    videoRewarded_.Reset();
    videoLoaded_.Reset();
    videoFailed_.Reset();
    secondNetworkResult_.Reset();
    bannerView1.reset();
    bannerView2.reset();
    interstitial.reset();
    rewardBasedVideo = nullptr;
}

void AdmobManager::CreateAdObjects() {
    FirstAdNetwork& network = engine().services().firstNetwork();
    interstitial = network.CreateInterstitial(interstitialAdId);
    // The listener is attached here, ahead of the delayed first request from Start, so the report
    // of a failed first load finds it in place.
    interstitialFailed_ = Listen(interstitial->LoadFailed, [this](std::string reason) {
        HandleInterstitialFailedToLoad(reason);
    });

    // A plain pointer to the network's own object, not a new ad like the interstitial and the
    // banners.
    rewardBasedVideo = &network.RewardedVideo();
    videoRewarded_ =
        Listen(rewardBasedVideo->Rewarded, [this] { HandleRewardBasedVideoRewarded(); });
    videoLoaded_ = Listen(rewardBasedVideo->Loaded, [this] { HandleRewardBasedVideoLoaded(); });
    videoFailed_ = Listen(rewardBasedVideo->LoadFailed, [this](std::string reason) {
        HandleRewardBasedVideoFailedToLoad(reason);
    });

    // Loaded now and hidden at once, so banners appear only when a screen shows them.
    bannerView1 = network.CreateBanner(bannerAdId1, AdSize::Standard, AdCorner::TopRight);
    bannerView1->LoadAd();
    bannerView1->Hide();
    bannerView2 = network.CreateBanner(bannerAdId2, AdSize::MediumRectangle, AdCorner::BottomRight);
    bannerView2->LoadAd();
    bannerView2->Hide();
}

void AdmobManager::InitializeSecondNetwork() {
    Guarded([this] {
        SecondAdNetwork& network = engine().services().secondNetwork();
        network.Initialize(GameID);
        secondNetworkResult_ =
            Listen(network.ShowFinished, [this](std::string placement, ShowResult result) {
                HandleSecondNetworkShowResult(placement, result);
            });
    });
}

void AdmobManager::ShowAdMobBannerTopRight() {
    Guarded([this] {
        if (bannerView1) {
            bannerView1->Show();
        }
    });
}

void AdmobManager::ShowAdMobBannerBottomRight() {
    Guarded([this] {
        if (bannerView2) {
            bannerView2->Show();
        }
    });
}

void AdmobManager::HideAdMobBanner() {
    Guarded([this] {
        for (const auto& banner : {bannerView1, bannerView2}) {
            if (banner) {
                banner->Hide();
            }
        }
    });
}

// Works through pointers to the members, not copies as in HideAdMobBanner, because the members
// themselves must become empty. After that the show and hide calls do nothing, and since only
// CreateAdObjects makes banners, they do not come back by a later call to show them.
void AdmobManager::DestroyAdMobBanner() {
    Guarded([this] {
        for (auto* banner : {&bannerView1, &bannerView2}) {
            if (*banner) {
                (*banner)->Destroy();
                banner->reset();
            }
        }
    });
}

void AdmobManager::RequestInterstitial() {
    Guarded([this] {
        if (interstitial) {
            interstitial->LoadAd();
        }
    });
}

// A loaded interstitial comes first, then the second network. With neither ready, nothing is shown
// this time and a load is asked for instead.
void AdmobManager::ShowInterstitial() {
    Guarded([this] {
        if (interstitial && interstitial->IsLoaded()) {
            interstitial->Show();
            // Cancelling first keeps a single request waiting: one set earlier is replaced by one
            // that counts its delay from this show.
            CancelInvoke(kRequestInterstitial);
            Invoke(kRequestInterstitial, kInterstitialRetryDelay);
        } else if (engine().services().secondNetwork().IsReady()) {
            engine().services().secondNetwork().Show(videoPlacement);
        } else {
            // The request is made at once, so the waiting one is dropped; should this load fail,
            // the failure handler sets the next try.
            CancelInvoke(kRequestInterstitial);
            RequestInterstitial();
        }
    });
}

void AdmobManager::HandleInterstitialFailedToLoad(const std::string& /*reason*/) {
    // Retried every 5 s until one loads.
    CancelInvoke(kRequestInterstitial);
    Invoke(kRequestInterstitial, kInterstitialRetryDelay);
}

void AdmobManager::RequestRewardBasedVideo() {
    Guarded([this] {
        if (rewardBasedVideo != nullptr) {
            rewardBasedVideo->LoadAd(rewardVideoAdId);
        }
    });
}

// Here the second network is asked first, the other way round from ShowInterstitial.
// ShowRewardVideoOnLoad marks that the player has asked for a load, so asking again while it is
// set does not start another request.
void AdmobManager::ShowRewardedVideo() {
    Guarded([this] {
        if (engine().services().secondNetwork().IsReady()) {
            engine().services().secondNetwork().Show(rewardedVideoPlacement);
        } else if (rewardBasedVideo != nullptr && rewardBasedVideo->IsLoaded()) {
            rewardBasedVideo->Show();
            ShowRewardVideoOnLoad = false;
        } else if (!ShowRewardVideoOnLoad) {
            // A video that loads later is not shown by itself: the player asks again.
            CancelInvoke(kRequestRewardBasedVideo);
            RequestRewardBasedVideo();
            ShowRewardVideoOnLoad = true;
        }
    });
}

// Pays first, then plans the next load. The cancel drops a request that is still waiting, so two
// do not run side by side.
void AdmobManager::HandleRewardBasedVideoRewarded() {
    PayPendingRewards();
    CancelInvoke(kRequestRewardBasedVideo);
    Invoke(kRequestRewardBasedVideo, kRewardedReloadDelay);
}

// A loaded video just waits; ShowRewardedVideo finds it through IsLoaded on the next ask.
void AdmobManager::HandleRewardBasedVideoLoaded() {}

void AdmobManager::HandleRewardBasedVideoFailedToLoad(const std::string& /*reason*/) {
    // No retry: the next request comes from the player.
    if (ShowRewardVideoOnLoad) {
        // The popup appears only for a load the player asked for; a failed first request from
        // Start passes silently. Clearing the flag lets the next ask start a new load.
        ShowRewardVideoOnLoad = false;
        ShowVideoAdAlertPopup();
    }
}

void AdmobManager::HandleSecondNetworkShowResult(const std::string& /*placement*/,
                                                 ShowResult result) {
    // Any finished video pays what is pending, whatever its placement.
    switch (result) {
        case ShowResult::Failed:
            log().Warning("The ad did not finish due to an error.");
            break;
        case ShowResult::Skipped:
            log().Info("The rewarded ad was skipped before reaching the end.");
            break;
        case ShowResult::Finished:
            log().Info("The rewarded ad finished.");
            // Only this case pays. After a failed or skipped video the flags stay set, so a later
            // finished one still pays them.
            PayPendingRewards();
            break;
    }
}

// One row per kind of reward, walked by Awake, PayPendingRewards and RewardAmount, so a new kind
// is added here once for all three. The pending flag is a plain pointer to a static shared by all
// managers, while the amount is a member pointer and belongs to one manager.
std::span<const AdmobManager::Payout> AdmobManager::Payouts() {
    static constexpr Payout payouts[] = {
        {&isCash, &AdmobManager::cashReward, "coin", CoinManager::kTypeName,
         &AdmobManager::PayInto<CoinManager, &AdmobManager::CoinMngr, &CoinManager::Coin,
                                &CoinManager::SetCoin>},
        {&isDiamond, &AdmobManager::diamondReward, "diamond", DiamondManager::kTypeName,
         &AdmobManager::PayInto<DiamondManager, &AdmobManager::DiamondMngr,
                                &DiamondManager::Diamond, &DiamondManager::SetDiamond>},
        {&isEnergy, &AdmobManager::energyReward, "energy", EnergyManager::kTypeName,
         &AdmobManager::PayInto<EnergyManager, &AdmobManager::EnergyMngr, &EnergyManager::Energy,
                                &EnergyManager::SetEnergy>},
    };
    return payouts;
}

void AdmobManager::PayPendingRewards() {
    // A kind whose manager is missing stays pending rather than being cleared unpaid.
    for (const Payout& payout : Payouts()) {
        // The pay step runs only for a pending kind, and each row stands alone: with coins and
        // energy pending but no EnergyManager, the coins are paid and only the energy stays
        // pending.
        if (*payout.pending && !(this->*payout.pay)(*payout.pending, this->*payout.amount)) {
            log().Warning("AdmobManager: no " + std::string(payout.manager) + " on \"" +
                          gameObject().name() + "\"; the " + std::string(payout.kind) +
                          " reward stays pending");
        }
    }
}

void AdmobManager::ShowVideoAdAlertPopup() {
    const InstantiateResult made = engine().templates().Instantiate(VideoAdAlertPopup);
    if (!made) {
        log().Warning("AdmobManager: the popup \"" + VideoAdAlertPopup +
                      "\" could not be shown: " + made.error);
    }
}

// The flags must be set before this call, since only pending kinds take the amount. With isCash
// alone set, RewardAmount(50) makes cashReward 50 and leaves the other two as they were; with no
// flag set it changes nothing.
void AdmobManager::RewardAmount(int val) {
    // A negative amount would lower the balance once paid. Zero is accepted.
    if (val < 0) {
        log().Warning("AdmobManager: a reward of " + std::to_string(val) +
                      " is refused; the pending amounts stay as they were");
        return;
    }
    for (const Payout& payout : Payouts()) {
        if (*payout.pending) {
            this->*payout.amount = val;
        }
    }
}

void AdmobManager::LogEvent(std::string Message) {
    // Capturing Message by reference is fine because Guarded runs the step before it returns. If
    // the analytics call throws, the info line is skipped and the error is logged instead.
    Guarded([this, &Message] {
        engine().services().analytics().LogEvent(Message);
        log().Info("Logging an Event: " + Message);
    });
}

// AdUnitIds uses these names as the members of its JSON resource, so changing a text here changes
// what that resource must contain. A new id field needs a row here to be loaded at all.
const FieldTable& AdmobManager::IdFields() {
    static constexpr Field fields[] = {
        MakeField<&AdmobManager::GameID>("GameID"),
        MakeField<&AdmobManager::bannerAdId1>("bannerAdId1"),
        MakeField<&AdmobManager::bannerAdId2>("bannerAdId2"),
        MakeField<&AdmobManager::interstitialAdId>("interstitialAdId"),
        MakeField<&AdmobManager::rewardVideoAdId>("rewardVideoAdId"),
    };
    static const FieldTable table{fields};
    return table;
}

// The three flags are statics without a member pointer, so they go through a getter and setter,
// unlike the plain fields around them.
const FieldTable& AdmobManager::Fields() {
    static constexpr Field fields[] = {
        MakeField<&AdmobManager::bannerPlacement>("bannerPlacement"),
        MakeField<&AdmobManager::videoPlacement>("videoPlacement"),
        MakeField<&AdmobManager::rewardedVideoPlacement>("rewardedVideoPlacement"),
        MakeField<&AdmobManager::CoinMngr>("CoinMngr"),
        MakeField<&AdmobManager::DiamondMngr>("DiamondMngr"),
        MakeField<&AdmobManager::EnergyMngr>("EnergyMngr"),
        MakeField<&AdmobManager::ShowRewardVideoOnLoad>("ShowRewardVideoOnLoad"),
        MakeField<&AdmobManager::VideoAdAlertPopup>("VideoAdAlertPopup"),
        MakeProperty<&AdmobManager::IsCash, &AdmobManager::SetIsCash>("isCash"),
        MakeProperty<&AdmobManager::IsDiamond, &AdmobManager::SetIsDiamond>("isDiamond"),
        MakeProperty<&AdmobManager::IsEnergy, &AdmobManager::SetIsEnergy>("isEnergy"),
        MakeField<&AdmobManager::cashReward>("cashReward"),
        MakeField<&AdmobManager::diamondReward>("diamondReward"),
        MakeField<&AdmobManager::energyReward>("energyReward"),
    };
    static const FieldTable table{fields, &AdmobManager::IdFields};
    return table;
}

// The names are texts of their own, so renaming a method leaves its operation's name as it was.
const OperationTable& AdmobManager::Operations() {
    static constexpr Operation operations[] = {
        MakeOperation<&AdmobManager::ShowAdMobBannerTopRight>("ShowAdMobBannerTopRight"),
        MakeOperation<&AdmobManager::ShowAdMobBannerBottomRight>("ShowAdMobBannerBottomRight"),
        MakeOperation<&AdmobManager::HideAdMobBanner>("HideAdMobBanner"),
        MakeOperation<&AdmobManager::DestroyAdMobBanner>("DestroyAdMobBanner"),
        MakeOperation<&AdmobManager::RequestInterstitial>("RequestInterstitial"),
        MakeOperation<&AdmobManager::ShowInterstitial>("ShowInterstitial"),
        MakeOperation<&AdmobManager::RequestRewardBasedVideo>("RequestRewardBasedVideo"),
        MakeOperation<&AdmobManager::ShowRewardedVideo>("ShowRewardedVideo"),
        MakeOperation<&AdmobManager::RewardAmount>("RewardAmount"),
        MakeOperation<&AdmobManager::LogEvent>("LogEvent"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
