#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "ads/AdsFixture.h"

namespace longshot {
namespace {

// The waits of the manager, each on game time.
enum class Wait {
    InterstitialAtStart,    // 2 s after the first frame
    RewardedVideoAtStart,   // 2 s after the first frame
    SecondNetworkAtStart,   // 3 s after the first frame
    InterstitialRetry,      // 5 s after a failed load
    InterstitialAfterShow,  // 5 s after a shown one
    RewardedVideoAfterPay,  // 3 s after a reward of the first network
};

struct WaitCase {
    Wait wait;
    const char* name;
    double seconds;
};

void PrintTo(const WaitCase& c, std::ostream* out) {
    *out << c.name;
}

class AdsScheduleTest : public testing::AdsFixture, public ::testing::WithParamInterface<WaitCase> {
  protected:
    AdSettings SettingsFor(Wait wait) {
        switch (wait) {
            case Wait::InterstitialAfterShow:
            case Wait::RewardedVideoAfterPay:
                return Networks(AdFill::Always(), AdFill::Never());
            default:
                return Networks(AdFill::Never(), AdFill::Never());
        }
    }

    // Runs to the moment the wait begins.
    void Arm(Wait wait) {
        switch (wait) {
            case Wait::InterstitialAtStart:
            case Wait::RewardedVideoAtStart:
            case Wait::SecondNetworkAtStart:
                Step();
                return;
            case Wait::InterstitialRetry:
                ASSERT_TRUE(StepUntil([this] { return first().LoadsStarted("interstitial") > 0; }));
                Step();  // the failure arrives at the start of this frame
                return;
            case Wait::InterstitialAfterShow:
                ASSERT_TRUE(StepUntil([this] { return InterstitialLoaded(); }));
                ads().ShowInterstitial();
                return;
            case Wait::RewardedVideoAfterPay:
                ASSERT_TRUE(StepUntil([this] { return RewardedVideoLoaded(); }));
                ads().ShowRewardedVideo();
                Step();  // the reward arrives at the start of this frame
                return;
        }
    }

    // What moves when the wait is over.
    std::uint64_t Count(Wait wait) {
        switch (wait) {
            case Wait::InterstitialAtStart:
            case Wait::InterstitialRetry:
            case Wait::InterstitialAfterShow:
                return first().LoadsStarted("interstitial");
            case Wait::RewardedVideoAtStart:
            case Wait::RewardedVideoAfterPay:
                return first().LoadsStarted("rewarded video");
            case Wait::SecondNetworkAtStart:
                return second().initialized() ? 1 : 0;
        }
        return 0;
    }
};

TEST_P(AdsScheduleTest, RunsOnGameTimeAndStandsStillWhileTheScaleIsZero) {
    const WaitCase& c = GetParam();
    Launch(SettingsFor(c.wait));
    Arm(c.wait);
    const double began = engine().time().time();
    const std::uint64_t before = Count(c.wait);

    engine().time().SetTimeScale(0);
    Step(100);  // 10 s of real time
    EXPECT_EQ(Count(c.wait), before);

    engine().time().SetTimeScale(1);
    ASSERT_TRUE(StepUntil([&] { return Count(c.wait) != before; }));
    const double waited = engine().time().time() - began;
    EXPECT_GE(waited, c.seconds - 1e-6);
    EXPECT_LT(waited, c.seconds + kStep + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, AdsScheduleTest,
    ::testing::Values(WaitCase{Wait::InterstitialAtStart, "InterstitialAtStart", 2},
                      WaitCase{Wait::RewardedVideoAtStart, "RewardedVideoAtStart", 2},
                      WaitCase{Wait::SecondNetworkAtStart, "SecondNetworkAtStart", 3},
                      WaitCase{Wait::InterstitialRetry, "InterstitialRetry", 5},
                      WaitCase{Wait::InterstitialAfterShow, "InterstitialAfterShow", 5},
                      WaitCase{Wait::RewardedVideoAfterPay, "RewardedVideoAfterPay", 3}),
    [](const ::testing::TestParamInfo<WaitCase>& info) { return info.param.name; });

}  // namespace
}  // namespace longshot
