/*
 * Shows a picture and banners while the mission scene loads. Awake puts up the visuals, then Start
 * logs the visit and begins the load, so the picture is chosen before loading starts. The ad steps
 * are skipped when there is no ad manager.
 */
#include "menus/Loading.h"

#include <string>

#include "ads/AdmobManager.h"
#include "ads/AnalyticsEvents.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"

namespace longshot {

void Loading::Awake() {
    if (AdmobManager* ads = AdmobManager::Instance()) {
        ads->ShowAdMobBannerTopRight();
        ads->ShowAdMobBannerBottomRight();
    }
    ShowNextPicture();
}

void Loading::ShowNextPicture() {
    for (const Ref<GameObject>& picture : imgs) {
        if (GameObject* object = picture.get()) {
            object->SetActive(false);
        }
    }
    // Static, so the flip carries over to the next Loading object: 1, 0, 1 on three visits.
    temp = temp == 0 ? 1 : 0;
    // With a single picture, index 1 finds none, but the flip still stands and the next visit
    // shows picture 0.
    GameObject* shown = static_cast<std::size_t>(temp) < imgs.size() ? imgs[temp].get() : nullptr;
    if (shown == nullptr) {
        log().Warning("Loading on \"" + gameObject().name() + "\": imgs has no picture " +
                      std::to_string(temp) + "; the screen shows none");
        return;
    }
    shown->SetActive(true);
}

void Loading::Start() {
    if (AdmobManager* ads = AdmobManager::Instance()) {
        ads->LogEvent(std::string(AnalyticsEvents::kLoadingScreen));
    }
    engine().scenes().LoadSceneAsync(kMissionScene);
}

const FieldTable& Loading::Fields() {
    static constexpr Field fields[] = {
        MakeField<&Loading::imgs>("imgs"),
    };
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
