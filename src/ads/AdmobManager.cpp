#include "ads/AdmobManager.h"

#include <exception>
#include <utility>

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

template <typename Step>
void AdmobManager::Guarded(Step&& step) {
    try {
        step();
    } catch (const std::exception& exception) {
        log().Error(std::string("Exception Generated: ") + exception.what());
    }
}

void AdmobManager::Awake() {
    if (!instance_) {
        // Statics outlive a run inside one process; a new run starts with nothing pending.
        isCash = false;
        isDiamond = false;
        isEnergy = false;
    }
    instance_ = RefTo(*this);
    Coins();
    Diamonds();
    Energies();
    const AdSettings& settings = engine().services().settings();
    GameID = settings.GameID;
    bannerAdId1 = settings.bannerAdId1;
    bannerAdId2 = settings.bannerAdId2;
    interstitialAdId = settings.interstitialAdId;
    rewardVideoAdId = settings.rewardVideoAdId;
}

void AdmobManager::Start() {
    Guarded([this] { CreateAdObjects(); });
    Invoke(kRequestInterstitial, kFirstRequestDelay);
    Invoke(kRequestRewardBasedVideo, kFirstRequestDelay);
    StartSequence(
        TimedSequence().Wait(kSecondNetworkDelay).Then([this] { InitializeSecondNetwork(); }));
}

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
    interstitialFailed_ = interstitial->LoadFailed.Subscribe(
        [this](std::string reason) { HandleInterstitialFailedToLoad(reason); });

    rewardBasedVideo = &network.RewardedVideo();
    videoRewarded_ =
        rewardBasedVideo->Rewarded.Subscribe([this] { HandleRewardBasedVideoRewarded(); });
    videoLoaded_ = rewardBasedVideo->Loaded.Subscribe([this] { HandleRewardBasedVideoLoaded(); });
    videoFailed_ = rewardBasedVideo->LoadFailed.Subscribe(
        [this](std::string reason) { HandleRewardBasedVideoFailedToLoad(reason); });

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
            network.ShowFinished.Subscribe([this](std::string placement, ShowResult result) {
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

void AdmobManager::ShowInterstitial() {
    Guarded([this] {
        if (interstitial && interstitial->IsLoaded()) {
            interstitial->Show();
            CancelInvoke(kRequestInterstitial);
            Invoke(kRequestInterstitial, kInterstitialRetryDelay);
        } else if (engine().services().secondNetwork().IsReady()) {
            engine().services().secondNetwork().Show(videoPlacement);
        } else {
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

void AdmobManager::HandleRewardBasedVideoRewarded() {
    PayPendingRewards();
    CancelInvoke(kRequestRewardBasedVideo);
    Invoke(kRequestRewardBasedVideo, kRewardedReloadDelay);
}

void AdmobManager::HandleRewardBasedVideoLoaded() {}

void AdmobManager::HandleRewardBasedVideoFailedToLoad(const std::string& /*reason*/) {
    // No retry: the next request comes from the player.
    if (ShowRewardVideoOnLoad) {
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
            PayPendingRewards();
            break;
    }
}

void AdmobManager::PayPendingRewards() {
    // A kind whose manager is missing stays pending rather than being cleared unpaid.
    if (isCash) {
        if (CoinManager* coins = Coins()) {
            isCash = false;
            coins->SetCoin(SaturatingAdd(coins->Coin(), cashReward));
        } else {
            log().Warning("AdmobManager: no CoinManager on \"" + gameObject().name() +
                          "\"; the coin reward stays pending");
        }
    }
    if (isDiamond) {
        if (DiamondManager* diamonds = Diamonds()) {
            isDiamond = false;
            diamonds->SetDiamond(SaturatingAdd(diamonds->Diamond(), diamondReward));
        } else {
            log().Warning("AdmobManager: no DiamondManager on \"" + gameObject().name() +
                          "\"; the diamond reward stays pending");
        }
    }
    if (isEnergy) {
        if (EnergyManager* energy = Energies()) {
            isEnergy = false;
            energy->SetEnergy(SaturatingAdd(energy->Energy(), energyReward));
        } else {
            log().Warning("AdmobManager: no EnergyManager on \"" + gameObject().name() +
                          "\"; the energy reward stays pending");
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

void AdmobManager::RewardAmount(int val) {
    if (val < 0) {
        log().Warning("AdmobManager: a reward of " + std::to_string(val) +
                      " is refused; the pending amounts stay as they were");
        return;
    }
    if (isCash) {
        cashReward = val;
    }
    if (isDiamond) {
        diamondReward = val;
    }
    if (isEnergy) {
        energyReward = val;
    }
}

void AdmobManager::LogEvent(std::string Message) {
    Guarded([this, &Message] {
        engine().services().analytics().LogEvent(Message);
        log().Info("Logging an Event: " + Message);
    });
}

CoinManager* AdmobManager::Coins() {
    if (!CoinMngr) {
        if (CoinManager* found = GetComponent<CoinManager>()) {
            CoinMngr = RefTo(*found);
        }
    }
    return CoinMngr.get();
}

DiamondManager* AdmobManager::Diamonds() {
    if (!DiamondMngr) {
        if (DiamondManager* found = GetComponent<DiamondManager>()) {
            DiamondMngr = RefTo(*found);
        }
    }
    return DiamondMngr.get();
}

EnergyManager* AdmobManager::Energies() {
    if (!EnergyMngr) {
        if (EnergyManager* found = GetComponent<EnergyManager>()) {
            EnergyMngr = RefTo(*found);
        }
    }
    return EnergyMngr.get();
}

const FieldTable& AdmobManager::Fields() {
    static constexpr Field fields[] = {
        MakeField<&AdmobManager::GameID>("GameID"),
        MakeField<&AdmobManager::bannerPlacement>("bannerPlacement"),
        MakeField<&AdmobManager::videoPlacement>("videoPlacement"),
        MakeField<&AdmobManager::rewardedVideoPlacement>("rewardedVideoPlacement"),
        MakeField<&AdmobManager::bannerAdId1>("bannerAdId1"),
        MakeField<&AdmobManager::bannerAdId2>("bannerAdId2"),
        MakeField<&AdmobManager::interstitialAdId>("interstitialAdId"),
        MakeField<&AdmobManager::rewardVideoAdId>("rewardVideoAdId"),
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
    static const FieldTable table{fields};
    return table;
}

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
