/*
 * Bundles one run's ad networks, analytics, link opener and share sheet, and forwards frame
 * updates and manual ad results to the networks. Local builds both simulated networks on the same
 * random generator, so the order in which they draw is part of what a seed reproduces. Update and
 * EndShowingAd both go to the first network before the second. An ended ad is only queued by
 * EndShowingAd here; with the simulated networks its listener hears the result in a later Update.
 */
#include "platform/services/PlatformServices.h"

#include <cassert>
#include <vector>

#include "platform/services/LocalAnalytics.h"
#include "platform/services/ServiceContext.h"
#include "platform/services/simulated/SimulatedFirstNetwork.h"
#include "platform/services/simulated/SimulatedSecondNetwork.h"

namespace longshot {
namespace {

void AddItems(std::vector<std::string>& items, const std::vector<std::string>& what,
              std::string_view network) {
    for (const auto& item : what) {
        items.push_back(item + " (" + std::string(network) + ")");
    }
}

std::string Listed(const std::vector<std::string>& items) {
    if (items.empty()) {
        return "nothing";
    }
    // The separator goes in front of every item but the first: "a" and "b" become "a, b". The test
    // on text works because AddItems has already given each item a network suffix, so none is
    // empty.
    std::string text;
    for (const auto& item : items) {
        text += (text.empty() ? "" : ", ") + item;
    }
    return text;
}

}  // namespace

// The fallback recorders are made without a log, so they keep links and shares silently, unlike
// those from Local. The assert looks at the members because the parameters have been moved from by
// then.
PlatformServices::PlatformServices(AdSettings settings,
                                   std::unique_ptr<FirstAdNetwork> firstNetwork,
                                   std::unique_ptr<SecondAdNetwork> secondNetwork,
                                   std::unique_ptr<AnalyticsService> analytics,
                                   std::unique_ptr<LinkOpener> links,
                                   std::unique_ptr<ShareSheet> share)
    : settings_(std::move(settings)),
      firstNetwork_(std::move(firstNetwork)),
      secondNetwork_(std::move(secondNetwork)),
      analytics_(std::move(analytics)),
      links_(links ? std::move(links) : std::make_unique<RecordedLinks>()),
      share_(share ? std::move(share) : std::make_unique<RecordedShares>()) {
    assert(firstNetwork_ && secondNetwork_ && analytics_);
}

// The previous opener is destroyed here, so a reference taken from links() before the call must
// not be used after it.
void PlatformServices::SetLinks(std::unique_ptr<LinkOpener> links) {
    if (links) {
        links_ = std::move(links);
    }
}

void PlatformServices::SetShare(std::unique_ptr<ShareSheet> share) {
    if (share) {
        share_ = std::move(share);
    }
}

std::unique_ptr<PlatformServices> PlatformServices::Local(
    const ServiceContext& context, AdSettings settings,
    const std::optional<std::filesystem::path>& analyticsDir) {
    // Both networks are built from settings before the return statement moves it into the new
    // object.
    auto first =
        std::make_unique<SimulatedFirstNetwork>(settings.first, context.random, context.log);
    auto second =
        std::make_unique<SimulatedSecondNetwork>(settings.second, context.random, context.log);
    std::unique_ptr<AnalyticsService> analytics =
        analyticsDir
            ? LocalAnalytics::WritingTo(*analyticsDir, context.log, context.time,
                                        LocalAnalytics::NewSessionId())
            : LocalAnalytics::InMemory(context.log, context.time, LocalAnalytics::NewSessionId());
    return std::make_unique<PlatformServices>(std::move(settings), std::move(first),
                                              std::move(second), std::move(analytics),
                                              std::make_unique<RecordedLinks>(&context.log),
                                              std::make_unique<RecordedShares>(&context.log));
}

void PlatformServices::Update(double realNow) {
    firstNetwork_->Update(realNow);
    secondNetwork_->Update(realNow);
}

std::string PlatformServices::Describe() const {
    const AdNetworkStatus first = firstNetwork_->Status();
    const AdNetworkStatus second = secondNetwork_->Status();
    std::vector<std::string> showing;
    AddItems(showing, first.showing, "first network");
    AddItems(showing, second.showing, "second network");
    std::vector<std::string> loaded;
    AddItems(loaded, first.loaded, "first network");
    AddItems(loaded, second.loaded, "second network");
    return "showing: " + Listed(showing) + "; loaded: " + Listed(loaded);
}

Status PlatformServices::EndShowingAd(ShowResult result) {
    // The second network is asked only when the first has nothing waiting. If both wait, one call
    // ends the first network's ad and the next call ends the second's.
    if (firstNetwork_->EndShowing(result) || secondNetwork_->EndShowing(result)) {
        return Status::Ok();
    }
    return Status::Refused("no full-screen ad is waiting for a result");
}

Status PlatformServices::EndShowingAd(std::string_view result) {
    auto parsed = ParseShowResult(result);
    // An unknown word is refused before either network is asked, so a waiting ad keeps waiting.
    if (!parsed) {
        return Status::Refused("\"" + std::string(result) +
                               "\" is not a result: use finished, skipped or failed");
    }
    return EndShowingAd(*parsed);
}

}  // namespace longshot
