/*
 * Checks the panel that draws simulated ads over the game's own interface and takes touches from
 * it. The engine is opened with local services whose first ad network has an ad for each request,
 * and a button is placed where a full-screen ad will cover it. Tests create ads through that
 * network, step the engine on a hand-driven clock, tap at screen points and read the outcome from
 * the panel and the button's click count.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/ServiceContext.h"
#include "platform/services/simulated/AdFill.h"
#include "platform/time/ManualRealClock.h"
#include "platform/ui/AdPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInputRouter.h"

namespace longshot {
namespace {

// Networks that always fill and keep a full-screen ad up until it is closed.
Engine::Options FillingNetworks() {
    AdSettings settings;
    settings.first.fill = AdFill::Always();
    settings.first.outcome = ShowOutcome::Manual;
    Engine::Options options;
    // Copies the settings into the callback, because the engine calls it after this function has
    // returned.
    options.openServices = [settings](const ServiceContext& context) {
        return PlatformServices::Local(context, settings, std::nullopt);
    };
    return options;
}

class AdPanelTest : public ::testing::Test {
  protected:
    AdPanelTest() {
        engine.world<UiInputRouter>();
        GameObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<RectTransform>();
        GameObject& play = engine.CreateObject("PlayBtn");
        play.SetParent(&canvas, false);
        play.AddComponent<RectTransform>();
        clicks = play.AddComponent<Button>().onClick.Subscribe([this] { ++clicked; });
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The cast is unchecked and relies on these options giving the engine a manual clock.
            // The clock has to move before the frame that is meant to see the new time.
            static_cast<ManualRealClock&>(engine.realClock()).Advance(0.1);
            engine.Frame();
        }
    }
    // Press and release go into separate frames, so one tap takes 0.2 s off a running countdown.
    void Tap(glm::vec2 point) {
        engine.input().QueueTouch(TouchPhase::Began, 0, point);
        Step();
        engine.input().QueueTouch(TouchPhase::Ended, 0, point);
        Step();
    }
    const AdPanel& panel() { return engine.world<UiInputRouter>().adPanel(); }

    static constexpr glm::vec2 kCentre{640, 360};
    // 48 units in from the right and top edges (1280 - 48, 720 - 48), with y counted upwards from
    // the bottom.
    static constexpr glm::vec2 kClose{1232, 672};  // the close control at 1280x720
    Engine engine{FillingNetworks()};
    int clicked = 0;
    Subscription clicks;
};

TEST_F(AdPanelTest, AFullScreenAdTakesEveryTouchUntilItsCloseControlEndsIt) {
    auto interstitial = engine.services().firstNetwork().CreateInterstitial("unit");
    interstitial->LoadAd();
    Step(2);
    interstitial->Show();
    Step();
    ASSERT_EQ(panel().fullScreen(), "interstitial");
    EXPECT_EQ(panel().secondsLeft(), 5);

    Tap(kCentre);
    EXPECT_EQ(clicked, 0) << "the button lies beneath the ad";
    Tap(kClose);
    EXPECT_TRUE(panel().fullScreen()) << "closed before its countdown ran out";

    // Fifty frames are the full 5 s of the countdown, on top of the 0.4 s already spent on the two
    // taps.
    Step(50);
    EXPECT_TRUE(panel().closable());
    Tap(kClose);
    Step(2);
    EXPECT_FALSE(panel().fullScreen());
    // The same point that the ad swallowed before now reaches the button.
    Tap(kCentre);
    EXPECT_EQ(clicked, 1);
}

TEST_F(AdPanelTest, BannersShowInTheirCorners) {
    auto banner = engine.services().firstNetwork().CreateBanner("unit", AdSize::Standard,
                                                                AdCorner::BottomRight);
    banner->LoadAd();
    // Gives the requested banner a few frames to load, so that its slot is reported as filled.
    Step(3);
    ASSERT_EQ(panel().banners().size(), 1u);
    EXPECT_EQ(panel().banners()[0].corner, AdCorner::BottomRight);
    EXPECT_TRUE(panel().banners()[0].filled);
    banner->Hide();
    Step();
    EXPECT_TRUE(panel().banners().empty());

    const UiRect screen{{0, 0}, {1280, 720}};
    // The banner touches the bottom right corner and is less than 330 wide, since x = 950 already
    // lies outside it.
    const UiRect corner = AdPanel::BannerRect(screen, 1, AdCorner::BottomRight);
    EXPECT_TRUE(corner.Contains({1279, 0}));
    EXPECT_FALSE(corner.Contains({950, 0}));
    EXPECT_TRUE(AdPanel::BannerRect(screen, 1, AdCorner::TopRight).Contains({1279, 719}));
}

}  // namespace
}  // namespace longshot
