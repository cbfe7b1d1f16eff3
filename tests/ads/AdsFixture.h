#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "ads/AdmobManager.h"
#include "ads/VideoAdAlert.h"
#include "app/AllComponents.h"
#include "economy/CoinManager.h"
#include "economy/DiamondManager.h"
#include "economy/EnergyManager.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/ServiceContext.h"
#include "platform/services/simulated/AdFill.h"
#include "platform/services/simulated/SimulatedFirstNetwork.h"
#include "platform/services/simulated/SimulatedSecondNetwork.h"
#include "platform/time/ManualRealClock.h"

namespace longshot::testing {

// A run with the ad manager on a manager host beside the balances, on simulated networks set
// up as the test says, with analytics in memory unless the test brings its own. Frames are
// 0.1 s of real time.
class AdsFixture : public ::testing::Test {
  protected:
    static constexpr double kStep = 0.1;

    // Networks that answer at once with the given fill, ending every show as `outcome` says.
    static AdSettings Networks(AdFill first, AdFill second,
                               ShowOutcome outcome = ShowOutcome::Finished) {
        AdSettings settings;
        settings.first.fill = first;
        settings.first.outcome = outcome;
        settings.second.fill = second;
        settings.second.outcome = outcome;
        return settings;
    }

    // Creates the engine and the host; nothing has run yet.
    void Launch(AdSettings settings = {}) {
        engine_.reset();
        Engine::Options options;
        options.openServices = [this, settings](const ServiceContext& context) {
            auto first = std::make_unique<SimulatedFirstNetwork>(settings.first, context.random,
                                                                 context.log);
            first_ = first.get();
            std::unique_ptr<SecondAdNetwork> second;
            if (makeSecondNetwork) {
                second = makeSecondNetwork();
                second_ = nullptr;
            } else {
                auto simulated = std::make_unique<SimulatedSecondNetwork>(
                    settings.second, context.random, context.log);
                second_ = simulated.get();
                second = std::move(simulated);
            }
            std::unique_ptr<AnalyticsService> analytics;
            if (makeAnalytics) {
                analytics = makeAnalytics(context);
                analytics_ = nullptr;
            } else {
                auto local = LocalAnalytics::InMemory(context.log, context.time, "test-session");
                analytics_ = local.get();
                analytics = std::move(local);
            }
            return std::make_unique<PlatformServices>(settings, std::move(first), std::move(second),
                                                      std::move(analytics));
        };
        options.resources = resources;
        engine_ = std::make_unique<Engine>(std::move(options));
        RegisterAllComponents(engine_->components());
        engine_->components().Register<AdmobManager>();
        engine_->components().Register<VideoAdAlert>();
        host_ = &engine_->CreateObject("MainParent");
        host_->SetTag("MainScripts");
        host_->AddComponent<CoinManager>();
        host_->AddComponent<DiamondManager>();
        host_->AddComponent<EnergyManager>();
        manager_ = &host_->AddComponent<AdmobManager>();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            static_cast<ManualRealClock&>(engine_->realClock()).Advance(kStep);
            engine_->Frame();
        }
    }
    // Steps until the condition holds; false when it did not within `limit` frames.
    bool StepUntil(const std::function<bool()>& condition, int limit = 300) {
        for (int i = 0; i < limit && !condition(); ++i) {
            Step();
        }
        return condition();
    }

    Engine& engine() { return *engine_; }
    GameObject& host() { return *host_; }
    AdmobManager& ads() { return *manager_; }
    CoinManager& coins() { return *host_->GetComponent<CoinManager>(); }
    DiamondManager& diamonds() { return *host_->GetComponent<DiamondManager>(); }
    EnergyManager& energy() { return *host_->GetComponent<EnergyManager>(); }
    PlatformServices& services() { return engine_->services(); }
    SimulatedFirstNetwork& first() { return *first_; }
    SimulatedSecondNetwork& second() { return *second_; }
    LocalAnalytics& analytics() { return *analytics_; }
    // False until the manager has made its ad objects.
    bool InterstitialLoaded() {
        return manager_->interstitial && manager_->interstitial->IsLoaded();
    }
    bool RewardedVideoLoaded() {
        return manager_->rewardBasedVideo != nullptr && manager_->rewardBasedVideo->IsLoaded();
    }
    std::size_t popups() const { return engine_->FindAllNamed("VideoAdAlertPopup").size(); }
    bool Logged(std::string_view fragment) const { return engine_->log().Contains(fragment); }

    // Set before Launch to bring other services.
    std::function<std::unique_ptr<AnalyticsService>(const ServiceContext&)> makeAnalytics;
    std::function<std::unique_ptr<SecondAdNetwork>()> makeSecondNetwork;
    // Set before Launch to read resources from elsewhere than the packaged folder.
    std::filesystem::path resources;

  private:
    std::unique_ptr<Engine> engine_;
    GameObject* host_ = nullptr;
    AdmobManager* manager_ = nullptr;
    SimulatedFirstNetwork* first_ = nullptr;
    SimulatedSecondNetwork* second_ = nullptr;
    LocalAnalytics* analytics_ = nullptr;
};

}  // namespace longshot::testing
