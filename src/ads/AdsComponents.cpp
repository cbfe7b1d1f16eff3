/*
 * Makes the ad manager and its alert known to the component registry, so both can be created by
 * type name.
 */
#include "ads/AdsComponents.h"

#include "ads/AdmobManager.h"
#include "ads/VideoAdAlert.h"
#include "platform/scene/ComponentRegistry.h"

namespace longshot {

void RegisterAdsComponents(ComponentRegistry& registry) {
    registry.Register<AdmobManager>();
    registry.Register<VideoAdAlert>();
}

}  // namespace longshot
