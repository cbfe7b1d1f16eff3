#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/services/AdTypes.h"
#include "platform/ui/UiRect.h"

namespace longshot {

class PlatformServices;

// What the ad networks have on the screen, as the player sees it above every widget: a
// full-screen ad (interstitial or video) with a countdown and then a close control, and the
// banners in their corners. The input router follows the services once per frame and owns the
// panel; the renderer draws it from the same panel.
class AdPanel {
  public:
    static constexpr double kCountdownSeconds = 5;

    struct Banner {
        AdCorner corner = AdCorner::TopRight;
        bool filled = false;
    };

    // Reads what is showing; a full-screen ad seen for the first time starts its countdown
    // at `realNow`.
    void Follow(PlatformServices& services, double realNow);

    // The full-screen ad's description ("interstitial", "rewarded video", …) while one shows.
    const std::optional<std::string>& fullScreen() const { return fullScreen_; }
    // Whole seconds until the close control takes a tap (0 once it does).
    int secondsLeft() const;
    bool closable() const { return fullScreen_ && secondsLeft() == 0; }
    const std::vector<Banner>& banners() const { return banners_; }

    // At `scale` of the 1280x720 reference: the close control in the screen's top-right corner
    // and a banner (320x50) in its corner.
    static UiRect CloseRect(const UiRect& screen, float scale);
    static UiRect BannerRect(const UiRect& screen, float scale, AdCorner corner);

  private:
    std::optional<std::string> fullScreen_;
    std::vector<Banner> banners_;
    double shownAt_ = 0;
    double now_ = 0;
};

}  // namespace longshot
