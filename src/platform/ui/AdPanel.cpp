/*
 * Keeps a picture of the ads on the screen. Follow rebuilds it from the status words of both
 * networks and stores the time, and secondsLeft works from that stored time, so the countdown
 * moves only when Follow is called. The rectangles depend on nothing but their arguments.
 */
#include "platform/ui/AdPanel.h"

#include <cmath>
#include <string_view>

#include "platform/services/PlatformServices.h"

namespace longshot {
namespace {

constexpr std::string_view kBanner = "banner ";
constexpr std::string_view kEmpty = " (empty)";

void ReadShowing(const AdNetworkStatus& status, std::optional<std::string>& fullScreen,
                 std::vector<AdPanel::Banner>& banners) {
    for (const std::string& item : status.showing) {
        // Whatever lacks the banner prefix counts as full-screen; with several such items the last
        // one read wins.
        if (!item.starts_with(kBanner)) {
            fullScreen = item;
            continue;
        }
        const bool empty = item.ends_with(kEmpty);
        // A banner whose text does not name the bottom-right corner is placed at the top right.
        const bool bottom = item.find(ToString(AdCorner::BottomRight)) != std::string::npos;
        banners.push_back({bottom ? AdCorner::BottomRight : AdCorner::TopRight, !empty});
    }
}

}  // namespace

// The networks tell what shows only through their status words.
void AdPanel::Follow(PlatformServices& services, double realNow) {
    std::optional<std::string> fullScreen;
    banners_.clear();
    ReadShowing(services.firstNetwork().Status(), fullScreen, banners_);
    ReadShowing(services.secondNetwork().Status(), fullScreen, banners_);
    // The same text as in the last call leaves the countdown running. The comparison needs the
    // previous value, so it comes before the move below.
    if (fullScreen && fullScreen != fullScreen_) {
        shownAt_ = realNow;
    }
    fullScreen_ = std::move(fullScreen);
    now_ = realNow;
}

int AdPanel::secondsLeft() const {
    if (!fullScreen_) {
        return 0;
    }
    const double left = kCountdownSeconds - (now_ - shownAt_);
    // Rounds up: 2.3 seconds after the start 2.7 are left and 3 is shown, so 0 appears only when
    // the full time has passed.
    return left > 0 ? static_cast<int>(std::ceil(left)) : 0;
}

UiRect AdPanel::CloseRect(const UiRect& screen, float scale) {
    const float side = 64 * scale;
    const float margin = 16 * scale;
    const glm::vec2 max = screen.max - glm::vec2(margin, margin);
    return {max - glm::vec2(side, side), max};
}

UiRect AdPanel::BannerRect(const UiRect& screen, float scale, AdCorner corner) {
    const glm::vec2 size = glm::vec2(320, 50) * scale;
    // The y axis points up, so the bottom edge is min.y.
    if (corner == AdCorner::BottomRight) {
        return {{screen.max.x - size.x, screen.min.y}, {screen.max.x, screen.min.y + size.y}};
    }
    return {screen.max - size, screen.max};
}

}  // namespace longshot
