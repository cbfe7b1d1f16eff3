/*
 * Answers the main menu's buttons, usually by logging an analytics event and then opening a popup,
 * a scene, a web page or an ad. The private helpers LogEvent, Spawn and OpenLink pass the work on
 * to LogMenuEvent, the object templates and StorePage. The controller keeps no record of earlier
 * clicks: popup paths are fields, while the store page data and the managers are fetched again by
 * each operation that needs them.
 */
#include "menus/MainMenuController.h"

#include "ads/AdmobManager.h"
#include "ads/AnalyticsEvents.h"
#include "ads/StorePage.h"
#include "economy/EnergyManager.h"
#include "menus/MenuActions.h"
#include "mission/HostManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectTemplates.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/PlatformServices.h"
#include "platform/time/Time.h"

namespace longshot {

void MainMenuController::Start() {
    engine().time().SetTimeScale(1);
    if (GameObject* back = BackBtn.get()) {
        back->SetActive(false);
    }
}

void MainMenuController::WeaponScreenBtnClicked() {
    if (AdmobManager* ads = AdmobManager::Instance()) {
        // The ad is asked for before the event is logged and the scene load begins; without an ad
        // manager the button still opens the weapons screen.
        ads->ShowInterstitial();
    }
    LogEvent(AnalyticsEvents::kPlayButtonMenuScreen);
    engine().scenes().LoadSceneAsync(kWeaponScene);
}

void MainMenuController::OpenSettingsPopup() {
    LogEvent(AnalyticsEvents::kSettingsButtonMenuScreen);
    Spawn(SettingsPopup);
}

void MainMenuController::OpenStorePopup() {
    LogEvent(AnalyticsEvents::kStoreButtonMenuScreen);
    Spawn(StorePopup);
}

void MainMenuController::WatchVideoClicked() {
    LogEvent(AnalyticsEvents::kWatchVideoButtonMenuScreen);
    AdmobManager* ads = AdmobManager::Instance();
    if (ads == nullptr) {
        log().Warning("MainMenuController: no ad manager; no video is offered");
        return;
    }
    // The kind and amount are set before the video is requested, so they are in place when the
    // reward is paid; OfferRewardedVideo keeps the same order.
    ads->SetIsDiamond(true);
    ads->RewardAmount(kVideoDiamonds);
    ads->ShowRewardedVideo();
}

void MainMenuController::Share() {
    LogEvent(AnalyticsEvents::kShareButtonMenuScreen);
    const StorePage page = StorePage::Load(engine().resources(), log());
    engine().services().share().Share(kShareTitle, page.WebLink());
}

void MainMenuController::RateUsClick() {
    LogEvent(AnalyticsEvents::kRateUsButtonMenuScreen);
    StorePage::OpenStoreIn(engine());
}

void MainMenuController::MoreGame() {
    LogEvent(AnalyticsEvents::kMoreButtonMenuScreen);
    // The last argument describes the link in words and is passed on to StorePage::OpenIn with the
    // address.
    OpenLink(StorePage::Load(engine().resources(), log()).MakerPage, "The maker's page");
}

// Picks the page by its position in SocialPages, so the order of that list decides which site
// opens. This operation and Twitter log no analytics event.
void MainMenuController::Facebook() {
    OpenLink(StorePage::Load(engine().resources(), log()).SocialPages[0], "The first social page");
}

void MainMenuController::Twitter() {
    OpenLink(StorePage::Load(engine().resources(), log()).SocialPages[1], "The second social page");
}

void MainMenuController::Exit() {
    LogEvent(AnalyticsEvents::kExitButtonMenuScreen);
    Spawn(winExit);
}

void MainMenuController::RemoveCoinTest() {
    Ref<EnergyManager> energy = HostManager<EnergyManager>(engine());
    if (!energy) {
        log().Warning("MainMenuController: no energy manager on \"MainScripts\"; nothing spent");
        return;
    }
    // Takes one point off the current value, 5 becoming 4, through the same setter a refill uses.
    energy->SetEnergy(energy->Energy() - 1);
}

// Passes the controller as the caller, so a dropped event is logged with this component's type and
// object name.
void MainMenuController::LogEvent(std::string_view name) {
    LogMenuEvent(*this, name);
}

// A template that cannot be made costs only a log line with its path and the reason; nothing is
// returned to the caller.
void MainMenuController::Spawn(const std::string& path) {
    if (auto made = engine().templates().Instantiate(path); !made) {
        log().Warning("MainMenuController: popup \"" + path +
                      "\" could not be made: " + made.error);
    }
}

void MainMenuController::OpenLink(const std::string& link, std::string_view what) {
    StorePage::OpenIn(engine(), link, what);
}

const FieldTable& MainMenuController::Fields() {
    static constexpr Field fields[] = {
        MakeField<&MainMenuController::winExit>("winExit"),
        MakeField<&MainMenuController::SettingsPopup>("SettingsPopup"),
        MakeField<&MainMenuController::StorePopup>("StorePopup"),
        MakeField<&MainMenuController::BackBtn>("BackBtn"),
    };
    static const FieldTable table{fields};
    return table;
}

// Button bindings refer to operations by these strings, so renaming one also means changing the
// buttons bound to it.
const OperationTable& MainMenuController::Operations() {
    static constexpr Operation operations[] = {
        MakeOperation<&MainMenuController::WeaponScreenBtnClicked>("WeaponScreenBtnClicked"),
        MakeOperation<&MainMenuController::OpenSettingsPopup>("OpenSettingsPopup"),
        MakeOperation<&MainMenuController::OpenStorePopup>("OpenStorePopup"),
        MakeOperation<&MainMenuController::WatchVideoClicked>("WatchVideoClicked"),
        MakeOperation<&MainMenuController::Share>("Share"),
        MakeOperation<&MainMenuController::RateUsClick>("RateUsClick"),
        MakeOperation<&MainMenuController::MoreGame>("MoreGame"),
        MakeOperation<&MainMenuController::Facebook>("Facebook"),
        MakeOperation<&MainMenuController::Twitter>("Twitter"),
        MakeOperation<&MainMenuController::Exit>("Exit"),
        MakeOperation<&MainMenuController::RemoveCoinTest>("RemoveCoinTest"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
