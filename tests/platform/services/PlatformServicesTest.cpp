/*
 * Checks PlatformServices as an Engine opens and drives it, with both simulated ad networks behind
 * it. A factory in Engine::Options builds the services from given settings; without one, or when
 * it returns nothing, the defaults apply and no ad fills. Loads and shows change state at once,
 * while their callbacks wait for a frame, so tests that listen must step the engine before they
 * look at the results.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/scene/Engine.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/ServiceContext.h"
#include "platform/services/simulated/AdFill.h"
#include "platform/time/ManualRealClock.h"
#include "support/EngineFixture.h"

namespace longshot {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Both networks share one outcome and keep the default load delay. Manual is the default here so
// that a shown ad stays up until a test ends it.
AdSettings Settings(AdFill first, AdFill second, ShowOutcome outcome = ShowOutcome::Manual) {
    AdSettings settings;
    settings.first.fill = first;
    settings.first.outcome = outcome;
    settings.second.fill = second;
    settings.second.outcome = outcome;
    return settings;
}

Engine::Options WithServices(AdSettings settings) {
    Engine::Options options;
    // The settings are captured by value because the engine calls this after WithServices has
    // returned.
    options.openServices = [settings](const ServiceContext& context) {
        return PlatformServices::Local(context, settings, std::nullopt);
    };
    return options;
}

class PlatformServicesTest : public ::testing::Test {
  protected:
    // Replaces the current engine, so references to its services must not be kept across a call.
    void Start(AdSettings settings) {
        engine = std::make_unique<Engine>(WithServices(std::move(settings)));
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the frame runs, so the frame sees the new time. The cast is
            // unchecked and relies on the engine having a ManualRealClock, so options used with
            // Step must not install another kind of clock.
            static_cast<ManualRealClock&>(engine->realClock()).Advance(0.1);
            engine->Frame();
        }
    }
    PlatformServices& services() { return engine->services(); }

    // Before the engine: components write into it until the engine is gone.
    testing::Journal journal;
    std::unique_ptr<Engine> engine;
};

// Thirty steps of 0.1 s give both networks 3 s of real time in which an ad could have arrived.
TEST_F(PlatformServicesTest, WithoutAFactoryTheNetworksNeverFill) {
    engine = std::make_unique<Engine>();
    auto interstitial = services().firstNetwork().CreateInterstitial("unit");
    interstitial->LoadAd();
    services().secondNetwork().Initialize("game");
    Step(30);
    EXPECT_FALSE(interstitial->IsLoaded());
    EXPECT_FALSE(services().secondNetwork().IsReady());
    EXPECT_EQ(services().settings().first.fill, AdFill::Never());
}

// The null result must be replaced by default services, or the services() call below would have
// nothing to refer to.
TEST_F(PlatformServicesTest, AFactoryThatGivesNothingFallsBackToTheDefaults) {
    Engine::Options options;
    options.openServices = [](const ServiceContext&) { return nullptr; };
    engine = std::make_unique<Engine>(std::move(options));
    EXPECT_EQ(services().settings().second.fill, AdFill::Never());
}

// No frame is stepped, so the loads must be decided inside LoadAd and Initialize. In the text the
// first network comes before the second within each of the two lists.
TEST_F(PlatformServicesTest, DescribeSaysWhatIsShowingAndLoadedWithItsNetwork) {
    Start(Settings(AdFill::Always(), AdFill::Always()));
    EXPECT_EQ(services().Describe(), "showing: nothing; loaded: nothing");

    auto banner = services().firstNetwork().CreateBanner("b", AdSize::Standard, AdCorner::TopRight);
    banner->LoadAd();
    auto interstitial = services().firstNetwork().CreateInterstitial("i");
    interstitial->LoadAd();
    services().firstNetwork().RewardedVideo().LoadAd("r");
    services().secondNetwork().Initialize("g");
    EXPECT_EQ(services().Describe(),
              "showing: banner top-right (first network); loaded: interstitial (first network), "
              "rewarded video (first network), video (second network)");

    // Hiding takes the banner out of the list, and each shown ad moves from loaded to showing. The
    // rewarded video is not shown, so it stays loaded.
    banner->Hide();
    interstitial->Show();
    services().secondNetwork().Show("rewardedVideo");
    EXPECT_EQ(services().Describe(),
              "showing: interstitial (first network), video \"rewardedVideo\" (second network); "
              "loaded: rewarded video (first network)");
}

// The first network never fills, so only the second can have an ad up and the call has to find it
// there.
TEST_F(PlatformServicesTest, EndingTheShowingAdReachesWhicheverNetworkShowsIt) {
    Start(Settings(AdFill::Never(), AdFill::Always()));
    std::vector<std::string> results;
    auto listening = services().secondNetwork().ShowFinished.Subscribe(
        [&](std::string placement, ShowResult result) {
            results.push_back(placement + " " + std::string(ToString(result)));
        });
    EXPECT_THAT(services().EndShowingAd(ShowResult::Finished).why(),
                HasSubstr("no full-screen ad is waiting"));
    services().secondNetwork().Initialize("g");
    services().secondNetwork().Show("video");
    // A text that names no result must leave the ad up; otherwise the "skip" that follows would
    // find nothing to end.
    const Status refused = services().EndShowingAd("later");
    EXPECT_FALSE(refused.ok());
    EXPECT_THAT(refused.why(), HasSubstr("is not a result"));
    EXPECT_TRUE(services().EndShowingAd("skip").ok());
    // The result is heard only when a frame runs, so the list is still incomplete before this
    // step.
    Step();
    EXPECT_THAT(results, ElementsAre("video skipped"));
}

// The load fails before the object is created, yet it is heard after A.Awake because the answer
// waits for the frame. It must then arrive ahead of Start, so that components begin with the
// answer already delivered.
TEST_F(PlatformServicesTest, CallbacksArriveAtTheStartOfTheFrameBeforeAnyStart) {
    engine = std::make_unique<Engine>();
    auto listening = services().firstNetwork().RewardedVideo().LoadFailed.Subscribe(
        [&](std::string) { journal.Add("load failed"); });
    services().firstNetwork().RewardedVideo().LoadAd("unit");
    engine->CreateObject("A").AddComponent<testing::Recorder>(journal, "A");
    Step();
    EXPECT_THAT(journal.entries, ElementsAre("A.Awake", "load failed", "A.Start", "A.Update"));
}

// Each call builds a new engine, so the generator starts again from its seed. Equal seeds must
// give the same 32 characters and different seeds must not, which fails if the factory's context
// carries a generator that ignores options.seed.
TEST_F(PlatformServicesTest, TheFactoryGetsTheEnginesSeededGenerator) {
    const auto fills = [this](std::uint64_t seed) {
        Engine::Options options =
            WithServices(Settings(AdFill::WithProbability(0.5), AdFill::Never()));
        options.seed = seed;
        engine = std::make_unique<Engine>(std::move(options));
        auto interstitial = services().firstNetwork().CreateInterstitial("unit");
        std::string loaded;
        for (int i = 0; i < 32; ++i) {
            interstitial->LoadAd();
            loaded += interstitial->IsLoaded() ? '1' : '0';
        }
        return loaded;
    };
    EXPECT_EQ(fills(11), fills(11));
    EXPECT_NE(fills(11), fills(12));
}

}  // namespace
}  // namespace longshot
