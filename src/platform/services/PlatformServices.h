#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Status.h"
#include "platform/services/AdSettings.h"
#include "platform/services/AdTypes.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/AppQuit.h"
#include "platform/services/FirstAdNetwork.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/SecondAdNetwork.h"
#include "platform/services/ShareSheet.h"

namespace longshot {

struct ServiceContext;

// The outside services of one run, owned by the engine: the two ad networks, the analytics
// service, the link opener, the share sheet, the quit request and the network settings they were
// set up with. The engine updates them at the start of every frame, so whatever a network has to
// say reaches the game on the frame loop.
class PlatformServices {
  public:
    // The networks and analytics must be given; links and shares not given are recorded.
    PlatformServices(AdSettings settings, std::unique_ptr<FirstAdNetwork> firstNetwork,
                     std::unique_ptr<SecondAdNetwork> secondNetwork,
                     std::unique_ptr<AnalyticsService> analytics,
                     std::unique_ptr<LinkOpener> links = nullptr,
                     std::unique_ptr<ShareSheet> share = nullptr);

    // The local stand-ins: both networks simulated as the settings say, analytics appended to
    // analytics.jsonl in `analyticsDir`, or kept in memory when there is none; links and shares
    // recorded and logged.
    static std::unique_ptr<PlatformServices> Local(
        const ServiceContext& context, AdSettings settings,
        const std::optional<std::filesystem::path>& analyticsDir);

    const AdSettings& settings() const { return settings_; }
    FirstAdNetwork& firstNetwork() { return *firstNetwork_; }
    SecondAdNetwork& secondNetwork() { return *secondNetwork_; }
    AnalyticsService& analytics() { return *analytics_; }
    LinkOpener& links() { return *links_; }
    ShareSheet& share() { return *share_; }
    // The application-quit request the front ends watch.
    AppQuit& quit() { return quit_; }
    // Puts another opener or share sheet in place (a desktop one, a test's); null is ignored.
    void SetLinks(std::unique_ptr<LinkOpener> links);
    void SetShare(std::unique_ptr<ShareSheet> share);

    // Delivers what the networks queued since the last frame.
    void Update(double realNow);

    // One line: what is on the screen and what is loaded, each with its network, e.g.
    // "showing: banner top-right (first network); loaded: interstitial (first network),
    // video (second network)"; "nothing" for an empty side.
    std::string Describe() const;
    // Ends the full-screen ad that waits for its result (networks set to "manual"); refused
    // when none waits.
    Status EndShowingAd(ShowResult result);
    // The same from "finished", "skipped" or "failed" (or "finish", "skip", "fail").
    Status EndShowingAd(std::string_view result);

  private:
    AdSettings settings_;
    std::unique_ptr<FirstAdNetwork> firstNetwork_;
    std::unique_ptr<SecondAdNetwork> secondNetwork_;
    std::unique_ptr<AnalyticsService> analytics_;
    std::unique_ptr<LinkOpener> links_;
    std::unique_ptr<ShareSheet> share_;
    AppQuit quit_;
};

}  // namespace longshot
